import QtQuick
import Korvel

// The channel sidebar's title bar: the academy's name block (name, verified badge, caret and
// member counts) that opens the academy menu, the invite button, and the search row whose
// field widens over the Groups and Events buttons while it is in use.
Rectangle {
    id: bar

    property var controller: null
    property var sidebarState: null
    property bool isVerified: false
    property string academyName: ""
    property bool isMobile: false
    property int liveEventCount: 0
    property bool hasLiveEvents: false
    property bool hasOnboarding: false
    property bool pendingGroupStep: false
    property bool pendingEventStep: false
    // Grows when the member or presence store changes.
    property int countsRevision: 0

    readonly property bool isSearchExpanded: searchField.focused || (sidebarState !== null && sidebarState.searchQuery !== "")
    readonly property var counts: countsRevision >= 0 && sidebarState && sidebarState.revision >= 0
                                  ? ChannelSidebarHelper.memberCounts(controller) : ({visible: false})
    readonly property real nameBlockHeight: height - 12 - 10 - (isMobile ? 36 : 32) - 1 - 4
    readonly property real buttonSize: isMobile ? 36 : 32
    property real quickButtons: isSearchExpanded ? 0 : 1
    Behavior on quickButtons {
        enabled: !Theme.motion.reduced
        NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }

    signal menuAction(string value)
    signal inviteRequested()
    signal eventsRequested()

    objectName: "academyTitleBar"
    color: Theme.colors.sidebarBg

    function runAction(value) {
        switch (value) {
        case "manage_channels":
            if (bar.sidebarState) bar.sidebarState.manageChannels()
            break
        case "groups":
            SidebarDialogsStandIn.showGroupsBoard(bar.sidebarState ? bar.sidebarState.academyId : "",
                                                  bar.sidebarState ? bar.sidebarState.canManageChannels : false, false)
            break
        case "my_grades":
            if (bar.sidebarState && bar.sidebarState.userId !== "")
                SidebarDialogsStandIn.showStudentGrades(bar.sidebarState.academyId, bar.sidebarState.userId)
            break
        case "report_academy":
            SidebarDialogsStandIn.showReportAcademy(bar.sidebarState ? bar.sidebarState.academyId : "")
            break
        default:
            bar.menuAction(value)
        }
    }
    // The academy menu: a popup 4 below the name block on wide windows, a sheet on phones.
    function showDropdown() {
        const menu = ChannelSidebarHelper.academyMenu(bar.controller, {
            hasOnboarding: bar.hasOnboarding, hasCreateChannel: bar.sidebarState ? bar.sidebarState.canCreateChannels : false,
            hasCreateCategory: bar.sidebarState ? bar.sidebarState.canManageChannels : false,
            liveEventCount: bar.liveEventCount, pendingGroupStep: bar.pendingGroupStep, pendingEventStep: bar.pendingEventStep
        })
        const done = value => { if (value !== undefined && value !== null) bar.runAction(value) }
        if (bar.isMobile) {
            const entries = menu.rows.map(r => ({
                kind: "item", value: r.value, label: r.label, icon: AppIcons.fromCodePoint(r.icon),
                destructive: r.tone === "destructive",
                iconColor: r.accent || r.tone === "primary" ? Theme.colors.accent : undefined,
                labelColor: r.tone === "warning" ? Theme.colors.warningText : undefined
            }))
            AppBottomSheet.show(bar, Qt.createComponent("AcademyMenuSheet.qml"),
                                {properties: {title: bar.academyName, entries: entries}},
                                (result, dismissed) => done(dismissed ? undefined : result))
            return
        }
        const entries = menu.entries
        for (const entry of entries) {
            const kind = menu.trailing[entry.value]
            if (kind === "dot")
                entry.trailing = accentDot
            else if (kind === "events")
                entry.trailing = eventsPill
        }
        const corner = nameBlock.mapToItem(null, 0, nameBlock.height + 4)
        const width = ChannelSidebarHelper.popupWidth(Window.width, nameBlock.width)
        AppContextMenu.show(bar, entries, {globalPosition: corner, minWidth: width.min, maxWidth: width.max}, done)
    }

    Component {
        id: accentDot
        Rectangle { width: 8; height: 8; radius: 4; color: Theme.colors.accent }
    }
    Component {
        id: eventsPill
        Rectangle {
            width: pillText.implicitWidth + 12
            height: pillText.implicitHeight + 4
            radius: height / 2
            color: bar.hasLiveEvents ? Theme.colors.mentionBadgeBg : Theme.colors.accent
            Text {
                id: pillText
                anchors.centerIn: parent
                text: String(bar.liveEventCount)
                textFormat: Text.PlainText
                font: KitFont.of(10, 700)
                color: Theme.colors.foregroundOn(parent.color)
            }
        }
    }

    // Title row.
    Item {
        id: titleRow
        x: 8
        y: 12
        width: bar.width - 16
        height: bar.nameBlockHeight

        AppInteractiveScale {
            id: nameBlock
            objectName: "academyNameBlock"
            width: titleRow.width - inviteButton.width - 4
            height: titleRow.height
            scaleDown: 0.985
            hasTap: true
            onTapped: bar.showDropdown()
            activeFocusOnTab: !bar.isMobile
            Accessible.role: Accessible.Button
            Accessible.name: bar.academyName
            Keys.onPressed: event => {
                if (!bar.isMobile && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
                    bar.showDropdown()
                    event.accepted = true
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 12
                color: !bar.isMobile && (nameHover.hovered || nameBlock.activeFocus) ? Theme.colors.rowHoverBg : "transparent"
                Behavior on color { enabled: !Theme.motion.reduced && !bar.isMobile; ColorAnimation { duration: 150 } }
            }
            HoverHandler { id: nameHover; enabled: !bar.isMobile; cursorShape: Qt.PointingHandCursor }
            Column {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16
                spacing: 2
                Row {
                    spacing: 4
                    width: parent.width
                    Text {
                        objectName: "academyTitle"
                        width: Math.min(implicitWidth, parent.width - 40)
                        text: bar.academyName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        lineHeight: 1.24
                        font: KitFont.of(15, 700)
                        color: Theme.colors.textPrimary
                    }
                    AcademyVerifiedBadge {
                        visible: bar.isVerified
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: AppIcons.fromCodePoint(0xE136)
                        size: 16
                        color: nameHover.hovered ? Theme.colors.textPrimary : Theme.colors.textSecondary
                    }
                }
                Row {
                    objectName: "memberCounts"
                    visible: bar.counts.visible === true
                    spacing: 4
                    Rectangle { width: 7; height: 7; radius: 3.5; color: Theme.colors.successText; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: bar.counts.onlineText || ""
                        textFormat: Text.PlainText
                        font: KitFont.of(11, 500)
                        color: Theme.colors.textSecondary
                    }
                    Rectangle { width: 3; height: 3; radius: 1.5; color: Theme.colors.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: bar.counts.totalText || ""
                        textFormat: Text.PlainText
                        font: KitFont.of(11, 500)
                        color: Theme.colors.textSecondary
                    }
                }
            }
        }
        AppIconButton {
            id: inviteButton
            objectName: "academyInviteButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: bar.isMobile ? 34 : 32
            iconSize: bar.isMobile ? 17 : 16
            icon: AppIcons.fromCodePoint(0xE4D0)
            tooltip: L10n.t.invitePeople
            onPressed: bar.inviteRequested()
        }
    }

    // Search row.
    Item {
        id: searchRow
        x: 8
        y: titleRow.y + titleRow.height + 10
        width: bar.width - 16
        height: bar.buttonSize

        AppSearchField {
            id: searchField
            objectName: "channelSearchField"
            width: searchRow.width - quick.width
            height: parent.height
            mobile: bar.isMobile
            hintText: L10n.t.search
            clearTooltip: bar.sidebarState && bar.sidebarState.searchQuery !== "" ? L10n.t.clearSearch : L10n.t.close
            // The field's own handler runs on the key's press and again on its release.
            property bool escapeDown: false
            onEdited: text => { if (bar.sidebarState) bar.sidebarState.searchChanged(text) }
            onSubmitted: text => { if (bar.sidebarState) bar.sidebarState.searchSubmitted() }
            clearHandler: function () {
                if (bar.sidebarState) bar.sidebarState.searchCleared()
                searchField.input.focus = false
            }
            keyHandler: function (event) {
                if (event.key !== Qt.Key_Escape || !bar.sidebarState)
                    return false
                if (searchField.escapeDown) {
                    searchField.escapeDown = false
                    return true
                }
                searchField.escapeDown = bar.sidebarState.handleEscape(searchField.focused)
                return searchField.escapeDown
            }
        }
        Connections {
            target: bar.sidebarState
            function onFocusDropRequested() { searchField.input.focus = false }
            // The state empties the search (Escape, another academy): the field follows.
            function onSearchTextChanged() {
                if (searchField.text !== bar.sidebarState.searchText)
                    searchField.text = bar.sidebarState.searchText
            }
        }
        Item {
            id: quick
            anchors.right: parent.right
            height: parent.height
            width: bar.quickButtons <= 0.001 ? 0 : (quickRow.implicitWidth) * bar.quickButtons
            clip: bar.quickButtons < 0.99
            visible: width > 0
            Row {
                id: quickRow
                anchors.right: parent.right
                spacing: bar.isMobile ? 6 : 4
                opacity: bar.quickButtons
                scale: 0.88 + 0.12 * bar.quickButtons
                transformOrigin: Item.Right
                leftPadding: bar.isMobile ? 6 : 4
                Item {
                    width: bar.buttonSize
                    height: bar.buttonSize
                    AppIconButton {
                        objectName: "academyGroupsButton"
                        anchors.fill: parent
                        size: bar.buttonSize
                        iconSize: bar.isMobile ? 17 : 16
                        icon: AppIcons.fromCodePoint(0xE4D6)
                        color: bar.pendingGroupStep ? Theme.colors.accent : Theme.colors.iconMuted
                        tooltip: L10n.t.groupsTitle
                        onPressed: bar.runAction("groups")
                    }
                    Rectangle {
                        visible: bar.pendingGroupStep
                        x: parent.width - 6; y: -2; width: 8; height: 8; radius: 4
                        color: Theme.colors.accent
                    }
                }
                Item {
                    width: bar.buttonSize
                    height: bar.buttonSize
                    AppIconButton {
                        objectName: "academyEventsButton"
                        anchors.fill: parent
                        size: bar.buttonSize
                        iconSize: bar.isMobile ? 17 : 16
                        icon: AppIcons.fromCodePoint(0xE7B4)
                        color: bar.liveEventCount >= 1 ? (bar.hasLiveEvents ? Theme.colors.errorText : Theme.colors.accentText)
                               : bar.pendingEventStep ? Theme.colors.accent : Theme.colors.iconMuted
                        tooltip: L10n.t.events
                        onPressed: bar.eventsRequested()
                    }
                    Rectangle {
                        objectName: "academyEventsBadge"
                        visible: bar.liveEventCount >= 1
                        x: parent.width - width / 2 - 2
                        y: -4
                        width: Math.max(14, eventsCount.implicitWidth + 6)
                        height: 14
                        radius: 7
                        color: bar.hasLiveEvents ? Theme.colors.mentionBadgeBg : Theme.colors.neutralFill
                        Text {
                            id: eventsCount
                            anchors.centerIn: parent
                            text: String(bar.liveEventCount)
                            textFormat: Text.PlainText
                            font: KitFont.of(9, 700)
                            color: bar.hasLiveEvents ? Theme.colors.mentionBadgeText : Theme.colors.textPrimary
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.colors.dividerColor
    }
}
