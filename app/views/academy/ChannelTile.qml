import QtQuick
import Korvel

// One channel row of the channel sidebar: icon, name, second line, status chips and badges,
// and its menu on a secondary click or a long press. The sidebar gives it everything it shows;
// an action is offered only when its `can...` flag is set, and every choice is a signal.
// ChannelTileItem paints the row; this file adds what takes the pointer.
ChannelTileItem {
    id: tile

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

        AppSelectionPill {
            mode: AppSelectionPillMode.Tile
            isSelected: tile.rowSelected || tile.isActiveVoiceChannel
            isHovered: tile.emphasized
            hasUnread: tile.hasUnread
            color: tile.pillColor
            selectedHeight: tile.isMobile ? 20 : undefined
            height: parent.height
        }
        // The gear shows in place of the status row while a row with an edit action is hovered.
        Loader {
            objectName: "channelTileGear"
            x: tile.gearRect.x
            y: tile.gearRect.y
            active: tile.showsGear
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
    }
    // Hover, secondary click and long press over the whole row; the press scale above takes taps.
    MouseArea {
        objectName: "channelTileMenuArea"
        anchors.fill: parent
        hoverEnabled: !tile.isMobile
        acceptedButtons: Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        onEntered: {
            tile.isHovered = true
            tile.pointAt(Qt.point(mouseX, mouseY))
        }
        onExited: {
            tile.isHovered = false
            tile.pointAt(Qt.point(-1, -1))
        }
        onPositionChanged: mouse => tile.pointAt(Qt.point(mouse.x, mouse.y))
        onPressed: mouse => tile.openMenu(mapToItem(null, mouse.x, mouse.y))
    }
}
