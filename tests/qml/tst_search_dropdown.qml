import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 900
    height: 700

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"
    readonly property var levels: [{value: "a1", label: "Beginner"}, {value: "b2", label: "Upper intermediate"},
                                   {value: "c1", label: scene.markup}]

    Component {
        id: search
        AppSearchField {
            x: 40; y: 40; width: 320; height: 40
            hintText: "Search"
            property var edits: []
            property int clears: 0
            onEdited: text => edits = edits.concat([text])
        }
    }
    Component {
        id: dropdown
        AppDropdownField {
            x: 40; y: 200; width: 280
            items: scene.levels
            property var picked: []
            onActivated: v => { picked = picked.concat([v]); value = v }
        }
    }
    Component {
        id: trigger
        AppDropdownTrigger { x: 40; y: 500; height: 36; icon: AppIcons.fromCodePoint(0xE1DE); label: "All types" }
    }

    TestCase {
        name: "SearchAndDropdown"
        when: windowShown

        function init() { TestHooks.setReduceMotion(true) }
        function cleanup() {
            let menu = openMenu()
            while (menu) {
                menu.close()
                wait(0)
                menu = openMenu()
            }
            TestHooks.setReduceMotion(false)
        }

        function part(item, name) {
            const found = findChild(item, name)
            verify(found !== null, "no " + name)
            return found
        }
        function typeText(s) {
            for (const ch of s)
                keyClick(ch)
        }
        // Derived colours keep more precision than an item's colour property: compare as shown.
        function colorIs(actual, expected, message) {
            compare(String(actual), String(Qt.color(expected)), message)
        }
        function openMenu() { return findChild(scene.Window.contentItem, "appAnchoredMenu") }
        function waitMenu() {
            tryVerify(() => openMenu() !== null, 2000, "a menu opened")
            const menu = openMenu()
            tryCompare(menu, "opened", true)
            tryVerify(() => menu.height > 20 && menu.height === menu.menuHeight)
            waitForItemPolished(menu.contentItem)
            return menu
        }

        function test_first_escape_clears_the_second_leaves() {
            const s = createTemporaryObject(search, scene)
            mouseClick(part(s, "searchFieldBox"), 100, 20)
            verify(s.focused)
            typeText("dil")
            compare(s.text, "dil")
            keyClick(Qt.Key_Escape)
            compare(s.text, "")
            compare(s.edits[s.edits.length - 1], "")
            verify(s.focused, "the first Escape keeps the focus")
            keyClick(Qt.Key_Escape)
            verify(!s.focused, "the second Escape leaves the box")
            keyClick("x")
            compare(s.text, "", "keys no longer reach the box")
        }

        function test_clear_handler_replaces_the_default_clearing() {
            const s = createTemporaryObject(search, scene, {text: "abc"})
            s.clearHandler = function () { s.clears++ }
            s.forceInputFocus()
            keyClick(Qt.Key_Escape)
            compare(s.clears, 1)
            compare(s.text, "abc", "the caller decides")
            compare(s.edits, [])
            tryVerify(() => findChild(s, "app_search_clear") !== null)
            mouseClick(findChild(s, "app_search_clear"))
            compare(s.clears, 2)
            compare(s.text, "abc")
        }

        function test_caller_key_handler_sees_keys_first() {
            const s = createTemporaryObject(search, scene, {text: "abc"})
            let seen = 0
            s.keyHandler = function (event) { seen++; return event.key === Qt.Key_Escape }
            s.forceInputFocus()
            keyClick(Qt.Key_Escape)
            compare(s.text, "abc", "a handler that takes Escape wins")
            verify(seen >= 1)
            s.keyHandler = function (event) { return false }
            keyClick(Qt.Key_Escape)
            compare(s.text, "", "one that ignores it leaves the field's handling")
        }

        function test_clicking_the_icon_or_padding_focuses_and_clear_follows_the_text() {
            const s = createTemporaryObject(search, scene, {mobile: false})
            compare(findChild(s, "app_search_clear"), null)
            verify(findChild(s, "app_search_clear_empty") !== null)
            mouseClick(part(s, "searchFieldIcon"))
            verify(s.focused, "the icon focuses the input")
            colorIs(part(s, "searchFieldIcon").color, Theme.colors.icon, "focused icon")
            colorIs(part(s, "searchFieldBox").color, Theme.colors.inputFocusOn(Theme.colors.inputBg), "focused fill")
            scene.forceActiveFocus()
            verify(!s.focused)
            colorIs(part(s, "searchFieldIcon").color, Theme.colors.textMuted, "resting icon")
            mouseClick(s, 4, 4)
            verify(s.focused, "the padding focuses the input")
            s.text = "programmatic"
            tryVerify(() => findChild(s, "app_search_clear") !== null)
            compare(findChild(s, "app_search_clear").label, L10n.t.clearSearch)
            s.edits = []
            mouseClick(findChild(s, "app_search_clear"))
            compare(s.text, "")
            compare(s.edits, [""])
            tryVerify(() => findChild(s, "app_search_clear") === null)
        }

        function test_search_texts_show_literally() {
            const s = createTemporaryObject(search, scene, {hintText: scene.markup, clearTooltip: scene.markup, text: "x"})
            const hint = part(s, "searchFieldHint")
            compare(hint.text, scene.markup)
            compare(hint.textFormat, Text.PlainText)
            tryVerify(() => findChild(s, "app_search_clear") !== null)
            compare(part(findChild(s, "app_search_clear"), "clearPillTooltip").contentItem.textFormat, Text.PlainText)
        }

        function test_dropdown_opens_the_menu_and_reports_the_choice() {
            const d = createTemporaryObject(dropdown, scene, {label: "Level", value: "a1"})
            compare(part(d, "dropdownText").text, "Beginner")
            mouseClick(part(d, "dropdownBox"))
            let menu = waitMenu()
            verify(d.menuOpen)
            verify(menu.width >= part(d, "dropdownBox").width, "the menu is at least as wide as the field")
            verify(findChild(menu.contentItem, "menuItem_0").selected)
            mouseClick(findChild(menu.contentItem, "menuItem_1"))
            tryCompare(d, "picked", ["b2"])
            tryVerify(() => openMenu() === null)
            compare(part(d, "dropdownText").text, "Upper intermediate")
            verify(!d.menuOpen)

            d.forceActiveFocus()
            colorIs(part(d, "inputLabelText").color, Theme.colors.textPrimary, "focused label")
            keyClick(Qt.Key_Space)
            menu = waitMenu()
            keyClick(Qt.Key_Escape)
            tryVerify(() => openMenu() === null)
            compare(d.picked, ["b2"], "a dismissal chooses nothing")
        }

        function test_disabled_or_empty_dropdown_opens_nothing() {
            const d = createTemporaryObject(dropdown, scene, {enabled: false, value: "a1", label: "Level", mobile: false})
            const box = part(d, "dropdownBox")
            mouseMove(box, 20, 10)
            mouseClick(box)
            wait(50)
            compare(openMenu(), null)
            verify(!d.hovered)
            colorIs(box.color, Theme.colors.surfaceDisabledBg, "disabled fill")
            colorIs(part(d, "dropdownCaret").color, Theme.colors.surfaceDisabledFg, "disabled caret")
            colorIs(part(d, "dropdownText").color, Theme.colors.surfaceDisabledFg, "disabled text")
            colorIs(part(d, "inputLabelText").color, Theme.colors.textMuted, "label of a disabled field")

            const empty = createTemporaryObject(dropdown, scene, {y: 320, items: [], hintText: "Nothing", mobile: false})
            const emptyBox = part(empty, "dropdownBox")
            mouseMove(emptyBox, 20, 10)
            tryVerify(() => empty.hovered, 1000, "keeps its enabled look")
            mouseClick(emptyBox)
            wait(50)
            compare(openMenu(), null)
            mouseMove(scene, 890, 690)
        }

        function test_dropdown_texts_show_literally() {
            const d = createTemporaryObject(dropdown, scene, {label: scene.markup, value: "c1"})
            for (const t of [part(d, "inputLabelText"), part(d, "dropdownText")]) {
                compare(t.text, scene.markup)
                compare(t.textFormat, Text.PlainText)
            }
            mouseClick(part(d, "dropdownBox"))
            const menu = waitMenu()
            const label = findChild(findChild(menu.contentItem, "menuItem_2"), "menuItemLabel")
            compare(label.text, scene.markup)
            compare(label.textFormat, Text.PlainText)
        }

        function test_trigger_shows_whether_a_choice_is_in_force() {
            const t = createTemporaryObject(trigger, scene, {label: scene.markup})
            compare(part(t, "dropdownTriggerLabel").textFormat, Text.PlainText)
            compare(part(t, "dropdownTriggerCaret").rotation, 0)
            colorIs(t.color, Theme.colors.neutralFill, "resting background")
            compare(part(t, "dropdownTriggerLabel").font.weight, Font.DemiBold)
            t.isActive = true
            compare(part(t, "dropdownTriggerCaret").rotation, 180, "upside down while active")
            colorIs(t.color, Theme.colors.activeBg, "active background")
            colorIs(part(t, "dropdownTriggerLabel").color, Theme.colors.activeText, "active label")
            compare(part(t, "dropdownTriggerLabel").font.weight, Font.Bold)
        }

        function test_trigger_animates_when_motion_is_allowed() {
            TestHooks.setReduceMotion(false)
            const t = createTemporaryObject(trigger, scene)
            t.isActive = true
            const caret = part(t, "dropdownTriggerCaret")
            verify(caret.rotation < 180, "the caret turns over time")
            tryCompare(caret, "rotation", 180)
        }
    }
}
