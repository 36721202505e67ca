import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 500
    height: 600

    Component { id: markdownComponent; MessageMarkdown { width: 460 } }
    Component { id: pasteTarget; TextEdit { width: 200; height: 40 } }

    TestCase {
        name: "MessageMarkdown"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function allNamed(item, name, out) {
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                allNamed(item.children[i], name, out)
            return out
        }

        function make(content) {
            const view = createTemporaryObject(markdownComponent, top, { content: content })
            verify(view)
            tryVerify(() => findNamed(view, "markdownText") !== null)
            const edit = findNamed(view, "markdownText")
            tryVerify(() => edit.width > 0 && edit.contentHeight > 0)
            return view
        }

        function centreOf(edit, needle) {
            const plain = edit.getText(0, edit.length)
            const at = plain.indexOf(needle)
            verify(at >= 0, needle + " in " + plain)
            const a = edit.positionToRectangle(at + 1)
            return Qt.point(a.x + 2, a.y + a.height / 2)
        }

        function test_a_tap_on_a_link_reports_its_target_as_written() {
            const view = make("Read [the docs](https://docs.example/a?b=\"c\") or [#general](channel://42) now")
            const edit = findNamed(view, "markdownText")
            const spy = createTemporaryObject(signalSpy, top, { target: view, signalName: "linkTapped" })
            const docs = centreOf(edit, "the docs")
            mouseClick(edit, docs.x, docs.y)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "https://docs.example/a?b=\"c\"")
            const channel = centreOf(edit, "#general")
            mouseClick(edit, channel.x, channel.y)
            compare(spy.count, 2)
            compare(spy.signalArguments[1][0], "channel://42")
            // Plain text is no link.
            const plain = centreOf(edit, "Read")
            mouseClick(edit, plain.x, plain.y)
            compare(spy.count, 2)

            // A link the formatting pre-pass wrote: escaped label, encoded in-app target.
            const mention = make("hi [@Ann \\(x\\)](mention://Ann%20%28x%29)!")
            const mentionEdit = findNamed(mention, "markdownText")
            const mentionSpy = createTemporaryObject(signalSpy, top, { target: mention, signalName: "linkTapped" })
            const ann = centreOf(mentionEdit, "@Ann (x)")
            mouseClick(mentionEdit, ann.x, ann.y)
            compare(mentionSpy.count, 1)
            compare(mentionSpy.signalArguments[0][0], "mention://Ann%20%28x%29")
        }

        function test_a_sticker_message_shows_its_sticker_not_its_code() {
            const view = createTemporaryObject(markdownComponent, top,
                                               { content: "[sticker:5|https://cdn.example/s.png|Cat|png|false]" })
            tryVerify(() => findNamed(view, "markdownSticker") !== null)
            compare(view.blockCount, 0)
            verify(findNamed(view, "markdownSticker").valid)
            tryVerify(() => view.implicitHeight >= 170, 2000, "height " + view.implicitHeight)
            // An address the media rule refuses leaves the code as ordinary text.
            const refused = make("[sticker:5|http://cdn.example/s.png|Cat|png|false]")
            compare(findNamed(refused, "markdownSticker"), null)
            compare(refused.blockCount, 1)
        }

        function test_a_voice_invite_gets_its_card() {
            const view = make("hop in <vc_invite:4:9:voice> and see https://example.org")
            const cards = allNamed(view, "markdownEmbedCard", [])
            compare(cards.length, 1)
            compare(cards[0].modelData.kind, "voiceInvite")
            verify(cards[0].modelData.target.endsWith("/academy/4/channels/9?type=voice"), cards[0].modelData.target)
            compare(cards[0].item.invite, "<vc_invite:4:9:voice>")
            compare(allNamed(make("no cards here"), "markdownEmbedCard", []).length, 0)
        }

        function test_custom_emoji_lie_over_their_spacers_and_open_the_inspector() {
            const view = make("hi <:party:5|file:///etc/passwd> and <a:spin:6> **bold**")
            const edit = findNamed(view, "markdownText")
            const emojis = allNamed(view, "markdownEmoji", [])
            compare(emojis.length, 2)
            // An address the media rule refuses is dropped: the emoji resolves by id.
            compare(emojis[0].tag, "<:party:5>")
            compare(emojis[1].tag, "<a:spin:6>")
            verify(emojis[1].animated)
            const plain = edit.getText(0, edit.length)
            const first = edit.positionToRectangle(plain.indexOf("\uFFFC"))
            tryVerify(() => emojis[0].visible)
            fuzzyCompare(emojis[0].x, edit.x + first.x + 2, 1)
            verify(emojis[1].x > emojis[0].x + emojis[0].width)
            // 14.5 px text: custom emoji of 21 px.
            compare(emojis[0].size, 21)
            const spy = createTemporaryObject(signalSpy, top, { target: view, signalName: "emojiTapped" })
            mouseClick(emojis[0], emojis[0].width / 2, emojis[0].height / 2)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "<:party:5>")
        }

        function test_a_copied_selection_holds_shortcodes_not_object_characters() {
            const view = make("Say <:party:5> then <:wave:7> ok")
            const edit = findNamed(view, "markdownText")
            edit.forceActiveFocus()
            edit.selectAll()
            keySequence(StandardKey.Copy)
            const target = createTemporaryObject(pasteTarget, top)
            target.paste()
            compare(target.text, "Say :party: then :wave: ok")
            verify(target.text.indexOf("\uFFFC") < 0)

            // A selection starting after the first emoji maps the next one.
            const plain = edit.getText(0, edit.length)
            edit.select(plain.indexOf("then"), edit.length)
            keySequence(StandardKey.Copy)
            target.text = ""
            target.paste()
            compare(target.text, "then :wave: ok")
        }

        function test_blocks_draw_code_quotes_lists_and_refused_pictures() {
            const view = make("# Title\n\n> quoted\n\n- one\n- two\n\n```\n<:party:5> :fire:\n```\n\n![chart](data:image/png;base64,AAAA)")
            tryVerify(() => view.blockCount === 6)
            const code = findNamed(view, "markdownCode")
            verify(code)
            compare(code.children[0].text, "<:party:5> :fire:")
            const markers = allNamed(view, "markdownMarker", []).filter(m => m.visible)
            compare(markers.length, 2)
            compare(markers[0].text, "\u2022")
            // The refused picture leaves its alternative text in the paragraph.
            const texts = allNamed(view, "markdownText", [])
            verify(texts[texts.length - 1].getText(0, texts[texts.length - 1].length).indexOf("chart") >= 0)
            compare(findNamed(view, "markdownPicture"), null)
        }

        Component { id: signalSpy; SignalSpy {} }
    }
}
