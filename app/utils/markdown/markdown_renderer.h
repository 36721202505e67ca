#pragma once

#include "korvel_app_export.h"
#include "utils/markdown/markdown_document.h"
#include "utils/markdown/markdown_emoji_scan.h"

#include <QList>
#include <QString>

// Message content (after the formatting pre-pass) into blocks: md4c with GitHub's dialect,
// raw HTML off and e-mail autolinks off. md4c knows nothing of the emoji tokens and reads
// emphasis inside them, so custom emoji tags and known shortcodes become private-use
// placeholders before parsing and come back as emoji in text and as written inside code, link
// targets and picture texts. Autolink-shaped texts of other schemes ("<t:99999999999>") and
// e-mail autolinks are kept as written.
class KORVEL_APP_EXPORT MarkdownRenderer {
public:
    // Blocks past this many are dropped (outside input is bounded).
    static constexpr int maxBlocks = 2000;

    static QList<MarkdownBlock> render(const QString &content, const MarkdownStyle &style,
                                       const MarkdownEmojiScan::ShortcodeLookup &lookup);
    // The text a selection copies: every U+FFFC (a spacer) becomes its emoji's shortcode, in
    // order from `firstEmoji`.
    static QString copyText(const QString &selected, const QList<MarkdownEmoji> &emojis, qsizetype firstEmoji);
};
