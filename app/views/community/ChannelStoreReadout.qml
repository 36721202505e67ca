import QtQuick
import Korvel

// A plain readout of the channel and message stores for the placeholder home: the open
// academy's channels (click one to open it), its newest messages, unread counts and who types.
Column {
    id: root
    spacing: 6
    readonly property var session: ChannelMessageSession
    readonly property var channelTree: session.channels ? session.channels.tree : null

    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: root.session.channels ? "Channels (" + channelList.count + " rows)" : "Channels: not signed in"
    }
    ListView {
        id: channelList
        width: root.width
        height: Math.min(contentHeight, 180)
        clip: true
        model: root.channelTree
        delegate: Text {
            required property string kind
            required property string rowId
            required property string name
            required property bool isSelected
            textFormat: Text.PlainText
            color: isSelected ? Theme.colors.accent : Theme.colors.textPrimary
            text: (kind === "category" ? name.toUpperCase() : "  # " + name)
            MouseArea {
                anchors.fill: parent
                enabled: parent.kind === "channel"
                onClicked: root.session.selectChannel(parent.rowId)
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: "Newest messages"
    }
    ListView {
        width: root.width
        height: Math.min(contentHeight, 200)
        clip: true
        model: root.session.activeMessages
        delegate: Text {
            required property string authorName
            required property string content
            required property int index
            visible: index < 10
            height: visible ? implicitHeight : 0
            width: ListView.view.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            text: authorName + ": " + content
        }
    }
    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: "Unread: " + (root.session.unreadSummary.length > 0 ? root.session.unreadSummary : "none")
    }
    Text {
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: "Typing: " + (root.session.typingSummary.length > 0 ? root.session.typingSummary : "nobody")
    }
}
