import QtQuick
import Korvel

// A plain readout of the direct-message store for the placeholder home: the conversations with
// their unread counts (click one to open it, which marks it read) and who is typing.
Column {
    id: root
    spacing: 6
    readonly property var dms: PeopleSession.dms
    property var typingIds: []

    function refreshTyping() {
        root.typingIds = root.dms ? root.dms.typingUserIds() : []
    }
    onDmsChanged: refreshTyping()

    Connections {
        target: root.dms ? root.dms.typingSignal : null
        function onChanged() { root.refreshTyping() }
    }

    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: !root.dms ? L10n.t.dmReadoutSignedOut
                        : (!root.dms.conversationsLoaded && root.dms.isLoading ? L10n.t.dmReadoutLoading
                                                                                : L10n.t.dmReadoutTitle(conversationList.count)
                                                                                  + " · " + L10n.t.dmReadoutUnread(root.dms.totalUnreadCount))
    }
    ListView {
        id: conversationList
        width: root.width
        height: Math.min(contentHeight, 160)
        clip: true
        model: root.dms ? root.dms.conversations : null
        delegate: Text {
            required property string partnerId
            required property string name
            required property string lastMessage
            required property int unreadCount
            width: ListView.view.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.bold: unreadCount > 0
            color: root.dms && root.dms.activeDmUserId === partnerId ? Theme.colors.accent : Theme.colors.textPrimary
            text: (unreadCount > 0 ? "(" + unreadCount + ") " : "") + (name.length > 0 ? name : partnerId) + ": " + lastMessage
            MouseArea {
                anchors.fill: parent
                onClicked: root.dms.openConversation(parent.partnerId)
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: root.typingIds.length > 0 ? L10n.t.dmReadoutTyping(root.typingIds.map(id => root.dms.partnerName(id)).join(", "))
                                        : L10n.t.dmReadoutNobodyTyping
    }
}
