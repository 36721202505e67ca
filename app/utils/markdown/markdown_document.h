#pragma once

#include "korvel_app_export.h"
#include "utils/markdown/markdown_emoji_scan.h"

#include <QList>
#include <QString>
#include <QStringList>

// One message body as the views draw it: a flat list of blocks, each a piece of text with its
// own selectable text view (paragraph, heading, code block, table), a rule or a picture. Rich
// text is built only from escaped runs and fixed tags; a link's href is its index in the
// block's link table, and each custom emoji stands in the text as a transparent spacer picture
// (the emoji view is laid over it), in the order of `emojis`.
struct KORVEL_APP_EXPORT MarkdownBlock {
    enum class Kind { Paragraph, Heading, Code, Table, Rule, Image };
    Kind kind = Kind::Paragraph;
    int level = 0;       // heading level 1..6
    int quoteDepth = 0;  // block quotes around it
    int listDepth = 0;   // lists around it
    QString marker;      // list item marker on the item's first block ("•", "3.", "☐", "☑")
    double fontSize = 0; // pixel size of the block's text
    int fontWeight = 400;
    QString html;        // Paragraph, Heading, Table
    QString text;        // Code: the code as written; Image: the alternative text
    QString language;    // Code
    QString imageUrl;    // Image: an address the media rule allows
    QStringList links;   // targets as written, by href index
    QList<MarkdownEmoji> emojis; // custom emoji in spacer order
};

struct KORVEL_APP_EXPORT MarkdownStyle {
    bool mobile = false;
    QString linkColor = QStringLiteral("#3b82f6");
    QString codeColor = QStringLiteral("#e11d48");
    QString codeBackground = QStringLiteral("#f1f5f9");
    QString mutedColor = QStringLiteral("#64748b");
    QString borderColor = QStringLiteral("#cbd5e1");

    double bodySize() const { return mobile ? 15.0 : 14.5; }
    static constexpr double codeSize = 13.0;
    static double headingSize(int level);
    static int headingWeight(int level);
    // Emoji drawn inside text of `fontSize` pixels.
    static double unicodeEmojiSize(double fontSize);
    static double customEmojiSize(double fontSize);
};

// The rich text source of a transparent spacer picture of the given pixel size.
namespace MarkdownSpacer {
inline const QString providerId = QStringLiteral("korvel-spacer");
}
