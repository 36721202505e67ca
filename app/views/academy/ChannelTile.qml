import QtQuick
import Korvel

// One channel row of the channel sidebar: icon, name, second line, status chips and badges,
// and its menu on a secondary click or a long press. The sidebar gives it everything it shows;
// an action is offered only when its `can...` flag is set, and every choice is a signal.
FocusScope {
    id: tile

    property string channelId: ""
    property string channelName: ""
    property string academyId: ""
    property string channelType: "text"
    property string topic: ""
    property string liveEventTitle: ""
    property bool isPrivate: false
    property string groupId: ""
    property string groupName: ""
    property int userLimit: 0
    property bool isSelected: false
    property int unreadCount: 0
    property bool canEdit: false
    property bool canDelete: false
    property bool canMoveUp: false
    property bool canMoveDown: false
    property bool canMoveToCategory: false
    property int voiceParticipantCount: 0
    property bool isActiveVoiceChannel: false
    property bool isMobile: false
    property bool categoryIsPrivate: false
    property string categoryName: ""
    property bool hasPendingOnboardingTask: false
    property bool isRulesChannel: false
    property string groupColor: ""
    property bool inOwnedGroup: false
    property bool isAssignmentsChannel: false
    property string groupRole: ""
    property int pendingAssignmentCount: 0

    property bool isHovered: false
    readonly property bool isFocused: activeFocus

    readonly property var look: ChannelTileHelper.look({
        type: channelType, topic: topic, liveEventTitle: liveEventTitle, isPrivate: isPrivate,
        groupId: groupId, groupName: groupName, userLimit: userLimit, selected: isSelected,
        unreadCount: unreadCount, hasEditAction: canEdit, voiceParticipantCount: voiceParticipantCount,
        inThisVoiceRoom: isActiveVoiceChannel, isMobile: isMobile, categoryIsPrivate: categoryIsPrivate,
        categoryName: categoryName, onboardingTarget: hasPendingOnboardingTask, rulesChannel: isRulesChannel,
        groupColor: groupColor, inOwnGroupCategory: inOwnedGroup, assignmentsChannel: isAssignmentsChannel,
        groupRole: groupRole, pendingAssignments: pendingAssignmentCount, hovered: isHovered, focused: isFocused
    }, Theme.name + L10n.language)

    signal tapped()
    signal editRequested()
    signal deleteRequested()
    signal markReadRequested()
    signal moveUpRequested()
    signal moveDownRequested()
    signal moveToCategoryRequested()
    signal inviteRequested()
    // After a copy, with the toast text.
    signal copied(string message)

    objectName: "channelTile_" + channelId
    implicitHeight: Math.max(isMobile ? 44 : 0, content.implicitHeight + 16) + 4
    activeFocusOnTab: !isMobile
    Accessible.role: Accessible.Button
    Accessible.name: channelName
    Accessible.selected: isSelected
    Keys.onPressed: event => {
        if (!tile.isMobile && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            tile.tapped()
            event.accepted = true
        }
    }

    // Opens the menu at a window position, or at the row's centre when none is given.
    function openMenu(windowPoint) {
        const rights = {type: channelType, unreadCount: unreadCount, moveUp: canMoveUp, moveDown: canMoveDown,
                        moveToCategory: canMoveToCategory, edit: canEdit, remove: canDelete}
        const entries = ChannelTileHelper.menu(rights, channelName)
        const row = tile
        const done = function (value) {
            if (row === null || value === undefined || value === null)
                return
            row.handleMenuValue(value)
        }
        if (isMobile) {
            AppBottomSheet.show(tile, Qt.createComponent("AcademyMenuSheet.qml"), {properties: {title: channelName, entries: entries}},
                                (result, dismissed) => done(dismissed ? undefined : result))
            return
        }
        const point = windowPoint !== undefined && windowPoint !== null ? windowPoint : tile.mapToItem(null, width / 2, height / 2)
        AppContextMenu.show(tile, entries, {globalPosition: point}, done)
    }
    function handleMenuValue(value) {
        switch (value) {
        case "invite_voice": tile.inviteRequested(); break
        case "mark_read": tile.markReadRequested(); break
        case "move_up": tile.moveUpRequested(); break
        case "move_down": tile.moveDownRequested(); break
        case "move_to_cat": tile.moveToCategoryRequested(); break
        case "edit": tile.editRequested(); break
        case "delete": tile.deleteRequested(); break
        case "copy_id":
            AppHaptics.selection()
            if (ChannelTileHelper.copyId(tile.channelId))
                tile.copied(L10n.t.channelIdCopied)
            break
        case "copy_mention":
            AppHaptics.selection()
            if (ChannelTileHelper.copyMention(tile.channelId))
                tile.copied(L10n.t.channelMentionCopied)
            break
        }
    }

    AppInteractiveScale {
        id: press
        objectName: "channelTilePress"
        y: 2
        width: tile.width
        height: tile.height - 4
        scaleDown: 0.985
        hasTap: true
        onTapped: {
            if (longPress.fired)
                return
            if (tile.isMobile)
                AppHaptics.selection()
            tile.tapped()
        }

        // On the press area itself, so it sees the press the area takes.
        TapHandler {
            id: longPress
            property bool fired: false
            acceptedButtons: Qt.LeftButton
            longPressThreshold: 0.5
            onPressedChanged: if (pressed) fired = false
            onLongPressed: {
                fired = true
                AppHaptics.contextMenu()
                // At the row's centre, not the window's corner.
                tile.openMenu(undefined)
            }
        }

        Rectangle {
            objectName: "channelTileBackground"
            anchors.fill: parent
            radius: 12
            color: tile.look.background
            Behavior on color { ColorAnimation { duration: Theme.motion.reduced || tile.isMobile ? 0 : 150 } }
        }
        AppSelectionPill {
            mode: AppSelectionPillMode.Tile
            isSelected: tile.look.rowSelected || tile.isActiveVoiceChannel
            isHovered: tile.look.emphasized
            hasUnread: tile.look.hasUnread
            color: tile.look.pillColor !== undefined ? tile.look.pillColor : undefined
            selectedHeight: tile.isMobile ? 20 : undefined
            height: parent.height
        }
        Row {
            id: content
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            AppIcon {
                id: channelIcon
                objectName: "channelTileIcon"
                anchors.verticalCenter: parent.verticalCenter
                icon: tile.look.icon
                size: 20
                color: tile.look.iconColor
                Loader {
                    anchors.fill: parent
                    active: tile.look.usesRoleIcon && !tile.isMobile
                    sourceComponent: Item {
                        HoverHandler { id: roleHover }
                        LazyPlainTextToolTip { shown: roleHover.hovered; text: tile.look.roleLabel }
                    }
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: content.width - channelIcon.width - trailing.width - content.spacing * 2
                spacing: 2
                Text {
                    objectName: "channelTileName"
                    width: parent.width
                    text: tile.channelName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(tile.isMobile ? 15 : 14, tile.look.nameBold ? Font.DemiBold : Font.Medium)
                    color: tile.look.nameColor
                }
                Loader {
                    width: parent.width
                    active: tile.look.secondLine !== ""
                    visible: active
                    sourceComponent: Text {
                        objectName: "channelTileSecondLine"
                        text: tile.look.secondLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: KitFonts.interface(11, Font.Normal)
                        color: Theme.colors.textMuted
                    }
                }
            }
            Row {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                // Chips, badges and the gear most rows lack are made only while shown: a flung list
                // builds rows every frame.
                Loader {
                    objectName: "channelTileStatusRow"
                    anchors.verticalCenter: parent.verticalCenter
                    active: !tile.look.showsGear && (tile.look.showsGroupChip || tile.look.lockTooltip !== ""
                                                      || tile.look.voiceChip !== "" || tile.look.pendingText !== "")
                    visible: active
                    sourceComponent: Row {
                        spacing: 4
                        Loader {
                            objectName: "channelTileGroupChip"
                            anchors.verticalCenter: parent.verticalCenter
                            active: tile.look.showsGroupChip
                            visible: active
                            sourceComponent: AppIcon {
                                icon: AppIcons.fromCodePoint(58582)
                                size: 14
                                color: Theme.colors.iconMuted
                                HoverHandler { id: groupHover; enabled: !tile.isMobile }
                                LazyPlainTextToolTip { shown: groupHover.hovered; text: tile.look.groupChipTooltip }
                            }
                        }
                        Loader {
                            objectName: "channelTileLock"
                            anchors.verticalCenter: parent.verticalCenter
                            active: tile.look.lockTooltip !== ""
                            visible: active
                            sourceComponent: AppIcon {
                                icon: AppIcons.fromCodePoint(58110)
                                size: 14
                                color: Theme.colors.iconMuted
                                HoverHandler { id: lockHover; enabled: !tile.isMobile }
                                LazyPlainTextToolTip { shown: lockHover.hovered; text: tile.look.lockTooltip }
                            }
                        }
                        Loader {
                            objectName: "channelTileVoiceChip"
                            anchors.verticalCenter: parent.verticalCenter
                            active: tile.look.voiceChip !== ""
                            visible: active
                            sourceComponent: Rectangle {
                                readonly property bool full: tile.look.voiceChip === "full"
                                readonly property bool empty: tile.look.voiceChip === "empty"
                                width: voiceChipRow.implicitWidth + 12
                                height: 18
                                radius: 9
                                color: full ? Theme.colors.errorSurface : empty ? Theme.colors.chipBg : Theme.colors.voiceActiveBg
                                Row {
                                    id: voiceChipRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: tile.look.voiceChipGlyph > 0
                                        icon: AppIcons.fromCodePoint(Math.max(1, tile.look.voiceChipGlyph))
                                        size: 14
                                        color: voiceChipText.color
                                    }
                                    Text {
                                        id: voiceChipText
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: tile.look.voiceChipText
                                        textFormat: Text.PlainText
                                        font.pixelSize: parent.parent.empty ? 9.5 : 10
                                        font.weight: parent.parent.empty ? Font.DemiBold : Font.Bold
                                        color: parent.parent.full ? Theme.colors.onErrorSurface
                                               : parent.parent.empty ? Theme.colors.textMuted : Theme.colors.voiceActiveText
                                    }
                                }
                            }
                        }
                        Loader {
                            objectName: "channelTilePending"
                            anchors.verticalCenter: parent.verticalCenter
                            active: tile.look.pendingText !== ""
                            visible: active
                            sourceComponent: Rectangle {
                                readonly property color tint: Theme.colors.tintedSurface(tile.groupColor !== "" ? tile.groupColor : Theme.colors.accent,
                                                                                         Theme.colors.sidebarBg, -1, 0.16, 0.24)
                                width: Math.max(18, pendingText.implicitWidth + 10)
                                height: 18
                                radius: 9
                                color: tint
                                Text {
                                    id: pendingText
                                    anchors.centerIn: parent
                                    text: tile.look.pendingText
                                    textFormat: Text.PlainText
                                    font.pixelSize: 10
                                    font.weight: Font.ExtraBold
                                    color: Theme.colors.foregroundOn(parent.tint)
                                }
                                HoverHandler { id: pendingHover; enabled: !tile.isMobile }
                                LazyPlainTextToolTip { shown: pendingHover.hovered; text: tile.look.pendingTooltip }
                            }
                        }
                    }
                }
                Loader {
                    objectName: "channelTileGear"
                    anchors.verticalCenter: parent.verticalCenter
                    active: tile.look.showsGear
                    visible: active
                    sourceComponent: AppInteractiveScale {
                        scaleDown: 0.88
                        hasTap: true
                        onTapped: {
                            AppHaptics.selection()
                            tile.editRequested()
                        }
                        AppIcon {
                            icon: AppIcons.fromCodePoint(57970)
                            size: 16
                            color: Theme.colors.textMuted
                        }
                        HoverHandler { id: gearHover }
                        LazyPlainTextToolTip { shown: gearHover.hovered; text: L10n.t.channelEditAction }
                    }
                }
                Loader {
                    objectName: "channelTileOnboardingDot"
                    anchors.verticalCenter: parent.verticalCenter
                    active: tile.look.showsOnboardingDot
                    visible: active
                    sourceComponent: Rectangle {
                        width: 8
                        height: 8
                        radius: 4
                        color: Theme.colors.accent
                        HoverHandler { id: dotHover; enabled: !tile.isMobile }
                        LazyPlainTextToolTip { shown: dotHover.hovered; text: L10n.t.onboardingTargetChannelTooltip }
                    }
                }
                Loader {
                    objectName: "channelTileUnread"
                    anchors.verticalCenter: parent.verticalCenter
                    active: tile.look.unreadText !== ""
                    visible: active
                    sourceComponent: Rectangle {
                        width: Math.max(18, unreadText.implicitWidth + 10)
                        height: 18
                        radius: 9
                        color: Theme.colors.mentionBadgeBg
                        Text {
                            id: unreadText
                            anchors.centerIn: parent
                            text: tile.look.unreadText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.bold: true
                            color: Theme.colors.mentionBadgeText
                        }
                    }
                }
            }
        }
    }
    // Hover, secondary click and long press over the whole row; the press scale above takes taps.
    MouseArea {
        objectName: "channelTileMenuArea"
        anchors.fill: parent
        hoverEnabled: !tile.isMobile
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onEntered: tile.isHovered = true
        onExited: tile.isHovered = false
        onPressed: mouse => tile.openMenu(mapToItem(null, mouse.x, mouse.y))
    }
}
