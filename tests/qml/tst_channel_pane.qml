import QtQuick
import QtTest
import Korvel

// The channel pane against a recording controller and a stand-in for its store view: its
// states and their identities, the read-only notice, the typing row, drafts per conversation,
// sends, the reply bar, staged files, dropped files, the jump pill and the search slot.
Item {
    id: scene
    width: 900
    height: 700

    QtObject {
        id: ctl
        property var messageProvider: null
        property bool isChannelSearchOpen: false
        property string channelSearchQuery: ""
        property bool isAwayFromBottom: false
        property int newBelowCount: 0
        property var replyingTo: null
        property int replyFocusRequest: 0
        property string composerPrefill: ""
        property int composerPrefillRequest: 0
        property var drafts: ({})
        property var staged: ({})
        property var stagingKeys: []
        property var sendAnswer: true
        property var calls: []
        signal stagedAttachmentsChanged()
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function draftFor(key) { return drafts[key] || "" }
        function setDraft(key, text) { record("setDraft", [key, text]); drafts[key] = text }
        function stagedAttachmentsFor(key) { return staged[key] || [] }
        function isStaging(key) { return stagingKeys.indexOf(key) >= 0 }
        function removeStagedAttachment(key, localId) { record("removeStagedAttachment", [key, localId]) }
        function stageLocalFiles(key, urls) { record("stageLocalFiles", [key, urls]) }
        function sendMessage(text) { record("sendMessage", [text]); return sendAnswer }
        function cancelReply() { record("cancelReply", []) }
        function scrollToBottom() { record("scrollToBottom", []) }
        function toggleSearch() { record("toggleSearch", []) }
        function openDiscover() { record("openDiscover", []) }
        function attachMessageScrollController(list) {}
        function detachMessageScrollController(list) {}
    }
    QtObject {
        id: view
        property string content: "column"
        property string contentIdentity: ""
        property string listState: "empty"
        property string listIdentity: "channel_chat_7_empty"
        property var channel: ({ id: "7", name: "general", type: "text", topic: "", isVoiceOrStage: false })
        property string channelId: "7"
        property string channelName: "general"
        property string channelType: "text"
        property string academyId: "5"
        property string conversationKey: "channel_7"
        property bool canSend: true
        property bool canAttach: true
        property bool canManageMessages: false
        property bool isRestricted: false
        property bool dropEnabled: canSend && canAttach && !isRestricted
        property string selfId: "1"
        property string academyOwnerId: ""
        property var typingEntries: []
        property string typingForm: "idle"
        function replyNameFor(id) { return id === "50" ? "Bob" : "" }
        function repliedMessageFor(id) { return undefined }
    }

    ChannelContentPane {
        id: pane
        anchors.fill: parent
        controller: ctl
        paneState: view
    }

    TestCase {
        name: "ChannelContentPane"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            ctl.calls = []
            ctl.drafts = {}
            ctl.staged = {}
            ctl.stagingKeys = []
            ctl.sendAnswer = true
            ctl.replyingTo = null
            ctl.isChannelSearchOpen = false
            ctl.isAwayFromBottom = false
            ctl.newBelowCount = 0
            pane.embedded = false
            setChannel("7", "general", "text")
            view.content = "column"
            view.contentIdentity = ""
            view.listState = "empty"
            view.listIdentity = "channel_chat_7_empty"
            view.canSend = true
            view.canAttach = true
            view.isRestricted = false
            view.typingForm = "idle"
            view.typingEntries = []
            waitForRendering(pane)
        }
        function cleanup() {
            TestHooks.sendDropEvent({type: "leave"})
            TestHooks.setReduceMotion(false)
        }

        function setChannel(id, name, type) {
            view.channel = { id: id, name: name, type: type, topic: "", isVoiceOrStage: false }
            view.channelId = id
            view.channelName = name
            view.channelType = type
            view.conversationKey = "channel_" + id
        }
        function shown() { return pane.contentItem }
        function input() { return findChild(pane, "input_channel_" + view.channelId) }
        function field() { return findChild(input(), "messageInputField") }
        function typeText(text) {
            // The pane's layout places a new composer on the next frame.
            waitForRendering(input())
            mouseClick(field())
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_states_show_under_their_identities_data() {
            return [
                { tag: "loading", content: "loading", identity: "channel_chat_loading" },
                { tag: "no academy", content: "noAcademy", identity: "channel_no_academy_empty" },
                { tag: "none selected", content: "noneSelected", identity: "channel_none_selected_empty" },
                { tag: "stage", content: "stage", identity: "stage_view_7" },
                { tag: "voice", content: "voice", identity: "voice_view_7" },
                { tag: "voice search", content: "voiceSearch", identity: "voice_mobile_search" },
            ]
        }
        function test_states_show_under_their_identities(data) {
            view.content = data.content
            view.contentIdentity = data.identity
            tryVerify(() => shown() !== null && shown().objectName === data.identity)
        }

        function test_no_academy_offers_discovery() {
            view.content = "noAcademy"
            view.contentIdentity = "channel_no_academy_empty"
            tryVerify(() => shown() && shown().objectName === "channel_no_academy_empty")
            waitForRendering(pane)
            const placeholder = shown()
            compare(placeholder.title, "Welcome to Korvel")
            compare(placeholder.subtitle, "Join an academy or create your own.")
            const button = findChild(placeholder, "emptyStateAction")
            verify(button.visible)
            mouseClick(button)
            tryVerify(() => ctl.named("openDiscover").length === 1)
        }

        function test_message_area_follows_the_list_state() {
            verify(findChild(pane, "channel_chat_7_empty") !== null)
            compare(findChild(pane, "channel_chat_7_empty").title, "Welcome to #general!")
            compare(findChild(pane, "channel_chat_7_empty").subtitle, "Start the conversation.")
            view.listState = "loading"
            view.listIdentity = "channel_chat_loading"
            tryVerify(() => findChild(pane, "channel_chat_loading") !== null)
            ctl.messageProvider = TestHooks.makeMessageProvider()
            TestHooks.putMessagePage(ctl.messageProvider, "7",
                                     [{ id: "50", userId: "2", authorName: "bob", content: "hi", createdAt: "2026-06-01T10:00:00Z" }])
            view.listState = "messages"
            view.listIdentity = "channel_chat_7_messages"
            tryVerify(() => findChild(pane, "channel_chat_7_messages") !== null)
            const messages = findChild(pane, "channel_chat_7_messages")
            compare(messages.listView.count, 1)
        }

        function test_read_only_notice_replaces_the_composer() {
            verify(findChild(pane, "composerArea").visible)
            verify(!findChild(pane, "readOnlyNotice").visible)
            view.canSend = false
            verify(!findChild(pane, "composerArea").visible)
            verify(findChild(pane, "readOnlyNotice").visible)
            compare(findChild(pane, "readOnlyNoticeText").text, "You do not have permission to send messages here")
            compare(findChild(pane, "channelDropZone").acceptsFiles, false)
            setChannel("8", "news", "announcement")
            compare(findChild(pane, "readOnlyNoticeText").text, "You need permission to post here")
        }

        function test_a_restricted_user_gets_no_drop_zone_and_a_restricted_composer() {
            view.isRestricted = true
            compare(findChild(pane, "channelDropZone").acceptsFiles, false)
            verify(input().restricted)
            view.isRestricted = false
            compare(findChild(pane, "channelDropZone").acceptsFiles, true)
        }

        function test_typing_row_names_others_in_their_sentence_data() {
            return [
                { tag: "one", form: "one", entries: [{ name: "Ann" }], text: "Ann is typing..." },
                { tag: "unknown", form: "one", entries: [{ name: "" }], text: "Someone is typing..." },
                { tag: "two", form: "two", entries: [{ name: "Ann" }, { name: "<b>Bob</b>" }], text: "Ann and <b>Bob</b> are typing..." },
                { tag: "several", form: "several", entries: [{ name: "A" }, { name: "B" }, { name: "C" }], text: "Several people are typing..." },
            ]
        }
        function test_typing_row_names_others_in_their_sentence(data) {
            view.typingEntries = data.entries
            view.typingForm = data.form
            tryVerify(() => findChild(pane, "typingText") !== null)
            const label = findChild(pane, "typingText")
            // Names are laid out as text: markup in a name shows as typed.
            compare(label.text.replace(/<[^>]*>/g, "").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&"), data.text)
            view.typingForm = "idle"
            tryVerify(() => findChild(pane, "typingText") === null)
        }

        function test_drafts_are_kept_per_conversation() {
            ctl.drafts = { "channel_8": "for eight" }
            typeText("abc")
            compare(ctl.named("setDraft").pop().args, ["channel_7", "abc"])
            setChannel("8", "random", "text")
            tryVerify(() => input() !== null && field().text === "for eight")
            ctl.drafts["channel_7"] = "abc"
            setChannel("7", "general", "text")
            tryVerify(() => input() !== null && field().text === "abc")
        }

        function test_enter_sends_and_a_failed_send_keeps_the_text() {
            typeText("hello")
            keyClick(Qt.Key_Return)
            compare(ctl.named("sendMessage")[0].args, ["hello"])
            compare(field().text, "")
            // The field empties only once the send was accepted, and the emptied text is the new draft.
            compare(ctl.named("setDraft").pop().args, ["channel_7", ""])
            ctl.sendAnswer = false
            typeText("again")
            keyClick(Qt.Key_Return)
            compare(field().text, "again")
            // Shift+Enter breaks the line instead.
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(ctl.named("sendMessage").length, 2)
        }

        function countNamed(item, name) {
            if (!item)
                return 0
            let n = item.objectName === name ? 1 : 0
            for (let i = 0; i < item.children.length; ++i)
                n += countNamed(item.children[i], name)
            return n
        }
        // The visible, laid-out item of that name (findChild may return a fading twin).
        function shownChild(item, name) {
            if (!item || !item.visible)
                return null
            if (item.objectName === name && item.height > 0)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = shownChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_reply_bar_and_staged_files() {
            ctl.replyingTo = { id: "50", content: "question" }
            // The bar and its text come with the next polish, later on a loaded machine.
            const shownBar = () => {
                const b = findChild(pane, "composerReplyBar")
                return b !== null && b.visible && b.height > 0 && findChild(b, "replyBarText") !== null ? b : null
            }
            // ... and alone: a column fading out holds a twin that is about to go.
            tryVerify(() => shownBar() !== null && countNamed(pane, "composerReplyBar") === 1)
            const bar = shownBar()
            waitForRendering(pane)
            compare(findChild(bar, "replyBarText").text.replace(/<[^>]*>/g, ""), "Replying to Bob: question")
            mouseClick(findChild(bar, "cancelReplyButton"))
            compare(ctl.named("cancelReply").length, 1)

            ctl.staged = { "channel_7": [{ localId: "11", record: { url: "/f/a.png", filename: "a.png", content_type: "image/png" } },
                                          { localId: "12", record: { url: "/f/b.pdf", filename: "b.pdf", content_type: "application/pdf" } }] }
            ctl.stagingKeys = ["channel_7"]
            ctl.stagedAttachmentsChanged()
            // The row, its note and its cards come with the next polish; wait for all of them.
            tryVerify(() => {
                if (countNamed(pane, "stagedAttachmentsRow") !== 1)
                    return false
                const r = shownChild(pane, "stagedAttachmentsRow")
                const note = r ? findChild(r, "stagingNote") : null
                return note !== null && note.visible && findChild(r, "stagedAttachment_1") !== null
            })
            const row = shownChild(pane, "stagedAttachmentsRow")
            waitForRendering(pane)
            const second = findChild(row, "stagedAttachment_1")
            compare(second.card.category, "pdf") // the real classification: PDFs have a category of their own
            compare(findChild(row, "stagedAttachment_0").card.category, "image")
            mouseClick(findChild(second, "removeAttachmentButton"))
            compare(ctl.named("removeStagedAttachment")[0].args, ["channel_7", "12"])
        }

        function test_dropped_files_are_staged_up_to_ten() {
            const zone = findChild(pane, "channelDropZone")
            const p = zone.mapToItem(null, zone.width / 2, zone.height / 2)
            const paths = []
            for (let i = 0; i < 12; ++i)
                paths.push("/tmp/f" + i + ".txt")
            TestHooks.sendDropEvent({ type: "enter", x: p.x, y: p.y })
            compare(zone.titleText, "Drop files into #general")
            TestHooks.sendDropEvent({ type: "drop", x: p.x, y: p.y, paths: paths })
            const staged = ctl.named("stageLocalFiles")
            compare(staged.length, 1)
            compare(staged[0].args[0], "channel_7")
            compare(staged[0].args[1].length, 10)
        }

        function test_jump_pill_counts_and_returns() {
            const pill = findChild(pane, "jumpToPresentPill")
            verify(!pill.visible)
            ctl.isAwayFromBottom = true
            verify(pill.visible)
            compare(findChild(pill, "jumpToPresentText").text, "Jump to present")
            ctl.newBelowCount = 3
            compare(findChild(pill, "jumpToPresentText").text, "3 new messages")
            mouseClick(pill)
            compare(ctl.named("scrollToBottom").length, 1)
        }

        function test_search_slot_and_forum() {
            const header = findChild(pane, "channelHeader")
            mouseClick(findChild(header, "headerSearchButton"))
            compare(ctl.named("toggleSearch").length, 1)
            ctl.isChannelSearchOpen = true
            // The panel is built on the next frame, or later on a loaded machine.
            tryVerify(() => { const s = findChild(pane, "desktopSearch"); return s !== null && s.visible && s.height > 100 })
            waitForRendering(pane)
            mouseClick(findChild(findChild(pane, "desktopSearch"), "searchCloseButton"))
            compare(ctl.named("toggleSearch").length, 2)
            // On phones the open search takes the whole pane.
            pane.embedded = true
            verify(!header.visible)
            tryVerify(() => { const s = findChild(pane, "phoneSearch"); return s !== null && s.visible })
            verify(!findChild(pane, "channelDropZone").visible)
            ctl.isChannelSearchOpen = false
            pane.embedded = false
            // A forum shows its board and no search button.
            setChannel("9", "forum", "forum")
            tryVerify(() => { const f = findChild(pane, "forumChannelView"); return f !== null && f.visible })
            verify(!findChild(pane, "channelDropZone").visible)
            // The forum's column has a header of its own: read it afresh.
            const search = findChild(findChild(pane, "channelHeader"), "headerSearchButton")
            verify(search === null || !search.visible)
        }
    }
}
