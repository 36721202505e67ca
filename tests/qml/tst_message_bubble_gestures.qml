import QtQuick
import QtTest
import Korvel

// The message's edit keys and its leftward drag to reply, with real key and pointer events.
Item {
    id: scene
    width: 640
    height: 480

    property var calls: []
    function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
    function named(name) { return calls.filter(c => c.name === name) }

    Component {
        id: editorComponent
        EditingBubble {
            width: scene.width
            initialText: "hello"
            groupHeadFlag: true
            authorName: "me"
            saveAction: function(text) { scene.record("save", [text]) }
            cancelAction: function() { scene.record("cancel", []) }
        }
    }
    Component {
        id: swipeComponent
        Rectangle {
            width: scene.width
            height: 80
            color: "white"
            SwipeToReplyWrapper {
                anchors.fill: parent
                replyAction: function() { scene.record("reply", []) }
            }
        }
    }

    Component {
        id: callBubbleComponent
        MessageBubble {
            width: scene.width
            message: TestHooks.messageRecord({ id: "77", userId: "1200000000000000005", authorName: "jasur",
                                               content: "[call:voice|missed|0]", createdAt: "2026-06-01T10:00:00Z" })
            messageId: "77"
            content: "[call:voice|missed|0]"
            callPartnerId: "1200000000000000005"
            callBackAction: function(partnerId, isVideo) { scene.record("callBack", [partnerId, isVideo]) }
        }
    }

    TestCase {
        name: "MessageBubbleGestures"
        when: windowShown

        function init() {
            L10n.language = "en"
            scene.calls = []
            TestHooks.setReduceMotion(true)
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
        }

        // A call record is a card of its own width; its call back calls the partner, by voice.
        function test_a_call_record_is_a_card_that_calls_back() {
            const bubble = createTemporaryObject(callBubbleComponent, scene)
            compare(bubble.controller.bodyKind, "call")
            const card = findChild(bubble, "bubbleCallRecord")
            verify(card !== null)
            verify(card.width < bubble.width, card.width + " " + bubble.width)
            const chip = findChild(card, "callBackChip")
            verify(chip.visible)
            mouseClick(chip)
            compare(scene.named("callBack").length, 1)
            compare(scene.named("callBack")[0].args, ["1200000000000000005", false])
        }

        function test_editor_keys() {
            const editor = createTemporaryObject(editorComponent, scene)
            const field = findChild(editor, "editingText")
            tryVerify(() => field.activeFocus)
            // Modified Enter keeps the text in the field: Shift breaks the line, the others save nothing.
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(field.text, "hello\n")
            for (const modifier of [Qt.ControlModifier, Qt.AltModifier, Qt.MetaModifier])
                keyClick(Qt.Key_Return, modifier)
            compare(scene.named("save").length, 0)
            field.text = "hello"
            field.cursorPosition = field.length
            keyClick("!")
            keyClick(Qt.Key_Enter)
            compare(scene.named("save").length, 1)
            compare(scene.named("save")[0].args, ["hello!"])
            keyClick(Qt.Key_Escape)
            compare(scene.named("cancel").length, 1)
            compare(findChild(editor, "editingHint") !== null, true)
        }

        function test_editor_on_a_phone_saves_only_with_its_button() {
            const editor = createTemporaryObject(editorComponent, scene, { mobile: true })
            const field = findChild(editor, "editingText")
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_Return)
            compare(scene.named("save").length, 0)
            compare(field.text, "hello\n")
            mouseClick(findChild(editor, "editSaveButton"))
            compare(scene.named("save")[0].args, ["hello\n"])
        }

        function test_a_leftward_drag_past_the_trigger_replies_once() {
            const row = createTemporaryObject(swipeComponent, scene)
            const swipe = findChild(row, "swipeToReply")
            // A rightward drag is never claimed.
            mousePress(row, 300, 40)
            for (let x = 310; x <= 380; x += 10)
                mouseMove(row, x, 40, -1, Qt.LeftButton)
            mouseRelease(row, 380, 40)
            compare(swipe.offset, 0)
            compare(scene.named("reply").length, 0)
            // Short of the trigger point: back without a reply.
            mousePress(row, 300, 40)
            for (let x = 290; x >= 260; x -= 10)
                mouseMove(row, x, 40, -1, Qt.LeftButton)
            verify(swipe.offset > 0)
            mouseRelease(row, 260, 40)
            compare(scene.named("reply").length, 0)
            tryCompare(swipe, "offset", 0)
            // Past it: the message stops at 76 and the release replies.
            mousePress(row, 300, 40)
            for (let x = 290; x >= 60; x -= 10)
                mouseMove(row, x, 40, -1, Qt.LeftButton)
            compare(swipe.offset, 76)
            verify(findChild(row, "swipeReplyIcon").visible)
            mouseRelease(row, 60, 40)
            compare(scene.named("reply").length, 1)
            tryCompare(swipe, "offset", 0)
        }
    }
}
