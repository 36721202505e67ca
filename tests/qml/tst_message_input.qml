import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 640
    height: 300

    Component {
        id: inputComponent
        MessageInput {
            width: 600
            targetName: "#general"
            property var sent: []
            property var answer: true
            property int cancels: 0
            sendAction: function(text) { sent.push(text); return answer }
            cancelReplyAction: function() { cancels++; replyTarget = null }
        }
    }

    TestCase {
        name: "MessageInput"
        when: windowShown

        function make(props) {
            const input = createTemporaryObject(inputComponent, top, props || {})
            const field = findChild(input, "messageInputField")
            field.forceActiveFocus()
            return { input: input, field: field }
        }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_enter_keys() {
            const data = [
                { tag: "main Enter sends", key: Qt.Key_Return, mods: Qt.NoModifier, sent: ["hi"], field: "" },
                { tag: "keypad Enter sends", key: Qt.Key_Enter, mods: Qt.KeypadModifier, sent: ["hi"], field: "" },
                { tag: "Shift+Enter breaks the line", key: Qt.Key_Return, mods: Qt.ShiftModifier, sent: [], field: "hi\n" },
            ]
            for (const d of data) {
                const f = make()
                typeText("hi")
                keyClick(d.key, d.mods)
                compare(f.input.sent, d.sent, d.tag)
                compare(f.field.text, d.field, d.tag)
            }
        }

        function test_empty_enter_sends_nothing_and_inserts_nothing() {
            const f = make()
            keyClick(Qt.Key_Return)
            compare(f.input.sent, [])
            compare(f.field.text, "")
        }

        function test_refused_send_keeps_text() {
            const f = make({ answer: false })
            typeText("keep")
            keyClick(Qt.Key_Return)
            compare(f.input.sent, ["keep"])
            compare(f.field.text, "keep")
        }

        function test_promise_answer_clears_after_it_settles() {
            let resolveIt = null
            const f = make()
            f.input.sendAction = function(text) { return new Promise(function(resolve) { resolveIt = resolve }) }
            typeText("later")
            keyClick(Qt.Key_Return)
            compare(f.field.text, "later")
            resolveIt(true)
            tryCompare(f.field, "text", "")
        }

        function test_escape_cancels_the_reply_and_unfocuses() {
            const f = make({ replyTarget: { id: "9" }, replyName: "Ann" })
            // A composer made while replying takes focus after its first frame.
            f.field.focus = false
            tryVerify(() => f.field.activeFocus)
            keyClick(Qt.Key_Escape)
            compare(f.input.cancels, 1)
            verify(!f.field.activeFocus, top.Window.activeFocusItem)
        }

        function test_counter_and_its_colours() {
            const f = make()
            const counter = findChild(f.input, "characterCounter")
            f.input.setQuietly("x".repeat(1599))
            verify(!counter.visible)
            f.input.setQuietly("x".repeat(1600))
            verify(counter.visible)
            compare(counter.text, "1600 / 4000")
            compare(Qt.colorEqual(counter.color, Theme.colors.textMuted), true)
            f.input.setQuietly("x".repeat(3800))
            compare(Qt.colorEqual(counter.color, Theme.colors.warning), true)
            f.input.setQuietly("x".repeat(4001))
            compare(Qt.colorEqual(counter.color, Theme.colors.error), true)
        }

        function test_the_emoji_button_opens_the_picker_with_fixed_tabs_data() {
            return [
                { tag: "no GIF send", gif: null, tooltip: "Emoji", showGifs: false },
                { tag: "GIF send", gif: function(g) { return true }, tooltip: "Emojis / GIFs", showGifs: true },
            ]
        }
        function test_the_emoji_button_opens_the_picker_with_fixed_tabs(data) {
            const before = L10n.language
            L10n.language = "en"
            const f = make({ sendGifAction: data.gif, sendStickerAction: function(s) { return true } })
            const button = findChild(f.input, "emojiButton")
            compare(button.tooltip, data.tooltip)
            compare(f.input.controller.offersGifs, data.showGifs)
            const picked = function() {
                AppOverlays.dismissAll(f.input)
                tryVerify(() => AppOverlays.openCount(f.input) === 0)
                mouseClick(button)
                tryVerify(() => AppOverlays.openCount(f.input) === 1)
                const route = AppOverlays.overlay(f.input, f.input.pickerOverlayId)
                verify(route !== null)
                const picker = findChild(route, "composerPicker")
                verify(picker !== null)
                const tabs = { gifs: picker.gifsEnabled, stickers: picker.stickersEnabled }
                AppOverlays.dismissAll(f.input)
                tryVerify(() => AppOverlays.openCount(f.input) === 0)
                return tabs
            }
            compare(picked(), { gifs: false, stickers: true })
            // During a cooldown the popup offers neither.
            f.input.slowModeSeconds = 30
            typeText("x")
            keyClick(Qt.Key_Return)
            compare(picked(), { gifs: false, stickers: false })
            L10n.language = before
        }

        function test_slow_mode_and_read_only_texts_data() {
            return [
                { tag: "en", notice: "You are restricted (read-only mode)", enabled: "Slowmode is enabled (30s)",
                  wait: "Slowmode: wait 30s", hint: "Connect to send messages. Your draft stays here." },
                { tag: "ru", notice: "Вы ограничены (режим только чтения)", enabled: "Медленный режим включён (30 с)",
                  wait: "Медленный режим: подождите 30 с", hint: "Подключитесь, чтобы отправить сообщение. Черновик сохранится." },
                { tag: "uz", notice: "Sizning hisobingiz cheklangan (Faqat o'qish rejimi)", enabled: "Sekin rejim yoqilgan (30s)",
                  wait: "Sekin rejim: 30s kuting", hint: "Xabar yuborish uchun ulaning. Qoralamangiz saqlanadi." },
            ]
        }
        function test_slow_mode_and_read_only_texts(data) {
            const before = L10n.language
            L10n.language = data.tag
            const f = make({ slowModeSeconds: 30 })
            const line = findChild(f.input, "slowmodeLine")
            verify(line.visible)
            verify(line.text.indexOf(data.enabled) >= 0, line.text)
            verify(findChild(f.input, "offlineHint").text === data.hint)
            typeText("one")
            keyClick(Qt.Key_Return)
            verify(findChild(f.input, "slowmode_badge").visible)
            verify(!findChild(f.input, "sendButton").visible)
            verify(line.text.indexOf(data.wait) >= 0, line.text)
            compare(f.field.placeholderText, data.wait)
            typeText("two")
            keyClick(Qt.Key_Return)
            compare(f.input.sent, ["one"])
            compare(f.field.text, "two")

            const ro = make({ readOnly: true })
            verify(findChild(ro.input, "readOnlyNotice").visible)
            verify(!findChild(ro.input, "composerRow").visible)
            const noticeText = findChild(ro.input, "readOnlyNoticeText").text
            verify(noticeText.indexOf(data.notice) >= 0, noticeText)
            ro.input.readOnlyNotice = "Cannot send messages to a blocked user"
            verify(findChild(ro.input, "readOnlyNoticeText").text.indexOf("Cannot send messages to a blocked user") >= 0)
            L10n.language = before
        }
    }
}
