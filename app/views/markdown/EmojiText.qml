import QtQuick
import Korvel

// A line of preview text with its custom emoji and known shortcodes drawn as pictures (1.35 of
// the font size, 16..32). Text stays text; nothing from the content is read as markup.
Text {
    id: root

    property string content: ""
    property bool interactive: false
    readonly property real emojiSize: MarkdownMedia.previewEmojiSize(font.pixelSize)

    textFormat: Text.StyledText
    text: MarkdownMedia.emojiTextMarkup(content, emojiSize)
    elide: Text.ElideRight
    maximumLineCount: 1
    font.family: Theme.font.family
    font.pixelSize: 14
    color: Theme.colors.textPrimary
}
