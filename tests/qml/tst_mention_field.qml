import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 600
    height: 200

    Component {
        id: inputComponent
        MessageInput {
            width: 560
            property var sent: []
            sendAction: function(text) { sent.push(text); return true }
        }
    }

    TestCase {
        name: "MentionField"
        when: windowShown

        function make() {
            const input = createTemporaryObject(inputComponent, top)
            const field = findChild(input, "messageInputField")
            field.forceActiveFocus()
            return { input: input, field: field, controller: findChild(input, "mentionController") }
        }
        // The controller reads the field once its key event has settled.
        function settle() { wait(0) }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_typed_mentions_are_highlighted_where_they_may_stand() {
            const f = make()
            typeText("(@everyone")
            tryVerify(function() { return f.controller.mentionRuns.length === 1 })
            compare(f.controller.mentionRuns[0].start, 1)
            compare(f.controller.mentionRuns[0].end, 10)
            f.input.setQuietly("")
            typeText("x@everyone")
            settle()
            compare(f.field.text, "x@everyone")
            compare(f.controller.mentionRuns.length, 0)
        }

        function test_backspace_at_a_tags_end_removes_the_whole_tag() {
            const f = make()
            f.input.setQuietly("a <:party:5> b")
            f.field.cursorPosition = 12
            settle()
            verify(findChild(f.input, "fieldEmoji_2") !== null, "the tag is drawn as a picture")
            keyClick(Qt.Key_Backspace)
            tryCompare(f.field, "text", "a  b")
            compare(f.field.cursorPosition, 2)
        }

        function test_arrows_and_clicks_never_leave_the_caret_inside_a_tag() {
            const f = make()
            f.input.setQuietly("a <:party:5> b")
            f.field.cursorPosition = 2
            settle()
            keyClick(Qt.Key_Right)
            tryCompare(f.field, "cursorPosition", 12)
            keyClick(Qt.Key_Left)
            tryCompare(f.field, "cursorPosition", 2)
            f.field.cursorPosition = 4
            tryCompare(f.field, "cursorPosition", 2)
        }

        function test_a_caret_put_inside_a_tag_types_beside_it_and_enter_sends_trimmed_text() {
            const f = make()
            f.input.setQuietly("hi <:party:5>")
            f.field.cursorPosition = 6
            tryCompare(f.field, "cursorPosition", 3)
            keyClick(Qt.Key_X)
            tryCompare(f.field, "text", "hi x<:party:5>")
            f.field.cursorPosition = f.field.length
            typeText("  ")
            keyClick(Qt.Key_Return)
            compare(f.input.sent, ["hi x<:party:5>"])
            compare(f.field.text, "")
        }

        function test_a_read_only_composer_takes_no_typing_and_sends_nothing() {
            const f = make()
            f.input.targetName = "general"
            f.input.readOnlyNotice = "Cannot send messages to a blocked user"
            f.input.readOnly = true
            typeText("hi")
            keyClick(Qt.Key_Return)
            compare(f.field.text, "")
            // Text put in from outside (a draft) stays and is not sent either.
            f.input.setQuietly("draft")
            f.input.send()
            compare(f.input.sent, [])
            compare(f.field.text, "draft")
            compare(f.field.placeholderText, "Cannot send messages to a blocked user")
            verify(!findChild(f.input, "sendButton").visible)
            f.input.readOnly = false
            f.input.send()
            compare(f.input.sent, ["draft"])
        }
    }
}
