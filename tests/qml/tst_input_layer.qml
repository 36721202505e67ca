import QtQuick
import QtQuick.Controls
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    property var pasted: null

    Column {
        TextField { id: source; objectName: "source"; width: 300; text: "pasted\r\ntext" }
        TextField { id: plain; width: 300; text: "0123456789" }
        TextField { id: locked; width: 300; text: "locked"; readOnly: true }
        AppRichPasteScope {
            id: composerScope
            width: 300
            height: 40
            onPasteFiles: function(files, isTemp) { scene.pasted = {files: files, isTemp: isTemp} }
            TextField { id: composer; width: 300; text: "draft" }
        }
    }

    TestCase {
        name: "InputLayer"
        when: windowShown

        function init() {
            TestHooks.installInputLayer(true)
            TestHooks.setClipboardFiles([])
            scene.pasted = null
            source.selectAll()
            source.copy()
        }
        function cleanup() {
            TestHooks.setClipboardFiles([])
            TestHooks.installInputLayer(false)
        }

        function test_ctrl_v_replaces_a_backwards_selection_and_leaves_the_caret_after_it() {
            plain.forceActiveFocus()
            plain.select(6, 2)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryCompare(plain, "text", "01pasted\ntext6789")
            compare(plain.cursorPosition, 2 + "pasted\ntext".length)
            // Shift+Insert pastes as well.
            plain.text = "ab"
            plain.cursorPosition = 1
            keyClick(Qt.Key_Insert, Qt.ShiftModifier)
            tryCompare(plain, "text", "apasted\ntextb")
        }

        function test_a_read_only_field_takes_no_paste() {
            locked.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            wait(0)
            compare(locked.text, "locked")
        }

        function test_files_on_the_clipboard_go_to_the_composer_not_into_its_text() {
            TestHooks.setClipboardFiles(["/home/u/report.pdf"])
            composer.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryVerify(function() { return scene.pasted !== null })
            compare(scene.pasted.files, ["/home/u/report.pdf"])
            compare(scene.pasted.isTemp, false)
            compare(composer.text, "draft")
        }

        function test_a_disabled_scope_makes_its_field_take_only_text() {
            composerScope.acceptsPaste = false
            TestHooks.setClipboardFiles(["/home/u/report.pdf"])
            composer.forceActiveFocus()
            composer.cursorPosition = composer.text.length
            keyClick(Qt.Key_V, Qt.ControlModifier)
            tryCompare(composer, "text", "draftpasted\ntext")
            compare(scene.pasted, null)
            composerScope.acceptsPaste = true
            composer.text = "draft"
        }

        function test_a_host_paste_without_a_focused_field_reaches_the_open_composer() {
            TestHooks.setClipboardFiles(["/tmp/shot.png"])
            scene.forceActiveFocus()
            TestHooks.sendTextCommand("paste")
            tryVerify(function() { return scene.pasted !== null })
            compare(scene.pasted.files, ["/tmp/shot.png"])
        }

        function test_host_text_commands_edit_the_focused_field() {
            plain.text = "hello"
            plain.forceActiveFocus()
            TestHooks.sendTextCommand("selectAll")
            compare(plain.selectedText, "hello")
            TestHooks.sendTextCommand("cut")
            compare(plain.text, "")
            TestHooks.sendTextCommand("undo")
            compare(plain.text, "hello")
            TestHooks.sendTextCommand("bogus")
            compare(plain.text, "hello")
        }
    }
}
