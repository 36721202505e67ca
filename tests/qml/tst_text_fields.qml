import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 900
    height: 700

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"

    Item { id: elsewhere; x: 800; y: 600; width: 20; height: 20; activeFocusOnTab: true }

    Component {
        id: field
        AppTextField {
            x: 40; y: 40; width: 320
            property var edits: []
            property var submits: []
            onEdited: text => edits = edits.concat([text])
            onSubmitted: text => submits = submits.concat([text])
        }
    }
    Component {
        id: surface
        AppInputSurface {
            x: 40; y: 300; width: 320; height: 44
            property alias inner: inner
            TextInput { id: inner; width: 200; height: 40; text: "inside" }
        }
    }
    Component { id: badge; Rectangle { objectName: "trailingBadge"; width: 12; height: 12 } }
    Component { id: suffixIcon; Rectangle { objectName: "ownSuffix"; width: 16; height: 16 } }

    TestCase {
        name: "TextFields"
        when: windowShown

        function init() { TestHooks.setReduceMotion(true) }
        function cleanup() { TestHooks.setReduceMotion(false) }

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

        function test_counter_counts_utf16_units_and_warns_from_the_ceiling_of_85_percent() {
            const f = createTemporaryObject(field, scene, {label: "Name", showLengthCounter: true, maxLength: 7})
            const counter = part(f, "inputLabelCounter")
            mouseClick(part(f, "textFieldBox"))
            const rows = [["abcde", "5/7", undefined], ["f", "6/7", Theme.colors.warningText],
                          ["g", "7/7", Theme.colors.errorText], ["h", "7/7", Theme.colors.errorText]]
            for (const [typed, text, colour] of rows) {
                typeText(typed)
                compare(counter.text, text, "after " + typed)
                colorIs(counter.color, colour === undefined ? Theme.colors.textMuted : colour, text)
                compare(counter.font.weight, colour === undefined ? Font.Medium : Font.DemiBold)
            }
            compare(f.text, "abcdefg", "the limit is enforced")
            f.text = "\u{1F600}ab"
            compare(counter.text, "4/7", "an emoji counts two UTF-16 units")
            compare(f.edits.length, 7)
        }

        function test_counter_replaces_the_trailing_view_and_needs_a_max_length() {
            const withCounter = createTemporaryObject(field, scene, {label: "Bio", labelTrailing: badge,
                                                                   showLengthCounter: true, maxLength: 100})
            compare(findChild(withCounter, "trailingBadge"), null)
            verify(part(withCounter, "inputLabelCounter").visible)
            const noMax = createTemporaryObject(field, scene, {y: 200, label: "Bio", labelTrailing: badge, showLengthCounter: true})
            verify(!part(noMax, "inputLabelCounter").visible)
            verify(findChild(noMax, "trailingBadge") !== null)
            const bare = createTemporaryObject(field, scene, {y: 320})
            verify(!part(bare, "textFieldLabel").visible, "no label row without label, counter or trailing view")
            verify(!part(bare, "textFieldErrorArea").visible)
        }

        function test_required_mark_without_label_shows_with_the_trailing_view() {
            const f = createTemporaryObject(field, scene, {isRequired: true, labelTrailing: badge})
            verify(part(f, "textFieldLabel").visible)
            compare(part(f, "inputLabelText").text, "")
            verify(part(f, "inputLabelRequired").visible)
            verify(findChild(f, "trailingBadge") !== null)
        }

        function test_fill_and_label_follow_hover_focus_error_and_disabled() {
            const f = createTemporaryObject(field, scene, {label: "Name", mobile: false})
            const box = part(f, "textFieldBox")
            const label = part(f, "inputLabelText")
            const c = Theme.colors
            colorIs(box.color, c.inputBg, "rest")
            colorIs(label.color, c.textMuted, "label at rest")
            mouseMove(box, 20, 10)
            tryVerify(() => f.hovered)
            colorIs(box.color, c.inputHoverOn(c.inputBg), "hover")
            mouseClick(box, 20, 10)
            verify(f.focused)
            colorIs(box.color, c.inputFocusOn(c.inputBg), "focus wins over hover")
            colorIs(label.color, c.textPrimary, "focused label")
            f.errorText = "Taken"
            colorIs(box.color, AppInputStyle.fill(c, undefined, true, true, true, true), "focused error")
            colorIs(label.color, c.errorText, "label with an error")
            f.enabled = false
            verify(!f.hovered, "a disabled field shows no hover")
            colorIs(box.color, c.surfaceDisabledBg, "disabled")
            f.fillColor = c.cardNested
            colorIs(box.color, AppInputStyle.fill(c, c.cardNested, false, false, false, false), "disabled custom fill")
            mouseMove(elsewhere)
        }

        function test_mobile_field_never_shows_hover() {
            const f = createTemporaryObject(field, scene, {mobile: true})
            const box = part(f, "textFieldBox")
            mouseMove(box, 30, 10)
            wait(0)
            verify(!f.hovered)
            colorIs(box.color, Theme.colors.inputBg, "no hover fill")
            mouseMove(elsewhere)
        }

        function test_error_slot_appears_with_the_first_error_and_stays() {
            const f = createTemporaryObject(field, scene, {errorText: ""})
            const area = part(f, "textFieldErrorArea")
            verify(!area.visible, "an empty error is no error")
            colorIs(part(f, "textFieldBox").color, Theme.colors.inputBg, "no tint")
            f.errorText = "Too short"
            verify(area.visible)
            tryVerify(() => findChild(area, "textFieldErrorText") !== null)
            compare(findChild(area, "textFieldErrorText").text, "Too short")
            tryVerify(() => area.height > 6)
            f.errorText = ""
            verify(area.visible, "the slot stays once an error was shown")
            tryCompare(area, "height", 0)
            compare(findChild(area, "textFieldErrorText"), null)
        }

        function test_clear_button_follows_the_text_and_clears_once() {
            const f = createTemporaryObject(field, scene, {showClearButton: true})
            const cleared = () => findChild(f, "textFieldClearButton")
            compare(cleared(), null, "empty: no clear button")
            mouseClick(part(f, "textFieldBox"), 20, 10)
            typeText("ab")
            tryVerify(() => cleared() !== null && cleared().visible)
            f.edits = []
            mouseClick(cleared())
            compare(f.text, "")
            compare(f.edits, [""], "edited once with the empty text")
            verify(f.focused, "the focus stays in the field")
            tryCompare(f, "edits", [""])
            tryVerify(() => cleared() === null)
            f.text = "set by the caller"
            tryVerify(() => cleared() !== null)
            compare(part(f, "textFieldClearButton").label, L10n.t.clear)
        }

        function test_clear_button_is_never_offered_where_it_does_not_belong() {
            const cases = [{maxLines: 3}, {enabled: false}, {suffix: suffixIcon}]
            for (const props of cases) {
                const f = createTemporaryObject(field, scene, Object.assign({showClearButton: true, text: "abc"}, props))
                wait(0)
                compare(findChild(f, "textFieldClearButton"), null, JSON.stringify(Object.keys(props)))
            }
            const own = createTemporaryObject(field, scene, {showClearButton: true, text: "abc", suffix: suffixIcon})
            verify(findChild(own, "ownSuffix") !== null, "the caller's suffix shows in its place")
        }

        function test_enter_submits_and_multi_line_takes_newlines() {
            const f = createTemporaryObject(field, scene, {text: "hello"})
            f.forceInputFocus()
            keyClick(Qt.Key_Return)
            compare(f.submits, ["hello"])
            const m = createTemporaryObject(field, scene, {y: 200, maxLines: 4, maxLength: 8})
            m.forceInputFocus()
            typeText("ab")
            keyClick(Qt.Key_Return)
            typeText("cdefghij")
            compare(m.text, "ab\ncdefg", "multi-line keeps the limit too")
            compare(m.submits, [])
        }

        function test_caller_texts_show_literally() {
            const f = createTemporaryObject(field, scene, {label: scene.markup, hintText: scene.markup, errorText: scene.markup})
            const texts = [part(f, "inputLabelText"), part(f, "textFieldHint")]
            tryVerify(() => findChild(f, "textFieldErrorText") !== null)
            texts.push(findChild(f, "textFieldErrorText"))
            for (const t of texts) {
                compare(t.text, scene.markup)
                compare(t.textFormat, Text.PlainText)
            }
        }

        function test_input_surface_watches_the_focus_inside() {
            const s = createTemporaryObject(surface, scene, {mobile: false})
            const box = part(s, "inputSurfaceBox")
            colorIs(box.color, Theme.colors.inputBg, "rest")
            mouseClick(s.inner, 5, 5)
            verify(s.inner.activeFocus)
            verify(s.focused)
            colorIs(box.color, Theme.colors.inputFocusOn(Theme.colors.inputBg), "focused inside")
            s.hasError = true
            colorIs(box.color, AppInputStyle.fill(Theme.colors, undefined, true, true, true, true), "error")
            elsewhere.forceActiveFocus()
            verify(!s.focused)
            s.enabled = false
            colorIs(box.color, Theme.colors.surfaceDisabledBg, "disabled")
        }
    }
}
