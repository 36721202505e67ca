import QtQuick
import Korvel

// The 48-pixel title bar above a channel: the sidebar toggle (Ctrl+\), the type tile, the
// name, the study group's pill and, on desktop layouts, the subtitle of a voice-like or forum
// channel; on the right the buttons of the actions the building view gave (search with
// Ctrl+K). It keeps no state: ChannelHeaderState follows the group store and the call engine.
Rectangle {
    id: root

    property var channel: null
    property var searchAction: null
    property var inviteAction: null
    property var membersAction: null
    property var infoAction: null
    property bool voiceChatOpen: false
    property int voiceChatUnread: 0
    property var toggleChatAction: null
    property var minimizeCallAction: null
    property var sidebarToggleAction: null
    property bool sidebarCollapsed: false
    property bool isOnboardingRulesChannel: false
    // The stores the bar reads; each may be absent.
    property var groupProvider: null
    property var voiceProvider: null
    property var memberProvider: null
    property string academyOwnerId: ""
    property string selfId: ""

    readonly property bool voiceLike: channel ? channel.isVoiceOrStage === true : false
    readonly property bool isMobile: ScreenSize.isMobile(Window.width, Window.height)
    readonly property bool isMobileOrTablet: ScreenSize.classify(Window.width, Window.height) !== ScreenSize.Desktop
    readonly property bool showsSearch: typeof searchAction === "function" && !voiceLike
    readonly property bool showsSidebarToggle: typeof sidebarToggleAction === "function" && !isMobile
    readonly property bool showsSubtitle: !isMobileOrTablet && headerModel.subtitle !== ""
    readonly property string unreadBadge: voiceChatOpen ? "" : headerModel.unreadBadge(voiceChatUnread)
    readonly property alias headerState: headerModel

    function shortcutTooltip(label, key) { return label + " (Ctrl+" + key + ")" }

    objectName: "channelHeader"
    implicitHeight: 48
    color: Theme.colors.headerBg

    ChannelHeaderState {
        id: headerModel
        channel: root.channel
        groupProvider: root.groupProvider
        voiceProvider: root.voiceLike ? root.voiceProvider : null
        memberProvider: root.memberProvider
        academyOwnerId: root.academyOwnerId
        selfId: root.selfId
        isRulesChannel: root.isOnboardingRulesChannel
    }

    Shortcut {
        sequence: "Ctrl+\\"
        enabled: root.visible && typeof root.sidebarToggleAction === "function"
        onActivated: root.sidebarToggleAction()
    }
    Shortcut {
        sequence: "Ctrl+K"
        enabled: root.visible && root.showsSearch
        onActivated: root.searchAction()
    }

    Row {
        id: left
        readonly property real padding: headerModel.sidePadding(root.isMobile, root.width)
        anchors.left: parent.left
        anchors.leftMargin: padding
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        clip: true

        AppIconButton {
            objectName: "sidebarToggleButton"
            visible: root.showsSidebarToggle
            anchors.verticalCenter: parent.verticalCenter
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(root.sidebarCollapsed ? 0xEC24 : 0xEAB6)
            color: root.sidebarCollapsed ? Theme.colors.activeIcon : undefined
            tooltip: root.shortcutTooltip(root.sidebarCollapsed ? L10n.t.showSidebar : L10n.t.hideSidebar, "\\")
            onPressed: root.sidebarToggleAction()
        }
        Item { width: root.showsSidebarToggle ? 6 : 0; height: 1 }
        Rectangle {
            objectName: "channelTypeTile"
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 8
            readonly property color tintColor: headerModel.groupColor !== "" ? headerModel.groupColor
                                               : root.voiceLike ? Theme.colors.online
                                               : root.channel && root.channel.type === "announcement" ? Theme.colors.warning
                                               : root.channel && root.channel.type === "forum" ? Theme.colors.info
                                               : "transparent"
            readonly property bool tinted: tintColor.a > 0
            color: tinted ? Theme.colors.tintedSurface(tintColor, Theme.colors.headerBg) : Theme.colors.neutralFill
            AppIcon {
                anchors.centerIn: parent
                icon: headerModel.icon
                size: 16
                color: parent.tinted ? Theme.colors.onTintedSurface(parent.tintColor, Theme.colors.headerBg) : Theme.colors.iconMuted
            }
            HoverHandler { id: tileHover; enabled: headerModel.roleTooltip !== "" }
            PlainTextToolTip { visible: tileHover.hovered && headerModel.roleTooltip !== ""; text: headerModel.roleTooltip }
        }
        Item { width: 8; height: 1 }
        Text {
            objectName: "channelHeaderName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(40, left.width - x - (pill.visible ? pill.width + 8 : 0)))
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.channel ? root.channel.name : ""
            color: Theme.colors.textPrimary
            font: KitFont.of(root.isMobile ? 15 : 14, 600)
        }
        Item { width: pill.visible ? 8 : 0; height: 1 }
        Rectangle {
            id: pill
            objectName: "groupPill"
            visible: headerModel.groupName !== ""
            anchors.verticalCenter: parent.verticalCenter
            readonly property color groupTint: headerModel.groupColor !== "" ? headerModel.groupColor : "transparent"
            readonly property bool known: headerModel.groupKnown && groupTint.a > 0
            width: Math.min(120, pillRow.implicitWidth + 14)
            height: 22
            radius: 11
            color: known ? Theme.colors.withAlpha(groupTint, pillHover.hovered ? (Theme.isLight ? 0.19 : 0.25) : (Theme.isLight ? 0.13 : 0.18))
                         : pillHover.hovered ? Theme.colors.infoChipHoverBg : Theme.colors.infoChipBg
            Row {
                id: pillRow
                x: 7
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xE68E)
                    size: 14
                    color: pillText.color
                }
                Text {
                    id: pillText
                    objectName: "groupPillText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 120 - 14 - 18)
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: headerModel.groupName
                    color: pill.known ? Theme.colors.onTintedSurface(pill.groupTint, Theme.colors.headerBg) : Theme.colors.textSecondary
                    font: KitFont.of(11, 600)
                }
            }
            HoverHandler { id: pillHover; cursorShape: headerModel.groupTappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
            TapHandler { enabled: headerModel.groupTappable; onTapped: headerModel.openGroup() }
        }
        Item { width: root.showsSubtitle ? 10 : 0; height: 1 }
        Rectangle {
            visible: root.showsSubtitle
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 3
            radius: 1.5
            color: Theme.colors.withAlpha(Theme.colors.textSecondary, 0.5)
        }
        Item { width: root.showsSubtitle ? 10 : 0; height: 1 }
        Text {
            objectName: "channelHeaderSubtitle"
            visible: root.showsSubtitle
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, left.width - x)
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: headerModel.subtitle
            color: Theme.colors.textSecondary
            font: KitFont.of(12.5, 400)
            HoverHandler { id: subtitleHover }
            PlainTextToolTip { visible: subtitleHover.hovered; text: headerModel.subtitle }
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: left.padding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        AppIconButton {
            objectName: "headerInviteButton"
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE4D0)
            tooltip: L10n.t.invitePeople
            onPressed: if (typeof root.inviteAction === "function") root.inviteAction()
        }
        AppIconButton {
            objectName: "headerChatToggleButton"
            visible: root.voiceLike && typeof root.toggleChatAction === "function"
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE16C)
            color: root.voiceChatOpen ? Theme.colors.activeIcon : undefined
            tooltip: root.voiceChatOpen ? L10n.t.hideChat : L10n.t.showChat
            onPressed: root.toggleChatAction()
            Rectangle {
                objectName: "chatUnreadBadge"
                visible: root.unreadBadge !== ""
                x: parent.width - width + 2
                y: -2
                width: Math.max(14, badgeText.implicitWidth + 8)
                height: Math.max(14, badgeText.implicitHeight)
                radius: height / 2
                color: Theme.colors.mentionBadgeBg
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: root.unreadBadge
                    color: Theme.colors.foregroundOn(Theme.colors.mentionBadgeBg)
                    font: KitFont.of(9.5, 700)
                }
            }
        }
        AppIconButton {
            objectName: "headerMinimizeCallButton"
            visible: root.voiceLike && typeof root.minimizeCallAction === "function"
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE09A)
            tooltip: L10n.t.minimizeCall
            onPressed: root.minimizeCallAction()
        }
        AppIconButton {
            objectName: "headerMembersButton"
            visible: typeof root.membersAction === "function"
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE4D6)
            tooltip: L10n.t.members
            onPressed: root.membersAction()
        }
        AppIconButton {
            objectName: "headerInfoButton"
            visible: typeof root.infoAction === "function"
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE2CE)
            tooltip: L10n.t.academyInfo
            onPressed: root.infoAction()
        }
        AppIconButton {
            objectName: "headerSearchButton"
            visible: root.showsSearch
            size: 32
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE30C)
            tooltip: root.shortcutTooltip(L10n.t.searchMessages, "K")
            onPressed: root.searchAction()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.dividerColor
    }
}
