import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 900
    height: 700

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"
    readonly property var timeUnits: [{shortLabel: "sec", label: "Seconds", multiplier: 1},
                                      {shortLabel: "min", label: "Minutes", multiplier: 60},
                                      {shortLabel: "hr", label: "Hours", multiplier: 3600}]

    Item { id: elsewhere; x: 880; y: 680; width: 10; height: 10; activeFocusOnTab: true }

    Component {
        id: limitField
        AppNumericLimitField {
            x: 40; y: 40; width: 360
            property var reports: []
            property var submits: []
            // A caller that keeps what the field reports.
            onChanged: v => { reports = reports.concat([v]); value = v }
            onSubmitted: t => submits = submits.concat([t])
        }
    }
    Component {
        id: stubbornField
        AppNumericLimitField {
            x: 40; y: 40; width: 360
            property var reports: []
            onChanged: v => reports = reports.concat([v])
        }
    }
    // The slow-mode field of the settings screens.
    readonly property var slowMode: ({min: 1, max: 86400, allowZero: true, zeroLabel: "Off", units: timeUnits})

    TestCase {
        name: "NumericLimitField"
        when: windowShown

        function init() { TestHooks.setReduceMotion(true) }
        function cleanup() {
            AppOverlays.dismissAll(scene)
            tryVerify(() => AppOverlays.openCount(scene) === 0, 2000)
            let menu = openMenu()
            while (menu) {
                menu.close()
                wait(0)
                menu = openMenu()
            }
            TestHooks.setReduceMotion(false)
        }

        function make(props) {
            const f = createTemporaryObject(limitField, scene, props)
            waitForItemPolished(findChild(f, "numericTrailing"))
            return f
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
        function focusInput(f) {
            mouseClick(part(f, "numericInput"), 2, 10)
            verify(part(f, "numericInput").activeFocus)
        }
        function selectAllAndType(f, s) {
            focusInput(f)
            part(f, "numericInput").selectAll()
            if (s === "")
                keyClick(Qt.Key_Backspace)
            else
                typeText(s)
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

        function test_value_shows_in_its_best_unit_data() {
            return [{tag: "300 s", value: 300, text: "5", unit: "min"},
                    {tag: "90 s", value: 90, text: "90", unit: "sec"},
                    {tag: "7200 s", value: 7200, text: "2", unit: "hr"},
                    {tag: "zero", value: 0, text: "", unit: "sec"}]
        }
        function test_value_shows_in_its_best_unit(row) {
            const f = make(Object.assign({value: row.value}, scene.slowMode))
            compare(part(f, "numericInput").text, row.text)
            compare(part(f, "numericUnitChipText").text, row.unit)
            const hint = part(f, "numericHint")
            compare(hint.visible, row.text === "")
            compare(hint.text, "Off")
        }

        function test_typing_above_the_maximum_reports_it_and_leaving_fixes_the_text() {
            const f = make(Object.assign({value: 7200}, scene.slowMode))
            selectAllAndType(f, "25")
            compare(part(f, "numericErrorText").text, L10n.t.numericMaxError(24))
            verify(part(f, "numericErrorText").visible)
            compare(f.reports[f.reports.length - 1], 86400)
            verify(!f.valid)
            mouseClick(elsewhere)
            elsewhere.forceActiveFocus()
            compare(part(f, "numericInput").text, "24")
            verify(!part(f, "numericErrorText").visible)
            verify(f.valid)
        }

        function test_below_the_minimum_shows_the_range_and_commit_fixes_it() {
            const f = make({value: 50, min: 5, max: 1440})
            selectAllAndType(f, "3")
            compare(part(f, "numericErrorText").text, L10n.t.numericRangeError(5, 1440))
            compare(f.reports, [], "nothing below the minimum is reported")
            verify(!f.valid, "a form must not save this")
            compare(f.commit(), 5, "a form's commit before saving")
            compare(f.reports, [5])
            compare(part(f, "numericInput").text, "5")
            verify(f.valid)
        }

        function test_emptying_reports_zero_only_where_allowed() {
            const zero = make(Object.assign({value: 300}, scene.slowMode))
            selectAllAndType(zero, "")
            compare(zero.reports, [0])
            verify(zero.valid)
            const strict = make({y: 200, value: 50, min: 5, max: 1440})
            selectAllAndType(strict, "")
            compare(strict.reports, [])
            verify(part(strict, "numericErrorText").visible)
            elsewhere.forceActiveFocus()
            compare(part(strict, "numericInput").text, "50", "leaving restores the value")
            compare(strict.reports, [])
        }

        function test_digit_cap_and_non_digits() {
            const f = make(Object.assign({value: 0}, scene.slowMode))
            focusInput(f)
            typeText("12a34567")
            compare(part(f, "numericInput").text, "123456", "six digits for a maximum of 86,400")
        }

        function test_arrow_keys_step_and_shift_steps_further() {
            const f = make({value: 10, min: 5, max: 1440})
            focusInput(f)
            keyClick(Qt.Key_Up)
            compare(f.reports, [11])
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            compare(f.reports, [11, 21], "10 units when the unit maximum is 1,000 or more")
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            compare(f.reports, [11, 21, 11, 5], "never below the minimum")
            keyClick(Qt.Key_Down)
            compare(f.reports, [11, 21, 11, 5], "at the minimum arrow down does nothing")
            compare(part(f, "numericInput").cursorPosition, 1, "the key is taken, the caret stays")

            const small = make({y: 200, value: 0, min: 1, max: 50, allowZero: true})
            focusInput(small)
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            compare(small.reports, [5], "5 units when the unit maximum is below 1,000")
        }

        function test_plus_in_an_empty_field_reports_the_unit_minimum_and_minus_reaches_zero() {
            const f = make(Object.assign({value: 0, defaultUnitIndex: 1}, scene.slowMode))
            compare(part(f, "numericUnitChipText").text, "min")
            mouseClick(part(f, "numericIncrease"))
            compare(f.reports, [60])
            compare(part(f, "numericInput").text, "1")
            mouseClick(part(f, "numericDecrease"))
            compare(f.reports, [60, 0])
            compare(part(f, "numericInput").text, "", "zero empties the field")
            verify(!f.model.decreaseStepper.enabled, "nothing left to decrease")
        }

        function test_holding_plus_repeats_on_the_clock() {
            TestHooks.useManualTimer(true)
            const f = limitField.createObject(scene, {value: 10, min: 1, max: 1000})
            waitForItemPolished(part(f, "numericTrailing"))
            const plus = part(f, "numericIncrease")
            mousePress(plus)
            const steps = () => f.reports.length
            const expected = [[339, 0], [1, 1], [114, 1], [1, 2], [115, 3], [460, 7], [69, 7], [1, 8],
                              [490, 15], [41, 15], [1, 16], [42, 17]]
            let now = 0
            for (const [advance, count] of expected) {
                TestHooks.advanceTimer(advance)
                now += advance
                compare(steps(), count, "at " + now + " ms")
            }
            mouseRelease(plus)
            compare(steps(), 18, "the release adds the tap's step")
            TestHooks.advanceTimer(500)
            wait(0)
            compare(steps(), 18, "the repeat stopped")
            compare(f.reports[17], 28)
            f.destroy()
            wait(0)
            TestHooks.useManualTimer(false)
        }

        function test_unit_menu_keeps_the_number_in_the_new_unit() {
            const f = make(Object.assign({value: 300}, scene.slowMode))
            mouseClick(part(f, "numericUnitChip"))
            const menu = waitMenu()
            verify(f.model.unitPickerOpen)
            const hours = findChild(menu.contentItem, "menuItem_2")
            compare(findChild(hours, "menuItemLabel").text, "Hours")
            verify(findChild(menu.contentItem, "menuItem_1").selected)
            mouseClick(hours)
            tryCompare(f, "reports", [18000])
            compare(part(f, "numericInput").text, "5")
            compare(part(f, "numericUnitChipText").text, "hr")
            verify(!f.model.unitPickerOpen)
        }

        function test_presets_menu_reports_even_the_preset_in_force() {
            const presets = [{label: "Off", value: 0}, {label: "5 min", value: 300}, {label: scene.markup, value: 3600}]
            const f = make(Object.assign({value: 300, presets: presets, label: "Slow mode"}, scene.slowMode))
            mouseClick(part(f, "numericPresetsButton"))
            let menu = waitMenu()
            verify(f.model.presetsOpen)
            tryCompare(part(f, "numericPresetsCaret"), "rotation", 180)
            compare(findChild(findChild(menu.contentItem, "menuHeader_0"), "menuHeaderLabel").text,
                    L10n.t.quickPresets.toUpperCase())
            const custom = findChild(findChild(menu.contentItem, "menuItem_3"), "menuItemLabel")
            compare(custom.text, scene.markup)
            compare(custom.textFormat, Text.PlainText)
            verify(findChild(menu.contentItem, "menuItem_2").selected)
            mouseClick(findChild(menu.contentItem, "menuItem_2"))
            tryCompare(f, "reports", [300])
            tryVerify(() => openMenu() === null)
            mouseClick(part(f, "numericPresetsButton"))
            menu = waitMenu()
            mouseClick(findChild(menu.contentItem, "menuItem_3"))
            tryCompare(f, "reports", [300, 3600])
            compare(part(f, "numericInput").text, "1")
            compare(part(f, "numericUnitChipText").text, "hr")
        }

        function test_narrow_windows_pick_units_and_presets_in_sheets() {
            const presets = [{label: "Off", value: 0}, {label: "30 sec", value: 30}, {label: "1 hr", value: 3600}]
            const f = make(Object.assign({value: 300, presets: presets, useBottomSheet: true}, scene.slowMode))
            const inWindow = name => findChild(scene.Window.contentItem, name)
            mouseClick(part(f, "numericUnitChip"))
            tryVerify(() => inWindow("numericUnitRow_2") !== null && inWindow("numericUnitRow_2").width > 0)
            verify(f.model.unitPickerOpen)
            waitForItemPolished(inWindow("numericUnitSheet"))
            mouseClick(inWindow("numericUnitRow_2"))
            tryCompare(f, "reports", [18000])
            tryVerify(() => AppOverlays.openCount(scene) === 0)
            verify(!f.model.unitPickerOpen)

            mouseClick(part(f, "numericPresetsButton"))
            tryVerify(() => inWindow("numericPresetTile_1") !== null && inWindow("numericPresetTile_1").width > 0)
            mouseClick(inWindow("numericPresetTile_1"))
            tryCompare(f, "reports", [18000, 30])
            tryVerify(() => AppOverlays.openCount(scene) === 0)
            compare(part(f, "numericInput").text, "30")
            compare(part(f, "numericUnitChipText").text, "sec")
        }

        function test_clear_button_resets_to_zero_and_needs_room() {
            const f = make(Object.assign({value: 300}, scene.slowMode))
            const slot = part(f, "numericClearSlot")
            verify(slot.shown)
            mouseClick(part(f, "numericClearButton"))
            compare(f.reports, [0])
            compare(part(f, "numericInput").text, "")
            tryVerify(() => !slot.shown)
            const narrow = make(Object.assign({y: 200, width: 240, value: 300}, scene.slowMode))
            verify(!part(narrow, "numericClearSlot").shown, "248 needed with units")
            verify(!part(narrow, "numericStepper").visible, "248 leaves no room for the stepper either")
        }

        function test_enter_commits_then_submits_the_typed_text() {
            const f = make(Object.assign({value: 300}, scene.slowMode))
            selectAllAndType(f, "120")
            compare(f.value, 7200)
            compare(part(f, "numericInput").text, "120", "the value passed back leaves the typing alone")
            compare(part(f, "numericUnitChipText").text, "min")
            keyClick(Qt.Key_Return)
            compare(f.submits, ["120"])
            compare(part(f, "numericInput").text, "2", "120 minutes show as 2 hours")
            compare(part(f, "numericUnitChipText").text, "hr")
            compare(f.value, 7200)
        }

        function test_a_caller_that_refuses_gets_its_value_shown_again() {
            const f = createTemporaryObject(stubbornField, scene, Object.assign({value: 300}, scene.slowMode))
            waitForItemPolished(part(f, "numericTrailing"))
            selectAllAndType(f, "9")
            compare(f.reports, [540])
            tryCompare(part(f, "numericInput"), "text", "5")
            compare(f.value, 300)
        }

        function test_disabled_field_ignores_input() {
            const f = make(Object.assign({value: 300, enabled: false, presets: [{label: "Off", value: 0}]}, scene.slowMode))
            mouseClick(part(f, "numericIncrease"))
            mouseClick(part(f, "numericUnitChip"))
            mouseClick(part(f, "numericPresetsButton"))
            wait(50)
            compare(openMenu(), null)
            compare(f.reports, [])
            verify(!part(f, "numericClearSlot").shown)
            verify(Qt.colorEqual(part(f, "numericBox").color, Theme.colors.surfaceDisabledBg))
        }

        function test_caller_texts_show_literally() {
            const f = make(Object.assign({value: 0, label: scene.markup, zeroLabel: scene.markup, unitSuffix: scene.markup},
                                         {min: 1, max: 100, allowZero: true, showZeroAsText: false}))
            for (const name of ["inputLabelText", "numericHint"]) {
                compare(part(f, name).text, scene.markup)
                compare(part(f, name).textFormat, Text.PlainText)
            }
            compare(part(f, "numericSuffix").textFormat, Text.PlainText)
        }
    }
}
