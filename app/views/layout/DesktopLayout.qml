import QtQuick
import Korvel

// The wide window's arrangement: the 72-wide academy rail and the sidebar pane (one block
// whose width follows the pane's and animates, except while the handle is dragged), the resize
// handle while the pane is expanded, and the content pane with the rest. Both panes switch
// their child by mode with a fade-through keyed by the mode's identity.
Item {
    id: layout

    property var controller: null
    property real textScale: 1
    // What the discovery page stands on until it lands.
    property Component readoutsComponent: null
    // The academy mode's content: the channel pane (a bench hands in a bare message list).
    property Component channelContentComponent: channelComponent
    // The window's width; the pane's width rules follow it.
    property real windowWidth: Window.window ? Window.window.width : width

    readonly property alias widthState: widthState
    readonly property var academies: controller && controller.academyProvider ? controller.academyProvider : null
    readonly property var channels: controller && controller.channelProvider ? controller.channelProvider : null
    readonly property var currentUser: controller && controller.authProvider ? controller.authProvider.currentUser : null
    readonly property bool discoverMode: controller ? controller.isDiscoverOpen === true : false
    readonly property bool profileMode: !discoverMode && controller ? controller.isProfileOpen === true : false
    readonly property bool dmMode: !discoverMode && !profileMode && controller ? controller.isDmMode === true : false
    readonly property string selectedAcademyId: academies ? academies.selectedAcademyId || "" : ""
    readonly property string sidebarKey: discoverMode ? "desktop_sidebar_discover"
                                       : profileMode ? "desktop_sidebar_profile" : "desktop_sidebar_comm"
    readonly property string commKey: "sidebar_" + (dmMode || selectedAcademyId === "" ? "dms" : selectedAcademyId)
    readonly property string contentKey: discoverMode ? "desktop_discover" : profileMode ? "desktop_profile_shell"
                                       : dmMode ? "desktop_dm_view" : "desktop_channel_view"

    function call(name) {
        if (!layout.controller || typeof layout.controller[name] !== "function")
            return undefined
        return layout.controller[name].apply(layout.controller, Array.prototype.slice.call(arguments, 1))
    }
    // The rail's buttons open a collapsed pane before they act.
    function openAcademy(academy) {
        call("expandChannelSidebar")
        call("onAcademySelected", academy, false, "")
    }
    function openDms() {
        call("onDmTap")
    }
    function openDiscover() {
        call("expandChannelSidebar")
        call("openDiscover")
    }
    function openProfile() {
        call("expandChannelSidebar")
        call("onProfileTapped")
    }
    function showMoveChannelDialog(row, channelId) {
        const snapshot = MoveChannelHelper.snapshot(layout.controller, channelId)
        if (!snapshot.targets)
            return
        AppDialog.showCustom(row, moveDialogComponent, {maxWidth: 420, properties: {snapshot: snapshot}}, function (result, dismissed) {
            if (dismissed || !result || result.isCurrent)
                return
            MoveChannelHelper.move(layout.controller, channelId, result.catId, layout)
        })
    }
    function academyAction(action, sidebarState) {
        if (action === "leave") {
            call("handleLeaveAcademy", sidebarState.academyId)
            return
        }
        SidebarDialogsStandIn.academyAction(action, sidebarState.academyId,
                                            action === "searchMessages" ? sidebarState.searchQuery : "")
    }

    objectName: "desktopLayout"

    ChannelSidebarWidthState {
        id: widthState
        windowWidth: layout.windowWidth
        collapsed: layout.controller ? layout.controller.isChannelSidebarCollapsed === true : false
    }
    AcademyRailState { id: academyRailState; controller: layout.controller }

    Component {
        id: moveDialogComponent
        MoveChannelDialog {}
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    Item {
        id: navigationBlock
        objectName: "desktopNavigationBlock"
        width: widthState.width + 72
        height: parent.height
        clip: true

        Behavior on width {
            enabled: !widthState.resizing
            NumberAnimation {
                duration: Theme.motion.duration(250)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.2, 0.8, 0.2, 1, 1, 1]
            }
        }

        AcademySidebar {
            id: rail
            width: 72
            height: parent.height
            academies: layout.academies ? layout.academies.academies : null
            selectedAcademyId: layout.selectedAcademyId
            isDmMode: layout.dmMode
            isDiscoverOpen: layout.discoverMode
            isProfileOpen: layout.profileMode
            isLoadingAcademies: layout.academies ? !layout.academies.hasLoaded : false
            railState: academyRailState
            dmBadgeCount: academyRailState.dmBadgeCount
            displayName: layout.currentUser ? (layout.currentUser.displayName || layout.currentUser.username || "") : ""
            avatarUrl: layout.currentUser && layout.currentUser.avatarUrl ? layout.currentUser.avatarUrl : ""
            presenceStatus: AutoPresenceState.effectiveDisplayStatus
            onAcademySelected: academy => layout.openAcademy(academy)
            onDmTapped: layout.openDms()
            onDiscoverTapped: layout.openDiscover()
            onProfileTapped: layout.openProfile()
            onMarkAcademyRead: academy => layout.call("markAcademyAsRead", academy)
        }

        Rectangle {
            id: sidebarPane
            objectName: "desktopSidebarPane"
            x: 72
            width: parent.width - 72
            height: parent.height
            clip: true
            color: Theme.colors.sidebarBg

            AppAnimatedSwitcher {
                id: sidebarSwitcher
                objectName: "desktopSidebarSwitcher"
                width: widthState.childWidth
                height: parent.height
                key: layout.sidebarKey
                duration: Theme.motion.duration(200)
                alignment: Qt.AlignTop | Qt.AlignLeft
                fit: AppSpatialTransition.Expand
                sourceComponent: layout.discoverMode ? discoverSidebarComponent
                               : layout.profileMode ? profileSidebarComponent : commSidebarComponent
            }
        }
    }

    ResizeHandle {
        id: handle
        objectName: "desktopResizeHandle"
        x: navigationBlock.width
        width: 8
        height: parent.height
        visible: !widthState.collapsed
        tooltip: L10n.t.resizeHandleTooltip
        onDragStarted: widthState.beginResize()
        onDragged: delta => widthState.dragBy(delta)
        onDragEnded: widthState.endResize()
        onReset: widthState.reset()
    }

    Item {
        id: contentPane
        objectName: "desktopContentPane"
        x: navigationBlock.width + (handle.visible ? handle.width : 0)
        width: Math.max(0, parent.width - x)
        height: parent.height
        clip: true

        AppAnimatedSwitcher {
            id: contentSwitcher
            objectName: "desktopContentSwitcher"
            anchors.fill: parent
            key: layout.contentKey
            duration: Theme.motion.duration(210)
            fit: AppSpatialTransition.Expand
            sourceComponent: layout.discoverMode ? discoverComponent
                           : layout.profileMode ? profileComponent
                           : layout.dmMode ? dmComponent : layout.channelContentComponent
        }
        // A drag that strays over the content clicks nothing.
        MouseArea {
            objectName: "desktopContentShield"
            anchors.fill: parent
            visible: widthState.resizing
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
        }
    }

    Component {
        id: discoverSidebarComponent
        DiscoverSidebar { objectName: "desktop_sidebar_discover" }
    }
    Component {
        id: profileSidebarComponent
        ProfileSidebar {
            objectName: "desktop_sidebar_profile"
            section: layout.controller ? layout.controller.profileSection : "profile"
            onSectionChosen: section => layout.call("selectProfileSection", section)
        }
    }
    Component {
        id: commSidebarComponent
        AppAnimatedSwitcher {
            id: commSwitcher
            objectName: "desktop_sidebar_comm"
            key: layout.commKey
            duration: Theme.motion.duration(200)
            alignment: Qt.AlignTop | Qt.AlignLeft
            fit: AppSpatialTransition.Expand
            sourceComponent: layout.commKey === "sidebar_dms" ? dmSidebarComponent : channelSidebarComponent
        }
    }
    Component {
        id: dmSidebarComponent
        DmSidebar {
            objectName: "sidebar_dms"
            dmProvider: layout.controller ? layout.controller.dmProvider : null
            authProvider: layout.controller ? layout.controller.authProvider : null
            selectedDmId: layout.dmMode && layout.controller ? String(layout.controller.selectedDmId || "") : ""
            onConversationSelected: id => { layout.call("openDmHome"); layout.call("selectDm", id) }
            onFriendsRequested: tab => { layout.call("openDmHome"); layout.call("openFriendsTab", tab) }
            onStatusChosen: status => layout.call("onStatusChange", status)
            onSettingsRequested: layout.call("openUserSettings")
            onProfileRequested: layout.openProfile()
        }
    }
    Component {
        id: channelSidebarComponent
        Rectangle {
            objectName: "sidebar_" + layout.selectedAcademyId
            color: Theme.colors.sidebarBg
            UserPanel {
                id: userPanel
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                visible: layout.currentUser !== null && layout.currentUser !== undefined
                height: visible ? implicitHeight : 0
                user: layout.currentUser
                authProvider: layout.controller ? layout.controller.authProvider : null
                onStatusChosen: status => layout.call("onStatusChange", status)
                onSettingsRequested: layout.call("openUserSettings")
                onProfileRequested: layout.openProfile()
            }
            ChannelSidebar {
                id: channelSidebar
                objectName: "desktopChannelSidebar"
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: userPanel.top }
                controller: layout.controller
                isMobile: false
                textScale: layout.textScale
                selectedChannelId: layout.channels ? layout.channels.selectedChannelId : ""
                revision: academyRailState.revision
                onChannelSelected: channelId => layout.call("onChannelSelected", { id: channelId })
                onMoveChannelRequested: (context, channelId) => layout.showMoveChannelDialog(context, channelId)
                onAcademyAction: action => layout.academyAction(action, channelSidebar.sidebarState)
            }
        }
    }
    Component {
        id: discoverComponent
        DiscoverScreen {
            objectName: "desktop_discover"
            readoutsComponent: layout.readoutsComponent
        }
    }
    Component {
        id: profileComponent
        ProfileHubPane { controller: layout.controller }
    }
    Component {
        id: dmComponent
        DmHomePane { controller: layout.controller }
    }
    Component {
        id: channelComponent
        ChannelContentPane {
            objectName: "desktop_channel_view"
            controller: layout.controller
        }
    }
}
