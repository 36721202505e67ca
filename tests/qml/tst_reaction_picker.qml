import QtQuick
import QtTest
import Korvel

// The reaction picker anchored to a button: where the card opens, one choice applied once, and
// a dismissal that chooses nothing.
Item {
    id: top
    width: 1280
    height: 800

    property var results: []
    property var chosen: []

    Rectangle { id: button; x: 1180; y: 740; width: 32; height: 32 }
    Item { id: hidden; x: 10; y: 10; width: 0; height: 0 }

    function open() {
        return ReactionEmojiPicker.show(button, { onEmojiSelected: text => top.chosen.push(text) },
                                        (result, dismissed) => top.results.push({ result: result, dismissed: dismissed }))
    }

    TestCase {
        name: "ReactionEmojiPicker"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            top.results = []
            top.chosen = []
        }
        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(() => AppOverlays.openCount(top) === 0, 2000, "overlays left open")
            TestHooks.setReduceMotion(false)
        }
        function openedRoute(id) {
            verify(id > 0, "nothing opened")
            const route = AppOverlays.overlay(top, id)
            verify(route !== null)
            tryCompare(route, "opened", true)
            return route
        }

        function test_card_opens_above_the_button_and_a_choice_is_applied_once() {
            const route = openedRoute(top.open())
            const card = findChild(route.contentItem, "pickerCard")
            verify(card !== null)
            // 352 × 400 above the button, right edges aligned.
            compare(Qt.rect(card.x, card.y, card.width, card.height), Qt.rect(860, 332, 352, 400))
            const picker = findChild(card, "emojiSearch")
            picker.forceInputFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Return) // a second pick while it closes changes nothing
            tryCompare(top.results, "length", 1)
            compare(top.chosen.length, 1)
            compare(top.results[0].dismissed, false)
            compare(top.results[0].result, top.chosen[0])
            verify(top.chosen[0] !== "")
        }

        function test_a_click_outside_chooses_nothing() {
            openedRoute(top.open())
            mouseClick(top, 100, 100)
            tryCompare(top.results, "length", 1)
            compare(top.results[0].dismissed, true)
            compare(top.chosen.length, 0)
        }

        function test_an_anchor_without_a_box_shows_nothing() {
            const id = ReactionEmojiPicker.show(hidden, {}, (result, dismissed) => top.results.push({ dismissed: dismissed }))
            compare(id, 0)
            compare(top.results.length, 1)
            compare(top.results[0].dismissed, true)
            compare(AppOverlays.openCount(top), 0)
        }
    }
}
