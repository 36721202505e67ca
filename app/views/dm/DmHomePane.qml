import QtQuick
import Korvel

// The DM home's pane on wide windows, by the window's DM selection: the official notices (0),
// the friends view (-1), the empty state (none) or the open conversation, cross-faded by key.
Item {
    id: home

    property var controller: null
    readonly property string selection: controller ? String(controller.selectedDmId || "") : ""
    readonly property bool sidebarCollapsed: controller ? controller.isChannelSidebarCollapsed === true : false
    readonly property string viewKey: selection === "0" ? "dm_mode_system"
                                    : selection === "-1" ? "dm_mode_friends"
                                    : selection === "" ? "dm_mode_empty" : "dm_mode_thread"
    readonly property Item currentView: switcher.currentItem

    function toggleSidebar() { home.controller.toggleChannelSidebar() }

    objectName: "desktop_dm_view"

    AppAnimatedSwitcher {
        id: switcher
        anchors.fill: parent
        key: home.viewKey
        duration: Theme.motion.duration(190)
        fit: AppSpatialTransition.Expand
        sourceComponent: home.viewKey === "dm_mode_system" ? noticesComponent
                       : home.viewKey === "dm_mode_friends" ? friendsComponent
                       : home.viewKey === "dm_mode_empty" ? emptyComponent : threadComponent
    }

    Component {
        id: noticesComponent
        SystemNotificationsChatView {
            sidebarToggleAction: home.toggleSidebar
            sidebarCollapsed: home.sidebarCollapsed
        }
    }
    Component {
        id: friendsComponent
        FriendsTab {
            tabIndex: home.controller ? home.controller.friendsTabIndex : 0
            tabRequest: home.controller ? home.controller.friendsTabRequest : 0
            sidebarToggleAction: home.toggleSidebar
            sidebarCollapsed: home.sidebarCollapsed
        }
    }
    Component {
        id: emptyComponent
        StandInPanel {
            objectName: "dm_mode_empty"
            title: L10n.t.directMessages
            detail: L10n.t.selectConversationToStartChatting
            sidebarToggleAction: home.toggleSidebar
            sidebarCollapsed: home.sidebarCollapsed
        }
    }
    Component {
        id: threadComponent
        DmThreadPane {
            controller: home.controller
            sidebarToggleAction: home.toggleSidebar
            sidebarCollapsed: home.sidebarCollapsed
        }
    }
}
