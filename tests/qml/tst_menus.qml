import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    property var calls: []
    function record(value) { calls = calls.concat([value === undefined ? "(dismissed)" : value]) }

    readonly property var entries: [
        {kind: "header", label: "Message"},
        {value: "reply", label: "Reply", subtitle: "Quote it", icon: AppIcons.fromCodePoint(0xE024)},
        {value: "edit", label: "Edit", enabled: false},
        {kind: "divider"},
        {value: "pin", label: "Pin", selected: true},
        {value: "delete", label: "Delete", destructive: true},
    ]

    Component {
        id: contextItem
        Item { width: 10; height: 10 }
    }
    Component {
        id: customView
        Rectangle {
            objectName: "customBody"
            implicitWidth: 180
            implicitHeight: 36
            color: "transparent"
        }
    }
    Component {
        id: buttonComponent
        AppPopupMenuButton {
            x: 40
            y: 60
            tooltip: "More"
            offset: Qt.point(0, 36)
            itemBuilder: function () { return scene.entries }
            property var picked: []
            onSelected: value => picked = picked.concat([value])
        }
    }
    Component {
        id: standaloneItem
        AppPopupMenuItem { width: 240; label: "Standalone"; value: 1 }
    }

    Item {
        id: dropAnchor
        x: 360
        y: 540
        width: 80
        height: 40
    }

    TestCase {
        id: test
        name: "Menus"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            scene.calls = []
        }
        function cleanup() {
            let open = openMenu()
            while (open) {
                open.close()
                wait(0)
                open = openMenu()
            }
            TestHooks.setReduceMotion(false)
        }

        function openMenu() {
            return findChild(scene.Window.contentItem, "appAnchoredMenu")
                || findChild(scene.Window.contentItem, "appDropupMenu")
        }
        function showAt(list, x, y) {
            AppContextMenu.show(scene, list, {globalPosition: Qt.point(x, y)}, scene.record)
            return waitOpen()
        }
        // The open menu once its rows are laid out (they are placed in the next polish pass).
        function waitOpen() {
            const menu = openMenu()
            verify(menu, "the menu opened")
            tryCompare(menu, "opened", true)
            tryVerify(function () { return menu.height > 20 && menu.height === menu.menuHeight })
            waitForItemPolished(menu.contentItem)
            return menu
        }
        function row(menu, name) {
            const found = findChild(menu.contentItem, name)
            verify(found, name)
            return found
        }
        function menuGone() {
            tryVerify(function () { return openMenu() === null }, 2000, "the menu was taken down")
        }

        function test_click_chooses_and_closes() {
            const menu = showAt(scene.entries, 100, 80)
            compare(menu.x, 100)
            compare(menu.y, 80)
            verify(menu.width >= 212)
            mouseClick(row(menu, "menuItem_1"))
            tryCompare(scene, "calls", ["reply"])
            menuGone()
        }

        function test_escape_and_a_tap_outside_dismiss() {
            showAt(scene.entries, 100, 80)
            keyClick(Qt.Key_Escape)
            tryCompare(scene, "calls", ["(dismissed)"])
            menuGone()
            showAt(scene.entries, 100, 80)
            mouseClick(scene, 700, 560)
            tryCompare(scene, "calls", ["(dismissed)", "(dismissed)"])
            menuGone()
        }

        function test_keyboard_moves_among_enabled_items() {
            const menu = showAt(scene.entries, 100, 80)
            keyClick(Qt.Key_Down)
            verify(row(menu, "menuItem_1").activeFocus)
            keyClick(Qt.Key_Down) // skips the disabled item and the divider
            verify(row(menu, "menuItem_4").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(row(menu, "menuItem_5").activeFocus)
            keyClick(Qt.Key_Down) // wraps
            verify(row(menu, "menuItem_1").activeFocus)
            keyClick(Qt.Key_Up)
            verify(row(menu, "menuItem_5").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(scene, "calls", ["delete"])
            menuGone()

            const again = showAt(scene.entries, 100, 80)
            keyClick(Qt.Key_Up) // nothing focused: up reaches the last
            verify(row(again, "menuItem_5").activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(scene, "calls", ["delete", "(dismissed)"])
        }

        function test_headers_dividers_disabled_and_custom_entries_never_answer() {
            const list = scene.entries.concat([{kind: "custom", component: customView}])
            const menu = showAt(list, 100, 80)
            mouseClick(row(menu, "menuHeader_0"))
            mouseClick(row(menu, "menuItem_2"))
            mouseClick(row(menu, "menuDivider_3"))
            mouseClick(row(menu, "customBody"))
            wait(0)
            verify(menu.opened)
            compare(scene.calls, [])
            compare(row(menu, "menuItem_2").opacity, 0.48)
        }

        function test_item_states() {
            const menu = showAt(scene.entries, 100, 80)
            const pin = row(menu, "menuItem_4")
            verify(findChild(pin, "menuItemCheck").visible, "selected: check mark")
            verify(Qt.colorEqual(pin.colors.fill, Theme.colors.activeBg), "selected: filled without hover")

            const del = row(menu, "menuItem_5")
            verify(Qt.colorEqual(del.colors.fill, "transparent"), "destructive: no fill at rest")
            mouseMove(del)
            tryVerify(function () { return del.highlighted })
            verify(Qt.colorEqual(del.colors.fill, Theme.colors.tintedSurface(Theme.colors.error, Theme.colors.surface)))
            compare(findChild(del, "menuItemLabel").font.weight, Font.DemiBold)

            const reply = row(menu, "menuItem_1")
            verify(findChild(reply, "menuItemTile").visible)
            compare(findChild(reply, "menuItemSubtitle").text, "Quote it")
            compare(findChild(reply, "menuItemLabel").font.weight, Font.Medium)
        }

        function test_mobile_items_track_no_hover() {
            const item = createTemporaryObject(standaloneItem, scene, {x: 20, y: 300, compact: true})
            mouseMove(item, 40, 20)
            wait(0)
            verify(!item.hovered)
            verify(!item.highlighted)
            compare(item.colorMs, 0)
            item.forceActiveFocus()
            verify(!item.highlighted, "no focus highlight either")
            const desktop = createTemporaryObject(standaloneItem, scene, {x: 20, y: 360})
            mouseMove(desktop, 40, 20)
            tryVerify(function () { return desktop.highlighted })
            compare(desktop.colorMs, Theme.motion.hover)
        }

        function test_caller_texts_show_literally() {
            const markup = "<b>bold</b> <img src=\"file:///etc/passwd\">"
            const menu = showAt([{kind: "header", label: markup}, {value: 1, label: markup, subtitle: markup}], 100, 80)
            const texts = [findChild(row(menu, "menuHeader_0"), "menuHeaderLabel"),
                           findChild(row(menu, "menuItem_1"), "menuItemLabel"),
                           findChild(row(menu, "menuItem_1"), "menuItemSubtitle")]
            for (const t of texts) {
                compare(t.text, markup)
                compare(t.textFormat, Text.PlainText)
            }
        }

        function test_menu_button_tooltip_shows_literally() {
            const button = createTemporaryObject(buttonComponent, scene, {tooltip: "<b>More</b>"})
            const tip = findChild(button, "menuButtonTooltip")
            verify(tip)
            compare(tip.contentItem.text, "<b>More</b>")
            compare(tip.contentItem.textFormat, Text.PlainText)
        }

        function test_answer_is_dropped_when_the_caller_is_gone() {
            const caller = createTemporaryObject(contextItem, scene)
            AppContextMenu.show(caller, scene.entries, {globalPosition: Qt.point(100, 80)}, scene.record)
            waitOpen()
            caller.destroy()
            wait(0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            menuGone()
            wait(0)
            compare(scene.calls, [])
        }

        function test_nothing_opens_without_a_window_or_position() {
            const detached = contextItem.createObject(null)
            AppContextMenu.show(detached, scene.entries, {globalPosition: Qt.point(1, 1)}, scene.record)
            AppContextMenu.show(scene, scene.entries, {}, scene.record)
            tryCompare(scene, "calls", ["(dismissed)", "(dismissed)"])
            compare(openMenu(), null)
            detached.destroy()
        }

        function test_position_from_offset() {
            const p = AppContextMenu.positionFromOffset(scene, Qt.point(10, 20))
            compare(p.left, 10)
            compare(p.top, 20)
            compare(p.right, scene.Window.width - 11)
            compare(p.bottom, scene.Window.height - 21)
        }

        function test_popup_menu_button_opens_below_its_trigger() {
            const button = createTemporaryObject(buttonComponent, scene)
            mouseClick(button)
            const menu = waitOpen()
            compare(menu.x, 40)
            compare(menu.y, 60 + 36)
            verify(menu.width >= 220)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(button, "picked", ["reply"])
            menuGone()

            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            tryVerify(function () { return openMenu() !== null })
            keyClick(Qt.Key_Escape)
            menuGone()
            compare(button.picked, ["reply"], "a dismissal selects nothing")
        }

        function test_dropup_opens_above_its_anchor() {
            AppDropupMenu.show(scene, scene.entries, 310, 256, {anchorItem: dropAnchor}, scene.record)
            const menu = waitOpen()
            compare(menu.y + menu.height, dropAnchor.y - 8)
            compare(menu.x + menu.width / 2, dropAnchor.x + dropAnchor.width / 2)
            verify(menu.width >= 256 && menu.width <= 310)
            compare(menu.transformOrigin, Item.Bottom)
            mouseClick(row(menu, "menuItem_5"))
            tryCompare(scene, "calls", ["delete"])
            menuGone()

            AppDropupMenu.show(scene, scene.entries, 310, 256, {anchorRect: Qt.rect(100, 40, 40, 20)}, scene.record)
            const below = waitOpen()
            compare(below.y, 40 + 20 + 8)
            compare(below.transformOrigin, Item.Top)
            keyClick(Qt.Key_Escape)
            tryCompare(scene, "calls", ["delete", "(dismissed)"])
        }
    }
}
