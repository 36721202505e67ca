import QtQuick
import QtTest
import Korvel

// A phone-sized window: confirmations open as sheets.
Item {
    id: top
    width: 390
    height: 844

    property var results: []
    function remember(result, dismissed) { results.push({ result: result, dismissed: dismissed }) }

    Component {
        id: tallContent
        Column {
            objectName: "tallContent"
            Repeater {
                model: 40
                Rectangle { width: 100; height: 40; color: "transparent" }
            }
        }
    }

    TestCase {
        name: "DialogsMobile"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            top.results = []
        }

        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000)
            TestHooks.setReduceMotion(false)
        }

        function openedRoute(id) {
            verify(id > 0, "nothing opened")
            const route = AppOverlays.overlay(top, id)
            tryCompare(route, "opened", true)
            return route
        }

        function child(route, name) {
            const found = findChild(route.contentItem, name)
            verify(found !== null, "no " + name)
            return found
        }

        function test_confirm_opens_as_a_sheet_without_initial_focus() {
            const route = openedRoute(AppDialog.confirm(top, "Sign out?", "You will need to sign in again.", "Sign out",
                                                        {}, top.remember))
            const panel = child(route, "sheetPanel")
            compare(panel.width, top.width)
            compare(panel.y + panel.height, top.height)
            const confirm = child(route, "confirmButton")
            const cancel = child(route, "cancelButton")
            // Full-width buttons, confirm above cancel, neither focused: Enter does nothing.
            verify(confirm.y < cancel.y)
            compare(confirm.width, cancel.width)
            verify(confirm.height >= 44)
            verify(cancel.height >= 42)
            verify(!confirm.activeFocus && !cancel.activeFocus)
            keyClick(Qt.Key_Return)
            compare(top.results.length, 0)
            keyClick(Qt.Key_Tab)
            verify(confirm.activeFocus, "Tab reaches confirm first")
            keyClick(Qt.Key_Tab)
            verify(cancel.activeFocus)
            mouseClick(confirm)
            compare(top.results.length, 1)
            compare(top.results[0].result, true)
        }

        function test_sheet_height_is_capped_to_its_fraction() {
            const route = openedRoute(AppBottomSheet.show(top, tallContent, { maxHeightFraction: 0.5 }, top.remember))
            const panel = child(route, "sheetPanel")
            compare(panel.height, 422)
            const content = child(route, "tallContent")
            compare(content.height, 422 - 20)
            keyClick(Qt.Key_Escape)
            compare(top.results.length, 1)
            compare(top.results[0].dismissed, true)
        }

        function test_custom_dialog_fills_the_narrow_window_inside_its_insets() {
            const route = openedRoute(AppDialog.showCustom(top, tallContent, {}, top.remember))
            const card = findChild(route.contentItem, "dialogCard")
            compare(card.width, 390 - 24)
            compare(card.x, 12)
            compare(card.height, 844 - 24)
        }
    }
}
