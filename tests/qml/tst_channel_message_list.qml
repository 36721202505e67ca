import QtQuick
import QtTest
import Korvel

// The channel's message list over a real message model: grouping and day dividers from the
// proxy, the controller's attach and detach, arrivals at the bottom, the highlight, the bubble
// actions by right and the inline editor.
Item {
    id: scene
    // A tablet-wide window: the hover bar and the pointer menu.
    width: 800
    height: 480

    QtObject {
        id: ctl
        property var messageProvider: null
        property string highlightedMessageId: ""
        property var editingMessage: null
        property bool isSavingEdit: false
        property var calls: []
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function attachMessageScrollController(list) { record("attach", [list]) }
        function detachMessageScrollController(list) { record("detach", [list]) }
        function startReply(message) { record("startReply", [message]) }
        function startEdit(message) { record("startEdit", [message]) }
        function deleteMessage(message) { record("deleteMessage", [message]) }
        function saveEdit(text) { record("saveEdit", [text]) }
        function cancelEdit() { record("cancelEdit", []) }
        function jumpToMessage(id) { record("jumpToMessage", [id]) }
        function reactToMessage(message, emoji, add) { record("react", [message.id, emoji, add]) }
    }
    QtObject {
        id: paneView
        property string selfId: "1"
        property bool canSend: true
        property bool canManageMessages: false
        property string academyOwnerId: "2"
        function repliedMessageFor(id) { return id === "104" ? { id: "101", authorName: "ann", content: "first" } : undefined }
    }

    QtObject {
        id: markup
        property int revision: 0
        property string bold: "hello"
        function formatted(id, content) { return content.replace(bold, "**" + bold + "**") }
    }

    Component {
        id: listComponent
        ChannelMessageList {
            width: scene.width
            height: scene.height
            controller: ctl
            paneState: paneView
            channelId: "7"
        }
    }

    TestCase {
        name: "ChannelMessageList"
        when: windowShown

        property var list: null

        function message(id, userId, name, content, createdAt, extra) {
            const m = { id: id, userId: userId, authorName: name, content: content, createdAt: createdAt }
            for (const k in extra || {})
                m[k] = extra[k]
            return m
        }
        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            ctl.calls = []
            ctl.highlightedMessageId = ""
            ctl.editingMessage = null
            paneView.canSend = true
            paneView.canManageMessages = false
            ctl.messageProvider = TestHooks.makeMessageProvider()
            // Newest first. 101 and 102: one author 5:59 apart; 103: another author; 104: two days
            // later, a reply.
            TestHooks.putMessagePage(ctl.messageProvider, "7", [
                message("104", "1", "me", "later <b>on</b>", "2026-06-03T10:00:00Z", { replyToId: "101" }),
                message("103", "2", "bob", "hello", "2026-06-01T10:07:00Z",
                        { reactions: [{ userId: "2", emoji: "👍" }, { userId: "3", emoji: "🎉" }, { userId: "1", emoji: "👍" }] }),
                message("102", "1", "me", "second", "2026-06-01T10:05:59Z"),
                message("101", "1", "me", "first", "2026-06-01T10:00:00Z"),
            ])
            list = createTemporaryObject(listComponent, scene)
            verify(list !== null)
            waitForRendering(list)
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
        }

        function row(id) { return findChild(list, "messageRow_" + id) }
        function bubbleOf(id) { return findChild(row(id), "messageBubble") }
        // Rows without a divider make none.
        function dividerShown(id) {
            const divider = findChild(row(id), "chatDateDivider")
            return divider !== null && divider.visible
        }

        function test_rows_group_by_author_and_day_with_dividers() {
            const view = findChild(list, "channelMessageListView")
            compare(view.verticalLayoutDirection, ListView.BottomToTop)
            compare(view.count, 4)
            // The oldest heads a group and, with no older page, shows the day above it.
            verify(bubbleOf("101").isGroupHead)
            verify(dividerShown("101"))
            verify(!bubbleOf("102").isGroupHead)
            verify(!dividerShown("102"))
            verify(bubbleOf("103").isGroupHead)
            verify(bubbleOf("104").isGroupHead)
            verify(dividerShown("104"))
            // Author header and text are plain text; the newest sits at the bottom.
            compare(findChild(bubbleOf("104"), "bubbleText").text, "later <b>on</b>")
            compare(findChild(bubbleOf("104"), "bubbleReplyQuote").text, "ann: first")
            // Group heads show their name and time; continuations neither.
            verify(findChild(bubbleOf("101"), "bubbleAuthor") !== null)
            verify(findChild(bubbleOf("102"), "bubbleAuthor") === null)
            verify(row("104").mapToItem(list, 0, 0).y > row("103").mapToItem(list, 0, 0).y)
            verify(bubbleOf("103").authorOwnsAcademy)
            verify(!bubbleOf("101").authorOwnsAcademy)
        }

        function test_bubbles_draw_the_formatted_body_through_the_markdown_view() {
            // As written, markup in the text stays literal (no HTML) and reaches the markdown view.
            const plain = findChild(bubbleOf("104"), "bubbleMarkdown")
            compare(plain.content, "later <b>on</b>")
            compare(plain.blockCount, 1)
            verify(plain.blockHtml(0).indexOf("&lt;b&gt;") >= 0)
            // With the pane's names, each bubble shows the formatted body, again when they change.
            list.markupContext = markup
            const body = findChild(bubbleOf("103"), "bubbleMarkdown")
            compare(body.content, "**hello**")
            verify(body.blockHtml(0).indexOf("<b>hello</b>") >= 0)
            markup.bold = "hell"
            markup.revision++
            compare(body.content, "**hell**o")
            compare(findChild(bubbleOf("103"), "bubbleText").text, "hello")
        }

        function test_the_list_attaches_itself_for_its_lifetime() {
            const view = findChild(list, "channelMessageListView")
            compare(ctl.named("attach").length, 1)
            compare(ctl.named("attach")[0].args[0], view)
            list.destroy()
            tryVerify(() => ctl.named("detach").length === 1)
            compare(ctl.named("detach")[0].args[0], view)
        }

        function test_an_arrival_inserts_at_the_bottom_and_keeps_the_other_rows() {
            const view = findChild(list, "channelMessageListView")
            const before = row("104")
            TestHooks.prependMessage(ctl.messageProvider, "7",
                                     message("105", "2", "bob", "new", "2026-06-03T10:01:00Z"))
            compare(view.count, 5)
            waitForRendering(list)
            // The existing row is the same item, not rebuilt by a reset.
            compare(row("104"), before)
            verify(row("105") !== null)
            verify(bubbleOf("105").isGroupHead)
            verify(!dividerShown("105"))
        }

        function test_the_highlight_follows_the_controller() {
            ctl.highlightedMessageId = "102"
            verify(bubbleOf("102").isHighlighted)
            verify(!bubbleOf("101").isHighlighted)
            ctl.highlightedMessageId = ""
            verify(!bubbleOf("102").isHighlighted)
        }

        function offers(bubble, action) { return typeof bubble[action] === "function" }

        function test_actions_follow_the_rights() {
            // Own message: reply, edit and delete in the bar that hovering shows, no report.
            const own = bubbleOf("102")
            mouseMove(own, own.width / 2, own.height / 2)
            tryVerify(() => own.barItem !== null, 3000)
            const bar = own.barItem
            verify(findChild(bar, "editButton").visible)
            verify(findChild(bar, "deleteButton").visible)
            verify(!findChild(bar, "reportButton").visible)
            verify(findChild(bar, "copyLinkButton").visible)
            mouseClick(findChild(bar, "replyButton"))
            compare(ctl.named("startReply").length, 1)
            compare(ctl.named("startReply")[0].args[0].id, "102")
            mouseClick(findChild(bar, "editButton"))
            compare(ctl.named("startEdit")[0].args[0].id, "102")
            // Deleting asks first; the destructive answer deletes.
            mouseClick(findChild(bar, "deleteButton"))
            let confirm = null
            tryVerify(() => (confirm = findChild(scene.Window.contentItem, "confirmButton")) !== null, 3000)
            compare(ctl.named("deleteMessage").length, 0)
            waitForRendering(confirm)
            mouseClick(confirm)
            tryVerify(() => ctl.named("deleteMessage").length === 1, 3000)
            compare(ctl.named("deleteMessage")[0].args[0].id, "102")
            tryVerify(() => findChild(scene.Window.contentItem, "confirmButton") === null, 3000)
            // Someone else's: reply only, until the user may manage messages.
            const other = bubbleOf("103")
            verify(offers(other, "replyAction"))
            verify(!offers(other, "editAction"))
            verify(!offers(other, "deleteAction"))
            paneView.canManageMessages = true
            verify(offers(other, "deleteAction"))
            // Without the send right: no reply or edit, and more room above the notice.
            paneView.canSend = false
            verify(!offers(own, "replyAction"))
            verify(!offers(own, "editAction"))
            verify(offers(own, "deleteAction"))
            compare(findChild(list, "channelMessageListView").bottomMargin, 12)
            // The reply quote jumps to the replied message.
            const reply = bubbleOf("104")
            mouseClick(findChild(reply, "bubbleReplyQuote"))
            compare(ctl.named("jumpToMessage")[0].args, ["101"])
        }

        function menuEntry(menu, value) {
            for (let i = 0; i < 16; ++i) {
                const item = findChild(menu.contentItem, "menuItem_" + i)
                if (item && item.value === value)
                    return item
            }
            return null
        }
        function openedMenu() {
            let menu = null
            tryVerify(() => (menu = findChild(scene.Window.contentItem, "appAnchoredMenu")) !== null, 3000)
            tryCompare(menu, "opened", true)
            tryVerify(() => menu.height > 20 && menu.height === menu.menuHeight)
            waitForItemPolished(menu.contentItem)
            return menu
        }

        function test_right_click_opens_the_actions_and_a_long_press_opens_them_at_the_centre() {
            const other = bubbleOf("103")
            // In the right margin, clear of the body's text.
            mouseClick(other, other.width - 6, other.height / 2, Qt.RightButton)
            let menu = openedMenu()
            // Someone else's message where the reader may send: reply, copy, report; no edit or delete.
            verify(menuEntry(menu, "reply") !== null)
            verify(menuEntry(menu, "copy_text") !== null)
            verify(menuEntry(menu, "copy_id") !== null)
            verify(menuEntry(menu, "report") !== null)
            verify(menuEntry(menu, "edit") === null)
            verify(menuEntry(menu, "delete") === null)
            verify(findChild(menu.contentItem, "menuQuickReactions") !== null)
            mouseClick(menuEntry(menu, "copy_id"))
            tryVerify(() => TestHooks.clipboardText() === "103")
            tryVerify(() => findChild(scene.Window.contentItem, "appAnchoredMenu") === null, 3000)

            const own = bubbleOf("102")
            mousePress(own, own.width - 6, own.height / 2)
            tryVerify(() => (menu = findChild(scene.Window.contentItem, "appAnchoredMenu")) !== null, 3000)
            mouseRelease(own, own.width - 6, own.height / 2)
            tryCompare(menu, "opened", true)
            const centre = own.mapToItem(null, own.width / 2, own.height / 2)
            verify(Math.abs(menu.x - centre.x) < 2 || Math.abs(menu.x + menu.width - centre.x) < 2, "menu at the bubble's centre")
            menu = openedMenu()
            mouseClick(menuEntry(menu, "edit"))
            compare(ctl.named("startEdit")[0].args[0].id, "102")
        }

        function test_reaction_chips_toggle_the_readers_reaction_and_open_details() {
            const bubble = bubbleOf("103")
            const row = findChild(bubble, "bubbleReactions")
            verify(row !== null)
            verify(findChild(bubbleOf("101"), "bubbleReactions") === null, "rows without reactions make none")
            const thumbs = findChild(row, "reactionChip_👍")
            const party = findChild(row, "reactionChip_🎉")
            verify(thumbs.mine)
            verify(!party.mine)
            verify(thumbs.x < party.x, "in order of first appearance")
            compare(findChild(row, "reactorCount").text, "3")
            // The reader's own reaction is removed, another added.
            mouseClick(thumbs)
            compare(ctl.named("react")[0].args, ["103", "👍", false])
            mouseClick(party)
            compare(ctl.named("react")[1].args, ["103", "🎉", true])
            // A right click opens who reacted on that emoji, the pill all of them, the add
            // button the picker; a picker closed without a choice toggles nothing.
            const opens = function(target, button) {
                AppOverlays.dismissAll(bubble)
                tryVerify(() => AppOverlays.openCount(bubble) === 0)
                mouseClick(target, target.width / 2, target.height / 2, button)
                tryVerify(() => AppOverlays.openCount(bubble) === 1)
                AppOverlays.dismissAll(bubble)
                tryVerify(() => AppOverlays.openCount(bubble) === 0)
            }
            opens(party, Qt.RightButton)
            opens(findChild(row, "reactorsSummaryPill"), Qt.LeftButton)
            opens(findChild(row, "addReactionButton"), Qt.LeftButton)
            compare(ctl.named("react").length, 2)
        }

        function test_the_edited_message_becomes_an_inline_editor() {
            ctl.editingMessage = { id: "102", content: "second" }
            const editor = findChild(row("102"), "editingBubble")
            verify(editor !== null)
            verify(findChild(row("101"), "editingBubble") === null)
            const field = findChild(editor, "editingText")
            tryVerify(() => field.activeFocus)
            compare(field.text, "second")
            keyClick(Qt.Key_End)
            keyClick("!")
            keyClick(Qt.Key_Return)
            compare(ctl.named("saveEdit")[0].args, ["second!"])
            keyClick(Qt.Key_Escape)
            compare(ctl.named("cancelEdit").length, 1)
            ctl.isSavingEdit = true
            mouseClick(findChild(editor, "editSaveButton"))
            compare(ctl.named("saveEdit").length, 1)
        }
    }
}
