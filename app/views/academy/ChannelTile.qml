import QtQuick
import Korvel

// One channel row of the channel sidebar: icon, name, second line, status chips and badges,
// and its menu on a secondary click or a long press. The sidebar gives it everything it shows;
// an action is offered only when its `can...` flag is set, and every choice is a signal.
// ChannelTileItem paints the row; this file adds what takes the pointer.
ChannelTileItem {
    id: tile

    signal editRequested()
    signal deleteRequested()
    signal markReadRequested()
    signal moveUpRequested()
    signal moveDownRequested()
    signal moveToCategoryRequested()
    signal inviteRequested()
    // After a copy, with the toast text.
    signal copied(string message)

    Accessible.role: Accessible.Button
    Accessible.name: channelName
    Accessible.selected: isSelected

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

        // Told its flags, colour and height by the row.
        AppSelectionPill {
            objectName: "channelTilePill"
            mode: AppSelectionPillMode.Tile
        }
        // The gear shows in place of the status row while a row with an edit action is hovered.
        // Placed and made by the row while it shows.
        Loader {
            objectName: "channelTileGear"
            active: false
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
