import QtQuick
import QtTest
import Korvel

// Dialogs and sheets in a desktop-sized window: opening, results, dismissal, keyboard and focus.
Item {
    id: top
    width: 1280
    height: 800

    property var results: []
    function remember(result, dismissed) { results.push({ result: result, dismissed: dismissed }) }

    Component {
        id: plainItem
        Item {}
    }

    // Something that had the keyboard focus before a dialog opened.
    FocusScope {
        id: editor
        width: 10
        height: 10
        activeFocusOnTab: true
    }

    // A custom dialog's content: grows on demand, closes itself with a value.
    Component {
        id: growingContent
        Column {
            id: body
            property int rows: 1
            objectName: "growingContent"
            padding: 20
            Repeater {
                model: body.rows
                Rectangle { width: 200; height: 40; color: "transparent" }
            }
            AppModalButton {
                objectName: "choose"
                text: "Choose"
                filled: true
                onClicked: ModalRoute.close(body, "picked")
            }
        }
    }

    // A form that refuses to be dismissed while it holds unsaved input.
    Component {
        id: guardedForm
        AppModalScaffold {
            id: scaffold
            isSheet: false
            header: AppModalHeader { title: "Edit"; isSheet: false }
            footer: AppModalFooter {
                isSheet: false
                primaryLabel: "Save"
                primaryAction: function() { ModalRoute.close(scaffold, "saved") }
            }
            Text { text: "Body"; textFormat: Text.PlainText; color: Theme.colors.textPrimary }
        }
    }

    TestCase {
        id: test
        name: "Dialogs"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            top.results = []
        }

        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000, "overlays left open")
            TestHooks.setReduceMotion(false)
        }

        // The route object of an overlay, fully open.
        function openedRoute(id) {
            verify(id > 0, "nothing opened")
            const route = AppOverlays.overlay(top, id)
            verify(route !== null)
            tryCompare(route, "opened", true)
            return route
        }

        function child(route, name) {
            const found = findChild(route.contentItem, name)
            verify(found !== null, "no " + name)
            return found
        }

        function test_harmless_confirm_focuses_confirm_and_enter_answers_true() {
            const id = AppDialog.confirm(top, "Leave the group?", "You can join again later.", "Leave", {}, top.remember)
            const route = openedRoute(id)
            const confirm = child(route, "confirmButton")
            verify(confirm.activeFocus)
            // A centred card, as wide as its content needs and at least 280.
            const card = child(route, "dialogCard")
            verify(card.width >= 280 && card.width <= 420, "card width " + card.width)
            compare(Math.round(card.x + card.width / 2), 640)
            keyClick(Qt.Key_Return)
            compare(top.results.length, 1)
            compare(top.results[0].result, true)
            compare(top.results[0].dismissed, false)
        }

        function test_destructive_confirm_ignores_enter_and_tabs_cancel_then_confirm() {
            const id = AppDialog.confirm(top, "Delete channel?", "This cannot be undone.", "Delete",
                                         { isDestructive: true, cancelLabel: "Keep" }, top.remember)
            const route = openedRoute(id)
            const confirm = child(route, "confirmButton")
            const cancel = child(route, "cancelButton")
            verify(!confirm.activeFocus)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(top.results.length, 0)
            verify(route.visible)
            keyClick(Qt.Key_Tab)
            verify(cancel.activeFocus, "first Tab reaches cancel")
            keyClick(Qt.Key_Tab)
            verify(confirm.activeFocus, "second Tab reaches confirm")
            verify(Qt.colorEqual(confirm.fillColor, Theme.colors.error))
            mouseClick(confirm)
            compare(top.results.length, 1)
            compare(top.results[0].result, true)
        }

        function test_focus_returns_after_the_dialog_closes() {
            editor.forceActiveFocus()
            verify(editor.activeFocus)
            const route = openedRoute(AppDialog.confirm(top, "Sure?", "", "Yes", {}, top.remember))
            verify(!editor.activeFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 })
            verify(editor.activeFocus)
        }

        function test_cancel_answers_false() {
            const route = openedRoute(AppDialog.confirm(top, "Sure?", "", "Yes", {}, top.remember))
            mouseClick(child(route, "cancelButton"))
            compare(top.results.length, 1)
            compare(top.results[0].result, false)
            compare(top.results[0].dismissed, false)
        }

        function test_escape_back_and_barrier_dismiss_without_a_result() {
            keyClick(Qt.Key_Escape) // nothing open: harmless
            let route = openedRoute(AppDialog.confirm(top, "One", "", "Yes", {}, top.remember))
            keyClick(Qt.Key_Escape)
            compare(top.results.length, 1)
            compare(top.results[0].result, undefined)
            compare(top.results[0].dismissed, true)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 })

            route = openedRoute(AppDialog.confirm(top, "Two", "", "Yes", {}, top.remember))
            keyClick(Qt.Key_Back)
            compare(top.results.length, 2)
            compare(top.results[1].dismissed, true)

            route = openedRoute(AppDialog.confirm(top, "Three", "", "Yes", {}, top.remember))
            mouseClick(top, 10, 10) // the barrier
            compare(top.results.length, 3)
            compare(top.results[2].dismissed, true)
        }

        function test_custom_dialog_card_size_result_and_barrier_rule() {
            const id = AppDialog.showCustom(top, growingContent, { barrierDismissible: false, maxHeight: 300 }, top.remember)
            const route = openedRoute(id)
            const card = child(route, "dialogCard")
            compare(card.width, 480)
            // Not dismissible: neither the barrier nor Escape sends it away.
            mouseClick(top, 10, 10)
            keyClick(Qt.Key_Escape)
            compare(top.results.length, 0)
            verify(route.visible)
            // The content grows; the card follows up to its cap and the content is cut to it.
            const content = child(route, "growingContent")
            const before = card.height
            content.rows = 3
            tryCompare(card, "height", before + 80)
            content.rows = 20
            tryCompare(card, "height", 300)
            content.rows = 1
            tryCompare(card, "height", before)
            mouseClick(child(route, "choose"))
            compare(top.results.length, 1)
            compare(top.results[0].result, "picked")
        }

        function test_size_shell_grows_then_shrinks_with_motion() {
            TestHooks.setReduceMotion(false)
            const route = openedRoute(AppDialog.showCustom(top, growingContent, {}, top.remember))
            const card = child(route, "dialogCard")
            const content = child(route, "growingContent")
            const start = card.height
            content.rows = 4
            verify(card.height < start + 120, "the card does not jump")
            tryCompare(card, "height", start + 120, 2000)
            content.rows = 1
            tryCompare(card, "height", start, 2000)
        }

        function test_caller_texts_show_literally() {
            const markup = "<b>bold</b> <img src=\"file:///etc/passwd\">"
            const route = openedRoute(AppDialog.confirm(top, markup, markup, markup, { cancelLabel: markup }, top.remember))
            for (const name of ["confirmTitle", "confirmMessage"]) {
                const text = child(route, name)
                compare(text.text, markup)
                compare(text.textFormat, Text.PlainText)
            }
            compare(child(route, "confirmButton").text, markup)
            compare(child(route, "cancelButton").text, markup)
        }

        function test_gone_context_resolves_dismissed_and_dead_caller_is_dropped() {
            // An item outside any window: nothing opens, the answer is "dismissed".
            const loose = createTemporaryObject(plainItem, null)
            compare(AppDialog.confirm(loose, "Gone", "", "Yes", {}, top.remember), 0)
            compare(top.results.length, 1)
            compare(top.results[0].dismissed, true)
            compare(AppOverlays.openCount(top), 0)

            // The caller goes while its dialog is open: the answer is dropped.
            const caller = createTemporaryObject(plainItem, top)
            const route = openedRoute(AppDialog.confirm(caller, "Caller", "", "Yes", {}, top.remember))
            caller.destroy()
            wait(0)
            mouseClick(child(route, "confirmButton"))
            compare(top.results.length, 1)
        }

        function test_close_button_honours_the_guard() {
            const route = openedRoute(AppDialog.showCustom(top, guardedForm, {}, top.remember))
            let allow = false
            route.closeGuard = function() { return allow }
            const close = child(route, "headerCloseButton")
            mouseClick(close)
            compare(top.results.length, 0)
            verify(route.visible)
            keyClick(Qt.Key_Escape)
            compare(top.results.length, 0)
            allow = true
            mouseClick(close)
            compare(top.results.length, 1)
            compare(top.results[0].dismissed, true)
        }

        function test_footer_primary_closes_with_its_value() {
            const route = openedRoute(AppDialog.showCustom(top, guardedForm, {}, top.remember))
            mouseClick(child(route, "footerPrimary"))
            compare(top.results.length, 1)
            compare(top.results[0].result, "saved")
            // The secondary without its own action dismisses.
            const again = openedRoute(AppDialog.showCustom(top, guardedForm, {}, top.remember))
            mouseClick(child(again, "footerSecondary"))
            compare(top.results.length, 2)
            compare(top.results[1].dismissed, true)
        }

        function test_sheet_handle_drag_and_dismissal_rules() {
            const id = AppBottomSheet.show(top, growingContent, {}, top.remember)
            const route = openedRoute(id)
            const panel = child(route, "sheetPanel")
            verify(child(route, "sheetHandle").visible)
            compare(panel.y + panel.height, top.height)
            // Centred and no wider than 640 on a wide window.
            compare(panel.width, 640)
            compare(panel.x, 320)
            verify(panel.height <= top.height * 0.88)
            // Past half its height a drag sends the sheet away.
            mouseDrag(panel, panel.width / 2, 10, 0, panel.height * 0.7)
            compare(top.results.length, 1)
            compare(top.results[0].dismissed, true)

            // Without dragging there is no handle and a drag does nothing; not dismissible
            // keeps the barrier and Escape inert.
            const fixed = openedRoute(AppBottomSheet.show(top, growingContent,
                                                          { enableDrag: false, isDismissible: false }, top.remember))
            const fixedPanel = child(fixed, "sheetPanel")
            verify(!child(fixed, "sheetHandle").visible)
            mouseDrag(fixedPanel, fixedPanel.width / 2, 10, 0, fixedPanel.height * 0.7)
            mouseClick(top, 10, 10)
            keyClick(Qt.Key_Escape)
            compare(top.results.length, 1)
            mouseClick(child(fixed, "choose"))
            compare(top.results.length, 2)
            compare(top.results[1].result, "picked")
        }

        function test_motion_runs_unless_reduced() {
            TestHooks.setReduceMotion(false)
            const route = AppOverlays.overlay(top, AppDialog.confirm(top, "Animated", "", "Yes", {}, top.remember))
            verify(!route.opened, "the entrance takes time")
            tryCompare(route, "opened", true, 2000)
            TestHooks.setReduceMotion(true)
            const instant = AppOverlays.overlay(top, AppDialog.confirm(top, "Instant", "", "Yes", {}, top.remember))
            tryCompare(instant, "opened", true, 100)
        }
    }
}
