import QtQuick
import Korvel

// One section of the channel sidebar: the category header (chevron, group avatar, lock, name,
// the badges while collapsed, settings and add buttons) and its channel rows with the people
// in each voice room. The header's values come from CategoryDerivedValues; every action goes
// to the sidebar's state or up through the signals.
Column {
    id: section

    // One entry of ChannelSidebarState.sections.
    property var sectionData: ({})
    property var sidebarState: null
    property var controller: null
    property var unreadCounts: ({})
    property var voiceNames: ({})
    property string selectedChannelId: ""
    property bool isMobile: false
    property bool isSearching: false
    // Grows when a store the rows read changes.
    property int revision: 0

    readonly property string categoryId: sectionData.categoryId || ""
    readonly property bool hasCategory: categoryId !== ""
    readonly property var channels: sectionData.channels || []
    readonly property bool canManage: sidebarState ? sidebarState.canManageChannels : false
    readonly property bool headerHighlighted: !isMobile && (headerHover.hovered || header.activeFocus)

    signal channelSelected(string channelId)
    signal participantTapped(string userId, string channelId)
    signal createChannelRequested(string categoryId)
    signal editCategoryRequested(string categoryId)
    signal editChannelRequested(string channelId)
    signal voiceInviteRequested(string channelId)
    signal toast(bool success, string text)

    objectName: "collapsibleCategory_" + (hasCategory ? categoryId : "uncat")
    bottomPadding: values.ownedGroup.id ? 0 : 4

    function toggleCollapsed() {
        if (!hasCategory)
            return
        AppHaptics.selection()
        values.toggleCollapsed()
    }
    function markAllRead() {
        for (const channel of section.channels) {
            if ((section.unreadCounts[channel.id] || 0) > 0)
                ChannelTileHelper.markRead(section.controller, channel.id)
        }
    }
    function menuSnapshot() {
        return {
            hasGroup: values.ownedGroup.id !== undefined, mayManageGroup: values.canManageGroup,
            groupHasIcon: false, unreadTotal: values.unreadCount, collapsed: values.isCollapsed,
            allCollapsed: section.sidebarState ? section.sidebarState.areAllCategoriesCollapsed() : false,
            categoryCount: section.sidebarState ? section.sidebarState.categoryCount : 0,
            isFirst: sectionData.isFirst === true, isLast: sectionData.isLast === true,
            hasMoveUp: canManage, hasMoveDown: canManage, hasCreate: sectionData.canCreate === true,
            hasEdit: canManage, hasDelete: canManage, hasManage: canManage,
            categoryHasGroupId: (sectionData.groupId || "") !== ""
        }
    }
    // The category menu: a popup at the given window point (the header's centre when none is
    // given) or, on phones, a sheet.
    function showMenu(windowPoint) {
        if (!hasCategory)
            return
        const snapshot = menuSnapshot()
        const done = value => { if (value !== undefined && value !== null) section.runMenuValue(value) }
        if (section.isMobile) {
            const rows = ChannelSidebarHelper.categoryMenu(snapshot, true)
            const entries = rows.map(r => ({kind: "item", value: r.value, label: r.label, destructive: r.destructive}))
            AppBottomSheet.show(header, Qt.createComponent("AcademyMenuSheet.qml"),
                                {properties: {title: sectionData.name, entries: entries}},
                                (result, dismissed) => done(dismissed ? undefined : result))
            return
        }
        const point = windowPoint !== undefined && windowPoint !== null ? windowPoint
                                                                      : header.mapToItem(null, header.width / 2, header.height / 2)
        AppContextMenu.show(header, ChannelSidebarHelper.categoryMenu(snapshot, false), {globalPosition: point}, done)
    }
    function runMenuValue(value) {
        switch (value) {
        case "open_group":
            AppHaptics.selection()
            SidebarDialogsStandIn.showGroupDetails(values.ownedGroup.id, values.canManageGroup)
            break
        case "change_group_photo":
        case "remove_group_photo":
            AppHaptics.selection()
            break
        case "mark_read": markAllRead(); break
        case "toggle_collapse": toggleCollapsed(); break
        case "toggle_all_collapse":
            AppHaptics.selection()
            if (sidebarState.areAllCategoriesCollapsed())
                sidebarState.expandAllCategories()
            else
                sidebarState.collapseAllCategories()
            break
        case "move_up": sidebarState.moveCategoryUp(categoryId); break
        case "move_down": sidebarState.moveCategoryDown(categoryId); break
        case "create": section.createChannelRequested(categoryId); break
        case "permissions": SidebarDialogsStandIn.showEditCategory(categoryId, 1); break
        case "edit": section.editCategoryRequested(categoryId); break
        case "manage": sidebarState.manageChannels(); break
        case "copy_id":
            AppHaptics.selection()
            if (ChannelSidebarHelper.copyCategoryId(categoryId))
                section.toast(true, L10n.t.categoryIdCopied)
            break
        case "delete":
            if (canManage)
                sidebarState.deleteCategory(categoryId)
            else
                section.editCategoryRequested(categoryId)
            break
        }
    }

    CategoryDerivedValues {
        id: values
        categoryId: section.categoryId
        categoryGroupId: section.sectionData.groupId || ""
        channels: section.channels
        unreadCounts: section.unreadCounts
        isSearching: section.isSearching
        channelProvider: section.controller ? section.controller.channelProvider : null
        voiceProvider: section.controller ? section.controller.voiceProvider : null
        groupProvider: section.controller ? section.controller.groupProvider : null
        memberProvider: section.controller ? section.controller.memberProvider : null
        ownerId: section.sidebarState ? section.sidebarState.ownerId : ""
        userId: section.sidebarState ? section.sidebarState.userId : ""
    }

    // The header.
    FocusScope {
        id: header
        objectName: "categoryHeader_" + section.categoryId
        visible: section.hasCategory
        width: section.width
        height: visible ? 32 : 0
        activeFocusOnTab: !section.isMobile
        Accessible.role: Accessible.Button
        Accessible.name: section.sectionData.name || ""
        Keys.onPressed: event => {
            if (!section.isMobile && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
                section.toggleCollapsed()
                event.accepted = true
            }
        }

        Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: 8
            color: section.headerHighlighted ? Theme.colors.rowHoverBg : "transparent"
            Behavior on color { enabled: !Theme.motion.reduced; ColorAnimation { duration: 150 } }
        }
        HoverHandler { id: headerHover; enabled: !section.isMobile }
        MouseArea {
            objectName: "categoryHeaderPointer"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            cursorShape: Qt.PointingHandCursor
            pressAndHoldInterval: 500
            onClicked: mouse => {
                if (mouse.button === Qt.RightButton)
                    section.showMenu(mapToItem(null, mouse.x, mouse.y))
                else
                    section.toggleCollapsed()
            }
            onPressAndHold: mouse => {
                AppHaptics.contextMenu()
                // At the header's centre, never the window's corner.
                section.showMenu()
            }
        }
        Row {
            id: headerRow
            x: 8
            width: parent.width - 16
            height: parent.height
            spacing: 4

            AppIcon {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE136)
                size: 14
                rotation: values.shownCollapsed ? -90 : 0
                color: section.headerHighlighted || (values.shownCollapsed && values.unreadCount > 0)
                       ? Theme.colors.textPrimary : Theme.colors.textSecondary
                Behavior on rotation { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
            }
            GroupAvatar {
                visible: values.ownedGroup.id !== undefined
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                name: values.ownedGroup.name || ""
                color: values.ownedGroup.color || "transparent"
            }
            AppIcon {
                visible: section.sectionData.isPrivate === true
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE2FA)
                size: 12.5
                color: Theme.colors.textSecondary
            }
            Text {
                objectName: "categoryName"
                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.width - x - trailing.width - 4
                text: (section.sectionData.name || "").toUpperCase()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: KitFont.of(12, 700).family
                font.pixelSize: 12
                font.weight: Font.Bold
                font.letterSpacing: 0.4
                color: section.headerHighlighted || (values.shownCollapsed && values.unreadCount > 0)
                       ? Theme.colors.textPrimary : Theme.colors.sectionLabel
            }
        }
        Row {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Rectangle {
                objectName: "categoryVoiceBadge"
                visible: values.shownCollapsed && values.voiceCount >= 1
                anchors.verticalCenter: parent.verticalCenter
                width: voiceBadgeRow.width + 10
                height: 16
                radius: 8
                color: Theme.colors.voiceActiveBg
                Row {
                    id: voiceBadgeRow
                    anchors.centerIn: parent
                    spacing: 3
                    AppIcon { icon: AppIcons.fromCodePoint(0xE1D8); size: 10; color: Theme.colors.voiceActiveText; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: String(values.voiceCount)
                        textFormat: Text.PlainText
                        font: KitFont.of(10, 700)
                        color: Theme.colors.voiceActiveText
                    }
                }
            }
            Rectangle {
                objectName: "categoryUnreadBadge"
                visible: values.shownCollapsed && values.unreadCount > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(16, unreadText.implicitWidth + 10)
                height: 16
                radius: 8
                color: Theme.colors.mentionBadgeBg
                Text {
                    id: unreadText
                    anchors.centerIn: parent
                    text: ChannelSidebarHelper.unreadBadgeText(values.unreadCount)
                    textFormat: Text.PlainText
                    font: KitFont.of(10, 700)
                    color: Theme.colors.mentionBadgeText
                }
            }
            AppIconButton {
                objectName: "categorySettingsButton"
                visible: section.canManage && (section.isMobile || headerHover.hovered)
                icon: AppIcons.fromCodePoint(0xE272)
                size: section.isMobile ? 30 : 22
                iconSize: 14
                tooltip: L10n.t.categorySettings
                onPressed: section.editCategoryRequested(section.categoryId)
            }
            AppIconButton {
                objectName: "categoryAddButton"
                visible: section.sectionData.canCreate === true
                icon: AppIcons.fromCodePoint(0xE3D4)
                size: section.isMobile ? 30 : 22
                iconSize: 14
                tooltip: L10n.t.menuCreateChannel
                onPressed: section.createChannelRequested(section.categoryId)
            }
        }
    }

    // "Add channel" in an empty, open category the user may create channels in.
    AppInteractiveScale {
        objectName: "addFirstChannel"
        visible: section.hasCategory && !values.shownCollapsed && section.channels.length === 0
                 && section.sectionData.canCreate === true
        x: 8
        width: section.width - 16
        scaleDown: 0.98
        hasTap: true
        onTapped: section.createChannelRequested(section.categoryId)
        Rectangle {
            width: parent.width
            height: visible ? 34 : 0
            radius: 12
            color: Theme.colors.neutralFill
            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                AppIcon { icon: AppIcons.fromCodePoint(0xE3D4); size: 14; color: Theme.colors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: L10n.t.addFirstChannel
                    textFormat: Text.PlainText
                    font: KitFont.of(12.5, 500)
                    color: Theme.colors.textSecondary
                }
            }
        }
    }

    Repeater {
        objectName: "channelRows"
        model: section.channels
        delegate: Column {
            id: channelSlot
            required property var modelData
            required property int index
            readonly property bool isVoice: modelData.type === "voice" || modelData.type === "stage" || modelData.type === "queue"
            readonly property bool isSelected: !section.isMobile && modelData.id === section.selectedChannelId
            readonly property var facts: section.revision >= 0 ? ChannelTileHelper.rowFacts(section.controller, modelData.id) : ({})
            readonly property var names: section.voiceNames[modelData.id] || []
            readonly property var voice: isVoice && !values.shownCollapsed && section.revision >= 0
                                         ? ChannelSidebarHelper.voiceRows(section.controller, modelData.id, names, modelData.userLimit || 0) : ({})
            // A collapsed section keeps only the open channel.
            visible: !values.shownCollapsed || isSelected
            width: section.width

            ChannelTile {
                objectName: "channel_" + channelSlot.modelData.id
                x: 8
                width: parent.width - 16
                height: channelSlot.visible ? implicitHeight : 0
                channelId: channelSlot.modelData.id
                channelName: channelSlot.modelData.name
                channelType: channelSlot.modelData.type
                academyId: channelSlot.modelData.academyId
                topic: channelSlot.modelData.topic
                isPrivate: channelSlot.modelData.isPrivate
                groupId: channelSlot.modelData.groupId
                groupName: channelSlot.modelData.groupName
                userLimit: channelSlot.modelData.userLimit
                isSelected: channelSlot.isSelected
                unreadCount: section.unreadCounts[channelSlot.modelData.id] || 0
                voiceParticipantCount: channelSlot.isVoice
                                       ? Math.max(channelSlot.facts.voiceParticipantCount || 0, channelSlot.names.length)
                                       : channelSlot.names.length
                isActiveVoiceChannel: channelSlot.facts.inThisVoiceRoom === true
                isMobile: section.isMobile
                categoryIsPrivate: section.sectionData.isPrivate === true
                categoryName: section.sectionData.name || ""
                inOwnedGroup: values.ownedGroup.id !== undefined && channelSlot.modelData.groupId === values.ownedGroup.id
                groupColor: inOwnedGroup ? (values.ownedGroup.color || "") : ""
                canEdit: channelSlot.modelData.canManage
                canDelete: channelSlot.modelData.canManage && !channelSlot.modelData.isProtected
                canMoveUp: section.canManage && !section.isSearching && channelSlot.index > 0
                canMoveDown: section.canManage && !section.isSearching && channelSlot.index < section.channels.length - 1
                canMoveToCategory: section.canManage && !channelSlot.modelData.isProtected
                onTapped: section.channelSelected(channelSlot.modelData.id)
                onMarkReadRequested: ChannelTileHelper.markRead(section.controller, channelSlot.modelData.id)
                onEditRequested: section.editChannelRequested(channelSlot.modelData.id)
                onDeleteRequested: section.sidebarState.deleteChannel(channelSlot.modelData.id)
                onMoveUpRequested: section.sidebarState.moveChannelUp(channelSlot.modelData.id)
                onMoveDownRequested: section.sidebarState.moveChannelDown(channelSlot.modelData.id)
                onMoveToCategoryRequested: section.sidebarState.moveChannelToCategory(channelSlot.modelData.id)
                onInviteRequested: section.voiceInviteRequested(channelSlot.modelData.id)
                onCopied: message => section.toast(true, message)
            }
            Repeater {
                model: channelSlot.voice.rows || []
                delegate: Item {
                    id: personRow
                    required property var modelData
                    objectName: modelData.key
                    x: 36
                    width: channelSlot.width - 44
                    height: 26
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: personHover.hovered && !section.isMobile ? Theme.colors.rowHoverBg : "transparent"
                    }
                    HoverHandler { id: personHover }
                    TapHandler {
                        onTapped: {
                            if (personRow.modelData.placeholder || personRow.modelData.userId === "0")
                                section.channelSelected(channelSlot.modelData.id)
                            else
                                section.participantTapped(personRow.modelData.userId, channelSlot.modelData.id)
                        }
                    }
                    Row {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        UserAvatar {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            name: personRow.modelData.name
                            avatarUrl: personRow.modelData.avatarUrl || ""
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: personRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            width: personRow.width - 40
                            font: KitFont.of(12.5, 500)
                            color: Theme.colors.textSecondary
                        }
                    }
                }
            }
            VoiceSidebarInviteTile {
                objectName: "invite_" + channelSlot.modelData.id
                width: channelSlot.width
                channelType: channelSlot.modelData.type
                participantCount: (channelSlot.voice.rows || []).length
                userLimit: channelSlot.modelData.userLimit || 0
                isMobile: section.isMobile
                onTapped: section.voiceInviteRequested(channelSlot.modelData.id)
            }
        }
    }
}
