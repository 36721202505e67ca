import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: detachedItem
        Item {}
    }

    TestCase {
        name: "Toasts"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
        }
        function cleanup() {
            const view = hostView()
            if (view && view.host)
                view.host.close()
            TestHooks.setReduceMotion(false)
        }

        function hostView() {
            return findChild(scene.Window.contentItem, "appToastHost")
        }
        function part(name) {
            const found = findChild(hostView().contentItem, name)
            verify(found, name)
            return found
        }

        function test_new_toast_replaces_the_shown_one() {
            AppToast.info(scene, "First")
            const view = hostView()
            verify(view)
            verify(view.visible)
            compare(part("toastMessage").text, "First")
            AppToast.error(scene, "Second")
            compare(hostView(), view, "one host per window")
            compare(part("toastMessage").text, "Second")
            compare(view.host.kind, AppToast.Error)
            verify(view.visible)
        }

        function test_replacement_skips_the_exit_and_replays_the_entrance() {
            TestHooks.setReduceMotion(false)
            AppToast.info(scene, "First")
            const view = hostView()
            tryCompare(view, "progress", 1)
            AppToast.success(scene, "Second")
            verify(view.progress < 0.5, "the first one is gone at once")
            compare(part("toastMessage").text, "Second")
            tryCompare(view, "progress", 1)
        }

        function test_close_button_hides() {
            AppToast.warning(scene, "Careful")
            const view = hostView()
            mouseClick(part("toastClose"))
            tryCompare(view, "visible", false)
            verify(!view.host.shown)
        }

        function test_action_hides_then_runs() {
            let shownWhenRun = null
            AppToast.show(scene, "Message deleted", AppToast.Success, {
                actionLabel: "Undo",
                onAction: function () { shownWhenRun = hostView().host.shown }
            })
            const action = part("toastAction")
            verify(action.visible)
            mouseClick(action)
            compare(shownWhenRun, false)
            tryCompare(hostView(), "visible", false)
        }

        function test_action_needs_both_label_and_callback() {
            AppToast.show(scene, "No callback", AppToast.Info, {actionLabel: "Undo"})
            verify(!part("toastAction").visible)
            AppToast.show(scene, "No label", AppToast.Info, {onAction: function () {}})
            verify(!part("toastAction").visible)
        }

        function test_caller_texts_show_literally() {
            const markup = "<b>bold</b> <img src=\"file:///etc/passwd\">"
            AppToast.show(scene, markup, AppToast.Error, {actionLabel: markup, onAction: function () {}})
            for (const name of ["toastMessage", "toastActionLabel"]) {
                compare(part(name).text, markup, name)
                compare(part(name).textFormat, Text.PlainText, name)
            }
            compare(part("toastMessage").maximumLineCount, 3)
        }

        function test_card_is_centred_and_width_limited() {
            AppToast.info(scene, "A message long enough to need the card's full width on a desktop window, "
                          + "and then some more words so it wraps to a second line")
            const view = hostView()
            tryCompare(view, "width", 440)
            compare(view.x, (scene.Window.width - 440) / 2)
            compare(view.y + view.height, scene.Window.height - 12)
        }

        function test_no_window_no_toast() {
            const before = hostView() ? hostView().host.serial : -1
            const item = detachedItem.createObject(null)
            AppToast.error(item, "Nowhere")
            AppToast.error(null, "Nowhere")
            item.destroy()
            compare(hostView() ? hostView().host.serial : -1, before)
        }
    }
}
