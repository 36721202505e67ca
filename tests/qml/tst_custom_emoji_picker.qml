import QtQuick
import QtTest
import Korvel

Item {
    id: top
    // A desktop-sized window: the preview bar and hover belong to pointer layouts.
    width: 1280
    height: 800

    CustomEmojiPicker { id: picker; width: 440; height: 520 }
    SignalSpy { id: picked; target: picker; signalName: "emojiSelected" }

    TestCase {
        name: "CustomEmojiPicker"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function search() { return findNamed(picker, "emojiSearch") }
        function grid() { return findNamed(picker, "pickerGrid") }
        function highlightedSlots() {
            const slots = grid().contentItem.children
            const on = []
            for (let i = 0; i < slots.length; ++i)
                if (slots[i].keyboardHighlighted)
                    on.push(slots[i].index)
            return on
        }

        function init() {
            picked.clear()
            picker.controller.emojiSearchText = ""
            picker.controller.unwindSearch()
            search().forceInputFocus()
            tryVerify(() => search().focused)
        }

        function test_arrows_move_one_highlight_and_enter_picks() {
            verify(picker.controller.emojiItems.count > 9, "the recent list starts with the default emoji")
            keyClick(Qt.Key_Down)
            tryVerify(() => grid().activeFocus)
            compare(findNamed(picker, "emojiGrid").selection.selectedIndex, 0)
            compare(highlightedSlots(), [0])
            compare(findNamed(picker, "previewShortcode").text, picker.controller.emojiItems.get(0).shortcode)

            keyClick(Qt.Key_Right)
            compare(highlightedSlots(), [1])
            keyClick(Qt.Key_Down)
            const columns = findNamed(picker, "emojiGrid").selection.columns
            compare(highlightedSlots(), [1 + columns])

            // The pick moves to the front of the recent list, so read it first.
            const expected = picker.controller.emojiItems.get(1 + columns).emoji
            keyClick(Qt.Key_Return)
            compare(picked.count, 1)
            compare(picked.signalArguments[0][0], expected)
        }

        function test_arrow_up_on_the_first_row_returns_to_the_search_field() {
            keyClick(Qt.Key_Down)
            tryVerify(() => grid().activeFocus)
            keyClick(Qt.Key_Up)
            tryVerify(() => search().focused)
            compare(highlightedSlots(), [])
            verify(findNamed(picker, "previewHint").visible)
        }

        function test_escape_returns_to_recent_then_lets_go() {
            verify(picker.controller.selectEmojiCategory(3))
            keyClick(Qt.Key_Down)
            tryVerify(() => grid().activeFocus)
            keyClick(Qt.Key_Escape)
            compare(picker.controller.selectedEmojiCategoryId, "recent")
            keyClick(Qt.Key_Escape)
            compare(picker.controller.selectedEmojiCategoryId, "recent")
        }

        function test_typing_shows_results_and_escape_clears_the_field() {
            keyClick("h")
            keyClick("e")
            keyClick("a")
            keyClick("r")
            keyClick("t")
            tryCompare(picker.controller, "appliedEmojiQuery", "heart")
            verify(findNamed(picker, "emojiResultsLine").visible)
            verify(!findNamed(picker, "emojiCategories").visible)
            keyClick(Qt.Key_Escape)
            compare(picker.controller.emojiSearchText, "")
            compare(picker.controller.appliedEmojiQuery, "")
            verify(findNamed(picker, "emojiCategories").visible)
        }

        function test_hover_previews_the_cell_under_the_pointer() {
            tryVerify(() => grid().itemAtIndex(2) !== null)
            const slot = grid().itemAtIndex(2)
            mouseMove(slot, 1, 1)
            mouseMove(slot, slot.width / 2, slot.height / 2)
            tryVerify(() => picker.controller.hoveredEmoji.key === picker.controller.emojiItems.get(2).key)
            compare(findNamed(picker, "previewShortcode").text, picker.controller.emojiItems.get(2).shortcode)
            mouseMove(top, 1, 1)
        }
    }
}
