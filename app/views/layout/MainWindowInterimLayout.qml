import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The main window's navigation until the channel sidebar and the phone explorer replace it:
// the academy rail, then one plain column with the open academy's channels by category (drawn
// as channel rows), beside the channel pane. Every choice goes to the controller. On a
// phone-sized space the rail and column and the pane take turns. "Readouts" shows the given
// `readoutsComponent` in the pane's place.
Item {
    id: layout

    property var controller: null
    property Component readoutsComponent: null
    // The right-hand side: "pane" (the channel pane or direct messages) or "readouts".
    property string shownSide: "pane"
    // Phones show one side at a time.
    property bool mobileDetailOpen: false
    // The user's text scale (1 for the standard size); the channel sidebar's title bar grows with it.
    property real textScale: 1

    readonly property var academies: controller && controller.academyProvider ? controller.academyProvider : null
    readonly property var channels: controller && controller.channelProvider ? controller.channelProvider : null
    readonly property bool dmMode: controller ? controller.isDmMode === true : false
    readonly property int sizeClass: builder.screenSize
    readonly property var currentUser: controller && controller.authProvider ? controller.authProvider.currentUser : null

    function call(name) {
        if (!layout.controller || typeof layout.controller[name] !== "function")
            return undefined
        return layout.controller[name].apply(layout.controller, Array.prototype.slice.call(arguments, 1))
    }
    function openAcademy(academy) {
        layout.shownSide = "pane"
        call("onAcademySelected", academy, false, "")
    }
    function openChannel(row) {
        layout.shownSide = "pane"
        layout.mobileDetailOpen = true
        call("onChannelSelected", { id: row.rowId, name: row.name, type: row.channelType, categoryId: row.categoryId,
                                    academyId: layout.channels ? layout.channels.selectedAcademyId : "" })
    }
    function openChannelById(channelId) {
        layout.shownSide = "pane"
        layout.mobileDetailOpen = true
        call("onChannelSelected", { id: channelId })
    }
    function openDiscover() {
        layout.shownSide = "readouts"
        layout.mobileDetailOpen = true
    }
    function openDms() {
        layout.shownSide = "pane"
        layout.mobileDetailOpen = true
        call("openDmHome")
        call("selectDm", "-1")
    }
    // The move dialog for a channel row: a sheet on phones, a dialog elsewhere; the chosen
    // category goes to the channel store, which answers with a toast.
    function showMoveChannelDialog(row, channelId) {
        const snapshot = MoveChannelHelper.snapshot(layout.controller, channelId)
        if (!snapshot.targets)
            return
        const done = function (result, dismissed) {
            if (dismissed || !result || result.isCurrent)
                return
            MoveChannelHelper.move(layout.controller, channelId, result.catId, layout)
        }
        if (ResponsiveContext.shouldUseBottomSheet)
            AppBottomSheet.show(row, moveDialogComponent, {properties: {snapshot: snapshot, sheet: true}}, done)
        else
            AppDialog.showCustom(row, moveDialogComponent, {maxWidth: 420, properties: {snapshot: snapshot}}, done)
    }
    function openReadouts() {
        layout.shownSide = "readouts"
        layout.mobileDetailOpen = true
    }

    objectName: "mainWindowInterimLayout"

    AcademyRailState { id: academyRailState; controller: layout.controller }

    // One row of the column: an icon and a name; a click or Enter/Space activates it.
    component InterimNavEntry: Rectangle {
        id: entry
        property int iconCode: 0xE2A2
        property string label: ""
        property bool selected: false
        property bool small: false
        property real indent: 0
        signal activated()

        implicitHeight: small ? 28 : 34
        height: implicitHeight
        color: selected ? Theme.colors.navItemActiveBg : entryHover.hovered || activeFocus ? Theme.colors.rowHoverBg : "transparent"
        radius: 8
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: entry.activated()
        Keys.onSpacePressed: entry.activated()

        HoverHandler { id: entryHover }
        TapHandler { onTapped: entry.activated() }
        AppIcon {
            id: entryIcon
            x: 12 + entry.indent
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(entry.iconCode)
            size: entry.small ? 12 : 16
            color: entry.selected ? Theme.colors.navItemActiveText : Theme.colors.iconMuted
        }
        Text {
            anchors.left: entryIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: entry.label
            color: entry.selected ? Theme.colors.navItemActiveText : entry.small ? Theme.colors.sectionLabel : Theme.colors.navItemText
            font: KitFont.of(entry.small ? 11.5 : 14, entry.small || entry.selected ? 700 : 500)
        }
    }
    component InterimSectionLabel: Text {
        x: 16
        topPadding: 14
        bottomPadding: 4
        textFormat: Text.PlainText
        color: Theme.colors.sectionLabel
        font: KitFont.of(11.5, 700)
    }

    Component {
        id: moveDialogComponent
        MoveChannelDialog {}
    }

    ResponsiveBuilder {
        id: builder
        anchors.fill: parent
        builder: function(size) { return size === ScreenSize.Mobile ? mobileComponent : wideComponent }
    }

    Component {
        id: wideComponent
        Row {
            Loader {
                width: 72 + 264
                height: parent.height
                sourceComponent: navigationComponent
            }
            Rectangle { width: 1; height: parent.height; color: Theme.colors.border }
            Loader {
                width: parent.width - 72 - 265
                height: parent.height
                sourceComponent: detailComponent
            }
        }
    }
    Component {
        id: mobileComponent
        Item {
            Loader {
                anchors.fill: parent
                sourceComponent: layout.mobileDetailOpen ? mobileDetailComponent : navigationComponent
            }
        }
    }
    Component {
        id: mobileDetailComponent
        Column {
            Rectangle {
                width: parent.width
                height: 44
                color: Theme.colors.headerBg
                AppIconButton {
                    objectName: "interimBackButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.back
                    tooltip: L10n.t.close
                    onPressed: layout.mobileDetailOpen = false
                }
            }
            Loader {
                width: parent.width
                height: parent.height - 44
                sourceComponent: detailComponent
            }
        }
    }

    Component {
        id: detailComponent
        Item {
            ChannelContentPane {
                anchors.fill: parent
                visible: layout.shownSide === "pane" && !layout.dmMode
                controller: layout.controller
                embedded: layout.sizeClass === ScreenSize.Mobile
            }
            // Direct messages get their pane in a later step; until then their readout shows.
            Flickable {
                objectName: "interimDmSide"
                anchors.fill: parent
                anchors.margins: 16
                visible: layout.shownSide === "pane" && layout.dmMode
                contentHeight: dmReadout.height
                clip: true
                DmReadout { id: dmReadout; width: parent.width }
            }
            Flickable {
                objectName: "interimReadouts"
                anchors.fill: parent
                anchors.margins: 16
                visible: layout.shownSide === "readouts"
                contentHeight: readoutsLoader.height
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Loader {
                    id: readoutsLoader
                    width: parent.width
                    active: layout.shownSide === "readouts"
                    sourceComponent: layout.readoutsComponent
                }
            }
        }
    }

    Component {
        id: navigationComponent
        Row {
            AcademySidebar {
                id: rail
                height: parent.height
                academies: layout.academies ? layout.academies.academies : null
                selectedAcademyId: layout.academies ? layout.academies.selectedAcademyId : ""
                isDmMode: layout.dmMode && layout.shownSide === "pane"
                isDiscoverOpen: layout.shownSide === "readouts"
                isLoadingAcademies: layout.academies ? !layout.academies.hasLoaded : false
                railState: academyRailState
                dmBadgeCount: academyRailState.dmBadgeCount
                displayName: layout.currentUser ? (layout.currentUser.displayName || layout.currentUser.username || "") : ""
                avatarUrl: layout.currentUser && layout.currentUser.avatarUrl ? layout.currentUser.avatarUrl : ""
                presenceStatus: AutoPresenceState.effectiveDisplayStatus
                onAcademySelected: academy => layout.openAcademy(academy)
                onDmTapped: layout.openDms()
                onDiscoverTapped: layout.openDiscover()
                onMarkAcademyRead: academy => layout.call("markAcademyAsRead", academy)
            }
            Loader {
                width: parent.width - 72
                height: parent.height
                sourceComponent: channelColumnComponent
            }
        }
    }

    Component {
        id: channelColumnComponent
        Rectangle {
            objectName: "interimNavigation"
            color: Theme.colors.sidebarBg

            UserPanel {
                id: userPanel
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: layout.currentUser !== null && layout.currentUser !== undefined
                height: visible ? implicitHeight : 0
                user: layout.currentUser
                authProvider: layout.controller ? layout.controller.authProvider : null
                onStatusChosen: status => layout.call("onStatusChange", status)
                onSettingsRequested: layout.call("openUserSettings")
                onProfileRequested: layout.call("onProfileTapped")
            }
            ChannelSidebar {
                id: channelSidebar
                objectName: "interimChannelSidebar"
                visible: !layout.dmMode && layout.channels !== null && layout.channels.selectedAcademyId !== ""
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: userPanel.top
                controller: layout.controller
                isMobile: layout.sizeClass === ScreenSize.Mobile
                textScale: layout.textScale
                selectedChannelId: layout.channels && !layout.dmMode && layout.shownSide === "pane" ? layout.channels.selectedChannelId : ""
                revision: academyRailState.revision
                onChannelSelected: channelId => layout.openChannelById(channelId)
                onMoveChannelRequested: (context, channelId) => layout.showMoveChannelDialog(context, channelId)
                onAcademyAction: action => SidebarDialogsStandIn.academyAction(action, sidebarState.academyId,
                                                                             action === "searchMessages" ? sidebarState.searchQuery : "")
            }
            // Direct messages and an empty rail keep the plain column until their own views land.
            Flickable {
                visible: !channelSidebar.visible
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: userPanel.top
                contentHeight: navColumn.height + 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: navColumn
                    y: 8
                    width: parent.width
                    spacing: 0

                    InterimNavEntry {
                        objectName: "interimReadoutsEntry"
                        visible: layout.readoutsComponent !== null
                        width: parent.width
                        iconCode: 0xE2F0
                        label: L10n.t.readoutsEntry
                        selected: layout.shownSide === "readouts"
                        onActivated: layout.openReadouts()
                    }
                    Text {
                        objectName: "interimNoAcademies"
                        visible: layout.academies !== null && layout.academies.hasLoaded
                                 && layout.academies.academies !== null && layout.academies.academies.count === 0
                        x: 16
                        topPadding: 14
                        textFormat: Text.PlainText
                        text: L10n.t.noAcademiesYet
                        color: Theme.colors.textMuted
                        font: KitFont.of(13, 400)
                    }
                }
            }
        }
    }
}
