import QtQuick
import QtTest
import Korvel

// The switch, the switch tile and the selection pill under real pointer and key events.
Item {
    id: top
    width: 1200
    height: 800

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"

    Item { id: focusStart; activeFocusOnTab: true; width: 1; height: 1 }

    // A caller that passes every requested value back (or not, with `accepts` false).
    Component {
        id: switchComponent
        AppSwitch {
            id: sw
            x: 100; y: 100
            property bool accepts: true
            property var requests: []
            onToggled: function(v) { requests = requests.concat([v]); if (accepts) value = v }
        }
    }
    Component {
        id: tileComponent
        AppSwitchTile {
            x: 100; y: 300; width: 400
            horizontalPadding: 14; verticalPadding: 10
            title: "Notifications"
            subtitle: "Sounds and badges"
            property var requests: []
            onToggled: function(v) { requests = requests.concat([v]); value = v }
        }
    }
    Component {
        id: pillComponent
        AppSelectionPill { x: 50; y: 50 }
    }

    // A colour read from a property is a live reference: keep its value.
    function snap(c) { return Qt.rgba(c.r, c.g, c.b, c.a) }

    function setWindowWidth(w) {
        top.Window.window.width = w
        top.Window.window.height = 800
    }

    // Runs the switch's animation to its end in steps, returning the largest and smallest thumb
    // edges seen on the way.
    function runAnimation(sw, ms) {
        let most = -1, least = 1000
        for (let t = 0; t <= ms + 20; t += 5) {
            most = Math.max(most, sw.thumbLeft)
            least = Math.min(least, sw.thumbLeft)
            TestHooks.advanceAnimations(5)
        }
        return { most: most, least: least }
    }

    TestCase {
        name: "Switch"
        when: windowShown

        function init() { setWindowWidth(1200) }
        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
            TestHooks.setAssistiveTechnology(false)
            mouseMove(top, 1, 1)
            setWindowWidth(1200)
        }

        function test_tap_asks_the_caller_and_the_thumb_overshoots_on_its_way() {
            const sw = createTemporaryObject(switchComponent, top)
            compare(sw.width, 44)
            compare(sw.height, 26)
            compare(sw.thumbLeft, 2)
            compare(sw.thumbWidth, 22)
            TestHooks.setManualAnimationClock(true)
            mouseMove(sw, 22, 13)
            mouseClick(sw)
            compare(sw.requests, [true])
            verify(sw.value)
            const run = runAnimation(sw, 150)
            // The thumb ran from 2 to 20, overshooting toward 21 and never past it.
            verify(run.most > 20 && run.most <= 21, "overshoot " + run.most)
            compare(sw.thumbLeft, 20)
            verify(Qt.colorEqual(sw.trackColor, Theme.colors.hoverOn(Theme.colors.primary)), "hovered on-track")
        }

        function test_a_caller_that_ignores_the_request_keeps_the_thumb_but_the_stretch_comes_and_goes() {
            const sw = createTemporaryObject(switchComponent, top, { accepts: false })
            TestHooks.setManualAnimationClock(true)
            mousePress(sw, 10, 13)
            TestHooks.advanceAnimations(200)
            compare(sw.thumbWidth, 26)
            compare(sw.thumbLeft, 2)
            mouseRelease(sw, 10, 13)
            compare(sw.requests, [true])
            verify(!sw.value)
            TestHooks.advanceAnimations(200)
            compare(sw.thumbWidth, 22)
            compare(sw.thumbLeft, 2)
        }

        function test_pressed_thumb_grows_toward_the_middle_and_only_for_primary_or_touch() {
            const sw = createTemporaryObject(switchComponent, top, { value: true, accepts: false })
            TestHooks.setReduceMotion(true)
            mousePress(sw, 30, 13)
            compare(sw.thumbWidth, 26)
            compare(sw.thumbLeft, 16)
            mouseRelease(sw, 30, 13)
            compare(sw.thumbWidth, 22)
            compare(sw.thumbLeft, 20)

            mousePress(sw, 30, 13, Qt.RightButton)
            compare(sw.thumbWidth, 22, "a right button does not stretch")
            mouseRelease(sw, 30, 13, Qt.RightButton)

            touchEvent(sw).press(0, sw, 30, 13).commit()
            compare(sw.thumbWidth, 26, "a touch stretches")
            touchEvent(sw).release(0, sw, 30, 13).commit()
            compare(sw.thumbWidth, 22)
            compare(sw.requests, [false, false])
        }

        function test_disabled_switch_is_grey_and_ignores_pointer_and_keys() {
            const sw = createTemporaryObject(switchComponent, top, { enabled: false, value: true })
            verify(Qt.colorEqual(sw.trackColor, Theme.colors.surfaceDisabledBg))
            verify(Qt.colorEqual(sw.thumbColor, Theme.colors.surfaceDisabledFg))
            mouseClick(sw)
            touchEvent(sw).press(0, sw, 10, 10).commit()
            touchEvent(sw).release(0, sw, 10, 10).commit()
            verify(!sw.activeFocusOnTab)
            sw.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(sw.requests, [])
            verify(sw.value)
        }

        function test_off_colours_by_theme() {
            const sw = createTemporaryObject(switchComponent, top)
            const dark = Theme.name
            TestHooks.setReduceMotion(true)
            verify(Qt.colorEqual(sw.trackColor, Theme.isLight ? Theme.colors.mix(Theme.colors.neutralFill, Theme.colors.textMuted, 0.24)
                                                               : Theme.colors.backgroundFloating))
            Theme.name = "classicLight"
            verify(Qt.colorEqual(sw.trackColor, Theme.colors.mix(Theme.colors.neutralFill, Theme.colors.textMuted, 0.24)))
            verify(Qt.colorEqual(sw.thumbColor, Theme.colors.card))
            Theme.name = dark
        }

        function test_keyboard_on_wide_windows_touch_target_on_narrow_ones() {
            const sw = createTemporaryObject(switchComponent, top)
            focusStart.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(sw.activeFocus)
            verify(sw.focusHighlighted)
            keyClick(Qt.Key_Space)
            compare(sw.requests, [true])
            keyClick(Qt.Key_Return)
            compare(sw.requests, [true, false])

            setWindowWidth(600)
            tryCompare(sw, "height", 44)
            compare(sw.width, 44)
            verify(!sw.focusHighlighted)
            focusStart.forceActiveFocus()
            verify(!sw.activeFocusOnTab)
            mouseClick(sw, 22, 40) // the touch target reaches below the painted switch
            compare(sw.requests, [true, false, true])
        }

        function test_new_value_mid_animation_continues_from_the_colours_shown() {
            const sw = createTemporaryObject(switchComponent, top)
            mouseMove(top, 1, 1)
            TestHooks.setManualAnimationClock(true)
            const off = snap(sw.trackColor)
            sw.value = true
            TestHooks.advanceAnimations(40)
            const midway = snap(sw.trackColor)
            verify(!Qt.colorEqual(midway, off) && !Qt.colorEqual(midway, Theme.colors.primary))
            sw.value = false
            // The new change starts where the colour was, not from a settled end.
            TestHooks.advanceAnimations(1)
            const after = snap(sw.trackColor)
            verify(Math.abs(after.r - midway.r) < 0.05 && Math.abs(after.g - midway.g) < 0.05,
                   "jumped from " + midway + " to " + after)
            TestHooks.advanceAnimations(300)
            verify(Qt.colorEqual(sw.trackColor, off))
        }

        function test_reduced_motion_shows_the_final_look_at_once() {
            TestHooks.setReduceMotion(true)
            const sw = createTemporaryObject(switchComponent, top)
            mouseClick(sw)
            verify(!sw.animating)
            compare(sw.thumbLeft, 20)
        }
    }

    TestCase {
        name: "SwitchTile"
        when: windowShown

        function cleanup() {
            TestHooks.setReduceMotion(false)
            TestHooks.setAssistiveTechnology(false)
            mouseMove(top, 1, 1)
        }

        function test_row_and_switch_each_toggle_once() {
            const tile = createTemporaryObject(tileComponent, top)
            mouseClick(tile, 60, tile.height / 2)
            compare(tile.requests, [true])
            verify(tile.switchItem.value)
            const sw = tile.switchItem
            mouseClick(sw)
            compare(tile.requests, [true, false])
            verify(!sw.value)
            // The switch sits at the end, inside the padding, centred.
            fuzzyCompare(sw.x + sw.width, tile.width - 14, 0.01)
            fuzzyCompare(sw.y + sw.height / 2, tile.height / 2, 0.01)
        }

        function test_keyboard_reaches_the_row_once_and_hover_lightens_it() {
            const tile = createTemporaryObject(tileComponent, top)
            TestHooks.setReduceMotion(true)
            verify(Qt.colorEqual(tile.fillColor, Theme.colors.card))
            focusStart.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(tile.activeFocus)
            verify(Qt.colorEqual(tile.fillColor, Theme.colors.hoverOn(Theme.colors.card)))
            keyClick(Qt.Key_Space)
            compare(tile.requests, [true])
            keyClick(Qt.Key_Tab)
            verify(!tile.switchItem.activeFocus, "the row's switch is no second stop")
            mouseMove(tile, 100, 10)
            verify(Qt.colorEqual(tile.fillColor, Theme.colors.hoverOn(Theme.colors.card)))
            mouseMove(top, 1, 1)
            verify(Qt.colorEqual(tile.fillColor, Theme.colors.card))
        }

        function test_disabled_row_is_still() {
            const tile = createTemporaryObject(tileComponent, top, { enabled: false })
            mouseClick(tile, 60, tile.height / 2)
            mouseClick(tile.switchItem)
            compare(tile.requests, [])
            verify(Qt.colorEqual(tile.switchItem.trackColor, Theme.colors.surfaceDisabledBg))
            verify(!tile.activeFocusOnTab)
        }

        function test_caller_texts_show_as_plain_text_and_the_row_grows_with_them() {
            const tile = createTemporaryObject(tileComponent, top, { title: top.markup, subtitle: top.markup })
            const title = findChild(tile, "title")
            const subtitle = findChild(tile, "subtitle")
            compare(title.text, top.markup)
            compare(title.textFormat, Text.PlainText)
            compare(subtitle.textFormat, Text.PlainText)
            const oneLine = tile.height
            tile.subtitle = "A long explanation that wraps over more than one line in a row four hundred wide, and then some more."
            verify(tile.height > oneLine)
            verify(subtitle.y >= title.y + title.height + 2)
            tile.subtitle = ""
            verify(!subtitle.visible)
        }

        function test_rows_built_and_destroyed_in_a_narrow_window() {
            // Tearing a row down moves its switch out of the narrow window, which resizes it.
            setWindowWidth(600)
            tryVerify(function() { return top.Window.width === 600 })
            for (let i = 0; i < 3; ++i) {
                const tile = tileComponent.createObject(top)
                tryCompare(tile.switchItem, "height", 44)
                tile.destroy()
                wait(0)
            }
            setWindowWidth(1200)
        }

        function test_assistive_technology_reads_a_checkable_row() {
            TestHooks.setAssistiveTechnology(true)
            const tile = createTemporaryObject(tileComponent, top, { value: true })
            compare(tile.Accessible.role, Accessible.CheckBox)
            compare(tile.Accessible.name, "Notifications")
            verify(tile.Accessible.checked)
        }
    }

    TestCase {
        name: "SelectionPill"
        when: windowShown

        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
        }

        function settle() { TestHooks.advanceAnimations(400) }

        function test_heights_by_mode_and_state_data() {
            return [
                { tag: "tile hovered", mode: AppSelectionPillMode.Tile, flags: { isHovered: true }, height: 11, box: 20 },
                { tag: "tile selected", mode: AppSelectionPillMode.Tile, flags: { isSelected: true }, height: 18, box: 20 },
                { tag: "tile unread", mode: AppSelectionPillMode.Tile, flags: { hasUnread: true }, height: 6, box: 20 },
                { tag: "tile selected 20", mode: AppSelectionPillMode.Tile, flags: { isSelected: true, selectedHeight: 20 }, height: 20, box: 20 },
                { tag: "tall selected", mode: AppSelectionPillMode.Tall, flags: { isSelected: true }, height: 24, box: 24 },
                { tag: "tall hovered", mode: AppSelectionPillMode.Tall, flags: { isHovered: true }, height: 14, box: 24 },
                { tag: "tall unread", mode: AppSelectionPillMode.Tall, flags: { hasUnread: true }, height: 7, box: 24 },
                { tag: "rail unread", mode: AppSelectionPillMode.Rail, flags: { hasUnread: true }, height: 8, box: 40 },
                { tag: "rail hovered", mode: AppSelectionPillMode.Rail, flags: { isHovered: true }, height: 20, box: 40 },
                { tag: "rail selected", mode: AppSelectionPillMode.Rail, flags: { isSelected: true }, height: 40, box: 40 },
                { tag: "rail selected pressed", mode: AppSelectionPillMode.Rail, flags: { isSelected: true, isPressed: true }, height: 33.6, box: 40 },
                { tag: "tile unread pressed", mode: AppSelectionPillMode.Tile, flags: { hasUnread: true, isPressed: true }, height: 5.04, box: 20 },
                { tag: "tile hidden", mode: AppSelectionPillMode.Tile, flags: {}, height: 4, box: 20 },
            ]
        }

        function test_heights_by_mode_and_state(data) {
            TestHooks.setManualAnimationClock(true)
            const pill = createTemporaryObject(pillComponent, top, { mode: data.mode })
            for (const key in data.flags)
                pill[key] = data.flags[key]
            settle()
            compare(pill.height, data.box)
            fuzzyCompare(pill.shownHeight, Math.max(data.height, 4), 0.001)
            compare(pill.drawn, data.tag !== "tile hidden")
        }

        function test_selection_animates_in_250_ms_and_hover_in_150() {
            TestHooks.setManualAnimationClock(true)
            const pill = createTemporaryObject(pillComponent, top, { mode: AppSelectionPillMode.Tile })
            verify(!pill.drawn)
            pill.isHovered = true
            compare(pill.duration, 150)
            TestHooks.advanceAnimations(160)
            fuzzyCompare(pill.shownHeight, 11, 0.01)
            pill.isSelected = true
            compare(pill.duration, 250)
            TestHooks.advanceAnimations(100)
            verify(pill.animating)
            verify(pill.shownHeight > 11 && pill.shownHeight < 18)
            TestHooks.advanceAnimations(160)
            fuzzyCompare(pill.shownHeight, 18, 0.01)
        }

        function test_losing_selection_then_hover_shrinks_then_slides_out() {
            TestHooks.setManualAnimationClock(true)
            const pill = createTemporaryObject(pillComponent, top, { mode: AppSelectionPillMode.Tile, isSelected: true, isHovered: true })
            verify(!pill.animating, "first built as selected: shown at once")
            fuzzyCompare(pill.shownHeight, 18, 0.001)
            pill.isSelected = false
            settle()
            fuzzyCompare(pill.shownHeight, 11, 0.001)
            verify(Qt.colorEqual(pill.shownColor, Theme.colors.selectionPillHover))
            pill.isHovered = false
            TestHooks.advanceAnimations(50)
            verify(pill.shownOffset < 0 && pill.shownOffset > -1, "slides out")
            verify(pill.shownOpacity < 1)
            settle()
            compare(pill.shownOffset, -1)
            verify(!pill.drawn)
        }

        function test_a_change_midway_continues_from_where_the_pill_is() {
            TestHooks.setManualAnimationClock(true)
            const pill = createTemporaryObject(pillComponent, top, { mode: AppSelectionPillMode.Rail })
            pill.isSelected = true
            TestHooks.advanceAnimations(60)
            const midway = pill.shownHeight
            verify(midway > 4 && midway < 40)
            pill.isSelected = false
            pill.isHovered = true
            TestHooks.advanceAnimations(1)
            verify(Math.abs(pill.shownHeight - midway) < 1.5, midway + " then " + pill.shownHeight)
        }

        function test_colours_unread_ignores_the_callers_colour_and_hover_fades_it() {
            const pill = createTemporaryObject(pillComponent, top, { mode: AppSelectionPillMode.Tile, hasUnread: true, color: "#ff0000" })
            verify(Qt.colorEqual(pill.shownColor, Theme.colors.selectionPillUnread))
            pill.isHovered = true
            pill.hasUnread = false
            TestHooks.setReduceMotion(true)
            pill.isPressed = true // a change under reduced motion shows at once
            compare(pill.shownColor.r, 1)
            fuzzyCompare(pill.shownColor.a, Theme.isLight ? 0.5 : 0.62, 0.01)
            pill.isSelected = true
            verify(Qt.colorEqual(pill.shownColor, "#ff0000"))
            compare(pill.duration, 0)
        }

        function test_mini_is_a_still_bar() {
            const pill = createTemporaryObject(pillComponent, top, { mode: AppSelectionPillMode.Mini, miniWidth: 5, miniHeight: 14 })
            compare(pill.width, 5)
            compare(pill.height, 14)
            verify(pill.drawn)
            verify(Qt.colorEqual(pill.shownColor, Theme.colors.selectionPill))
            pill.isHovered = true
            verify(!pill.animating)
        }
    }
}
