import QtQuick
import Korvel

// A handful of message bodies drawn by the message markdown views, so the renderer can be seen
// in the running client: emphasis, lists, quotes, code, a table, links, emoji and pictures (the
// allowed one from the backend's media host, the refused ones as their alternative text).
Item {
    id: root

    property bool mobile: false
    property string lastTarget: ""
    property string lastEmoji: ""

    readonly property string pictureUrl: MarkdownMedia.backendMedia("attachments", "sample-board.png")
    readonly property string emojiUrl: MarkdownMedia.backendMedia("emoji", "party.png")
    readonly property var samples: [
        "**Welcome** to the *study hall*! Say hi :wave: :Fire: and keep ~~old~~ notes in `code :smile:`.\nA second line stays a line.",
        "### Plan for today\n1. Read chapter **3**\n2. Solve the [practice set](https://example.org/practice)\n   - hard ones _first_\n- [x] warm-up done\n- [ ] review\n\n> Quotes keep their *emphasis* :thumbsup:\n> and their second line",
        "Custom emoji <:party:1700000000000000099|" + emojiUrl + "> inline, a broken tag <:wave:0>, and one inside code: `<:party:1700000000000000099>`\n\n```\nlet tag = \"<:party:1700000000000000099>\" // stays text\n```",
        "| Topic | Score |\n|:--|--:|\n| Algebra :100: | 95 |\n| **Geometry** | 88 |\n\n---\nAutolinks: https://example.org/lesson and <t:99999999999999999999> stay readable.",
        "![whiteboard](" + pictureUrl + ")\n![inline data](data:image/png;base64,AAAA) and ![relative](/media/a.png) show their text."
    ]

    implicitWidth: 480
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 14

        Repeater {
            model: root.samples
            delegate: Rectangle {
                required property string modelData
                width: column.width
                height: body.implicitHeight + 20
                radius: 12
                color: Theme.colors.card
                MessageMarkdown {
                    id: body
                    x: 12
                    y: 10
                    width: parent.width - 24
                    content: modelData
                    mobile: root.mobile
                    onLinkTapped: (target) => root.lastTarget = target
                    onEmojiTapped: (tag) => {
                        root.lastEmoji = tag
                        EmojiInspectorSheet.show(body, tag, {}, null)
                    }
                }
            }
        }

        Row {
            spacing: 16
            MessageSticker {
                objectName: "sampleSticker"
                content: "[sticker:1700000000000000042|" + MarkdownMedia.backendMedia("stickers", "cat.png") + "|Study cat|png|false]"
                mobile: root.mobile
            }
            Column {
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                EmojiText {
                    width: 240
                    content: "Preview line :smile: with <:party:1700000000000000099|" + root.emojiUrl + ">"
                }
                Text {
                    text: root.lastTarget === "" ? "Tap a link" : "Link: " + root.lastTarget
                    textFormat: Text.PlainText
                    color: Theme.colors.textMuted
                    font.family: Theme.font.family
                    font.pixelSize: 12
                }
            }
        }
    }
}
