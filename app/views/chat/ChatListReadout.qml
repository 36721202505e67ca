import QtQuick
import Korvel

// A plain readout for the placeholder home: the window's size class, and the open channel's
// newest messages as the chat list groups them (author headers, local-day dividers).
Column {
    id: readout
    spacing: 4

    readonly property int sizeClass: ResponsiveContext.screenSize

    Text {
        objectName: "screenSizeReadout"
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.font.family
        text: L10n.t.screenSizeReadout(readout.sizeClass === ScreenSize.Mobile ? L10n.t.screenSizeMobile
                                       : readout.sizeClass === ScreenSize.Tablet ? L10n.t.screenSizeTablet
                                       : L10n.t.screenSizeDesktop)
    }
    Text {
        visible: groupedList.count > 0
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        font.family: Theme.font.family
        text: L10n.t.chatGroupsReadout
    }
    ListView {
        id: groupedList
        objectName: "groupedMessages"
        width: readout.width
        height: Math.min(contentHeight, 160)
        clip: true
        interactive: false
        verticalLayoutDirection: ListView.BottomToTop
        model: MessageGroupingProxy { messages: ChannelMessageSession.activeMessages }
        delegate: Column {
            required property string authorName
            required property string content
            required property var createdAt
            required property bool groupStart
            required property bool showsDateDivider
            required property int index
            width: ListView.view.width
            visible: index < 8
            height: visible ? implicitHeight : 0
            Text {
                visible: parent.showsDateDivider
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                color: Theme.colors.textMuted
                font.family: Theme.font.family
                text: "— " + Qt.formatDate(parent.createdAt, "yyyy-MM-dd") + " —"
            }
            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: Theme.colors.textPrimary
                font.family: Theme.font.family
                text: (parent.groupStart ? parent.authorName + ": " : "    ") + parent.content
            }
        }
    }
}
