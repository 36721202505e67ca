import QtQuick
import QtTest
import Korvel

// The painted message body against the selectable views it stands for: the same height for
// every kind of block at several widths (so the swap never moves a row), the same pixels, and
// the views made only while the body is hovered, pressed or holds what only they show.
Item {
    id: top
    width: 520
    height: 700

    Component { id: bodyComponent; MessageBody { } }
    Component { id: viewComponent; MessageMarkdown { } }

    TestCase {
        name: "MessageBody"
        when: windowShown

        function allNamed(item, name, out) {
            if (item.objectName === name)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                allNamed(item.children[i], name, out)
            return out
        }

        function pair(content, width) {
            const body = createTemporaryObject(bodyComponent, top, { content: content, width: width })
            const view = createTemporaryObject(viewComponent, top, { content: content, width: width, y: 350 })
            verify(body && view)
            return { body: body, view: view }
        }

        function test_the_painted_body_is_as_tall_as_the_views_data() {
            const longText = "A paragraph long enough to wrap over several lines at the narrow width, with **bold**, "
                       + "*italics*, `inline code` and [a link](https://example.org/x) in the middle of it."
            return [
                { tag: "plain", content: "Has anyone solved problem 4 from the sheet?" },
                { tag: "wrapped", content: longText },
                { tag: "emoji", content: "nice 🎉🎉 work 👍" },
                { tag: "headings", content: "# Title\n## Second\n### Third\nbody" },
                { tag: "lists", content: "Summary:\n1. Read the problem twice\n2. Write what is given\n- nested\n  - deeper\n- [x] done" },
                { tag: "quotes", content: "> quoted text that is long enough to wrap at the narrow width of the test\n>> nested\n\nafter" },
                { tag: "code", content: "```\nint main() { return 0; } // a long line of code that wraps anywhere at the narrow width\n```" },
                { tag: "rule", content: "above\n\n---\n\nbelow" },
                { tag: "table", content: "| a | b |\n|---|---|\n| 1 | two words |" },
                { tag: "hard breaks", content: "one\ntwo\nthree" },
            ]
        }
        function test_the_painted_body_is_as_tall_as_the_views(data) {
            for (const width of [460, 180]) {
                const p = pair(data.content, width)
                tryVerify(() => p.view.implicitHeight > 0)
                verify(p.body.view === null, "no views while only shown")
                compare(p.body.blockCount, p.view.blockCount)
                compare(p.body.implicitHeight, p.view.implicitHeight, "width " + width)
            }
        }

        function test_painted_and_live_bodies_show_the_same_pixels_data() {
            return [
                { tag: "text", content: "Has anyone **solved** problem 4 from the [sheet](https://example.org)? A second sentence that wraps." },
                { tag: "blocks", content: "## Notes\n1. first\n2. second\n> a quote\n\n```\ncode()\n```\n\n---" },
            ]
        }
        function test_painted_and_live_bodies_show_the_same_pixels(data) {
            const body = createTemporaryObject(bodyComponent, top, { content: data.content, width: 300 })
            waitForRendering(body)
            const painted = grabImage(body)
            body.hovered = true
            verify(body.view !== null)
            waitForRendering(body)
            const live = grabImage(body)
            // For looking at both: KORVEL_GRAB_DIR names a folder the pictures are written to.
            const grabs = TestHooks.environment("KORVEL_GRAB_DIR")
            if (grabs !== "") {
                painted.save(grabs + "/body_" + data.tag + "_painted.png")
                live.save(grabs + "/body_" + data.tag + "_views.png")
            }
            compare(live.width, painted.width)
            compare(live.height, painted.height)
            let differing = 0
            for (let y = 0; y < painted.height; ++y) {
                for (let x = 0; x < painted.width; ++x) {
                    if (!Qt.colorEqual(painted.pixel(x, y), live.pixel(x, y)))
                        ++differing
                }
            }
            verify(differing <= painted.width * painted.height * 0.01, differing + " pixels differ")
        }

        function test_hover_swaps_in_the_views_which_report_link_targets() {
            const body = createTemporaryObject(bodyComponent, top, { content: "see [the docs](https://docs.example/a?b=\"c\")", width: 400 })
            const height = body.implicitHeight
            verify(height > 0)
            compare(allNamed(body, "markdownText", []).length, 0)
            body.hovered = true
            const edit = allNamed(body, "markdownText", [])[0]
            verify(edit)
            compare(body.implicitHeight, height)
            const spy = createTemporaryObject(signalSpy, top, { target: body, signalName: "linkTapped" })
            const plain = edit.getText(0, edit.length)
            const r = edit.positionToRectangle(plain.indexOf("docs"))
            mouseClick(edit, r.x + 2, r.y + r.height / 2)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "https://docs.example/a?b=\"c\"")
            // Leaving the row drops the views again.
            body.hovered = false
            compare(body.view, null)
        }

        function test_a_press_without_hover_keeps_the_views() {
            const body = createTemporaryObject(bodyComponent, top, { content: "tap me", width: 400 })
            waitForRendering(body)
            mousePress(body, 10, 8)
            mouseRelease(body, 10, 8)
            verify(body.view !== null)
            waitForRendering(body)
            verify(body.view !== null)
        }

        function test_pictures_and_custom_emoji_show_the_views_at_once_data() {
            return [
                { tag: "custom emoji", content: "hi <:party:5> there", named: "markdownEmoji" },
                { tag: "picture", content: "![alt](https://example.org/p.png)", named: "" },
            ]
        }
        function test_pictures_and_custom_emoji_show_the_views_at_once(data) {
            const body = createTemporaryObject(bodyComponent, top, { content: data.content, width: 400 })
            verify(body.view !== null)
            if (data.named !== "")
                compare(allNamed(body, data.named, []).length, 1)
        }

        function test_a_body_without_a_width_yet_takes_no_height_until_it_gets_one() {
            // Rows of a list in a layout are made before the list has its width; a body laid out
            // at no width would stand a character a line tall and move the list off its place.
            const body = createTemporaryObject(bodyComponent, top, { content: "Has anyone solved problem 4?", width: 0 })
            compare(body.width, 0)
            compare(body.implicitHeight, 0)
            body.width = 400
            const view = createTemporaryObject(viewComponent, top, { content: body.content, width: 400 })
            tryVerify(() => view.implicitHeight > 0)
            compare(body.implicitHeight, view.implicitHeight)
        }

        function test_an_empty_body_takes_no_room() {
            const body = createTemporaryObject(bodyComponent, top, { content: "", width: 400 })
            compare(body.implicitHeight, 0)
            compare(body.blockCount, 0)
        }

        Component {
            id: signalSpy
            SignalSpy { }
        }
    }
}
