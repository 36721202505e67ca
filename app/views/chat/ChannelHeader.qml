import QtQuick
import Korvel

// Stands in for the channel title bar until the message views' issue lands: the sidebar toggle,
// "#" and the channel's name and topic, and the actions it was given (search hidden for
// voice-like channels and when none is given).
Rectangle {
    id: root

    property var channel: null
    property var searchAction: null
    property var inviteAction: null
    property var membersAction: null
    property var infoAction: null
    property bool voiceChatOpen: false
    property int voiceChatUnread: 0
    property var sidebarToggleAction: null
    property bool sidebarCollapsed: false
    property bool isOnboardingRulesChannel: false

    readonly property bool voiceLike: channel ? channel.isVoiceOrStage : false
    readonly property bool showsSearch: typeof searchAction === "function" && !voiceLike

    objectName: "channelHeader"
    implicitHeight: 48
    color: Theme.colors.headerBg

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: actions.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        AppIconButton {
            objectName: "sidebarToggleButton"
            visible: typeof root.sidebarToggleAction === "function"
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(0xEAB6)
            tooltip: L10n.t.toggleChannelSidebar
            onPressed: root.sidebarToggleAction()
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(root.channel && root.channel.type === "announcement" ? 0xE324 : 0xE2A2)
            size: 18
            color: Theme.colors.iconMuted
        }
        Text {
            objectName: "channelHeaderName"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.channel ? root.channel.name : ""
            color: Theme.colors.textPrimary
            font: KitFont.of(15, 700)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - x)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.channel ? root.channel.topic : ""
            color: Theme.colors.textMuted
            font: KitFont.of(12.5, 400)
        }
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        AppIconButton {
            objectName: "headerSearchButton"
            visible: root.showsSearch
            icon: AppIcons.fromCodePoint(0xE30C)
            tooltip: L10n.t.searchMessages
            onPressed: root.searchAction()
        }
        AppIconButton {
            objectName: "headerInviteButton"
            visible: typeof root.inviteAction === "function"
            icon: AppIcons.fromCodePoint(0xE4D0)
            tooltip: L10n.t.inviteAction
            onPressed: root.inviteAction()
        }
        AppIconButton {
            objectName: "headerMembersButton"
            visible: typeof root.membersAction === "function"
            icon: AppIcons.fromCodePoint(0xE4D6)
            tooltip: L10n.t.membersAction
            onPressed: root.membersAction()
        }
        AppIconButton {
            objectName: "headerInfoButton"
            visible: typeof root.infoAction === "function"
            icon: AppIcons.fromCodePoint(0xE2CE)
            tooltip: L10n.t.academyInfoAction
            onPressed: root.infoAction()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.border
    }
}
