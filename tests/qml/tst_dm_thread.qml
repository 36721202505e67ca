import QtQuick
import QtTest
import Korvel

// The open direct conversation over a real direct-message store: the empty DM home without a
// conversation, the list that attaches itself, the composer sending through the controller's
// conversation path, the jump pill and the way back.
Item {
    id: scene
    width: 720
    height: 560

    QtObject {
        id: ctl
        property var dmProvider: null
        property var authProvider: null
        property string selectedDmId: ""
        property bool isDmAwayFromBottom: false
        property int dmNewBelowCount: 0
        property string highlightedMessageId: ""
        property var editingMessage: null
        property var replyingTo: null
        property int replyFocusRequest: 0
        property var calls: []
        signal changed()
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function attachDmMessageScrollController(list, partnerId) { record("attach", [list, partnerId]) }
        function detachDmMessageScrollController(list) { record("detach", [list]) }
        function sendDmMessage(text) { record("sendDmMessage", [text]) }
        function sendDmTyping(partnerId) { record("sendDmTyping", [partnerId]) }
        function setDraft(key, text) { record("setDraft", [key, text]) }
        function draftFor(key) { return key === "dm_5" ? "kept draft" : "" }
        function stagedAttachmentsFor(key) { return [] }
        function isStaging(key) { return false }
        function scrollDmToBottom() { record("scrollDmToBottom", []) }
        function deleteDmMessage(message) { record("deleteDmMessage", [message]) }
        function startReply(message) { record("startReply", [message]) }
        function jumpToDmMessage(id) { record("jumpToDmMessage", [id]) }
    }

    Component {
        id: paneComponent
        DmThreadPane {
            width: scene.width
            height: scene.height
            controller: ctl
            backAction: function() { ctl.record("back", []) }
        }
    }

    TestCase {
        name: "DmThreadPane"
        when: windowShown

        property var pane: null

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            ctl.calls = []
            ctl.selectedDmId = ""
            ctl.isDmAwayFromBottom = false
            ctl.dmNewBelowCount = 0
            ctl.dmProvider = TestHooks.makeDmProvider()
            TestHooks.putDmMessages(ctl.dmProvider, "5", [
                { id: "203", userId: "5", authorName: "bob", content: "see you", createdAt: "2026-06-01T10:07:00Z", replyToId: "201" },
                { id: "202", userId: "1", authorName: "me", content: "ok", createdAt: "2026-06-01T10:05:00Z" },
                { id: "201", userId: "5", authorName: "bob", content: "hi", createdAt: "2026-06-01T10:00:00Z" },
            ])
            pane = createTemporaryObject(paneComponent, scene)
            verify(pane !== null)
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
        }

        function input() { return findChild(pane, "input_dm_5") }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_without_a_conversation_the_dm_home_is_empty() {
            for (const id of ["", "-1", "0"]) {
                ctl.selectedDmId = id
                verify(findChild(pane, "dm_mode_empty").visible, id)
                verify(!findChild(pane, "dm_mode_thread").visible, id)
                compare(findChild(pane, "dm_mode_empty").subtitle, "Select a conversation to start chatting")
            }
            compare(ctl.named("attach").length, 0)
        }

        function test_the_conversation_lists_its_messages_and_the_list_attaches_itself() {
            ctl.selectedDmId = "5"
            tryVerify(() => findChild(pane, "dm_chat_5_messages") !== null)
            const view = findChild(pane, "dmMessageListView")
            compare(view.verticalLayoutDirection, ListView.BottomToTop)
            compare(view.count, 3)
            compare(ctl.named("attach").length, 1)
            compare(ctl.named("attach")[0].args[0], view)
            compare(ctl.named("attach")[0].args[1], "5")
            // Unknown partner: "Someone" in the header.
            compare(findChild(pane, "dmPartnerName").text, "Someone")
            const quote = findChild(findChild(pane, "dmMessageRow_203"), "bubbleReplyQuote")
            mouseClick(quote)
            compare(ctl.named("jumpToDmMessage")[0].args, ["201"])

            // The partner's messages are answered, never edited or deleted from here.
            const theirs = findChild(findChild(pane, "dmMessageRow_201"), "messageBubble")
            verify(typeof theirs.replyAction === "function")
            compare(theirs.deleteAction, null)
            compare(theirs.editAction, null)

            // Another conversation with nothing loaded yet waits blank, and drops the list.
            ctl.selectedDmId = "6"
            tryVerify(() => findChild(pane, "dm_chat_loading") !== null)
            tryVerify(() => ctl.named("detach").length === 1)
        }

        function test_the_pane_hides_what_it_stands_over() {
            ctl.selectedDmId = "5"
            tryVerify(() => input() !== null)
            const image = grabImage(pane)
            verify(Qt.colorEqual(image.pixel(pane.width - 4, pane.height / 2), Theme.colors.background))
        }

        function test_the_composer_sends_through_the_conversation_path() {
            ctl.selectedDmId = "5"
            tryVerify(() => input() !== null)
            const field = findChild(input(), "messageInputField")
            compare(field.text, "kept draft")
            // The pane's layout places a new composer on the next frame.
            waitForRendering(input())
            mouseClick(field)
            keyClick(Qt.Key_A, Qt.ControlModifier)
            typeText("hello")
            keyClick(Qt.Key_Return)
            compare(ctl.named("sendDmMessage").length, 1)
            compare(ctl.named("sendDmMessage")[0].args, ["hello"])
            verify(ctl.named("setDraft").some(c => c.args[0] === "dm_5"))
            verify(ctl.named("sendDmTyping").some(c => c.args[0] === "5"))
        }

        function test_the_pill_returns_to_the_present_and_back_leaves() {
            ctl.selectedDmId = "5"
            const pill = findChild(pane, "dmJumpPill")
            verify(!pill.shown)
            ctl.dmNewBelowCount = 2
            verify(pill.shown)
            verify(pill.visible)
            mouseClick(pill)
            compare(ctl.named("scrollDmToBottom").length, 1)
            mouseClick(findChild(pane, "dmBackButton"))
            compare(ctl.named("back").length, 1)
        }
    }
}
