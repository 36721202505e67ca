#pragma once

#include "korvel_app_export.h"
#include "utils/markup/message_format_context.h"

#include <QString>
#include <QStringList>
#include <optional>

// The formatting pre-pass of a message body: the markup's tokens (channel, event and time
// references, forum post and message links, mentions) become markdown links to in-app targets
// (InAppLink) before the markdown renderer reads the text. Code (spans, fences, indented
// blocks) stays as written; generated labels are escaped so they render literally, and no name
// can make a link of its own.
class KORVEL_APP_EXPORT MessageFormatter {
public:
    // The formatted content; the content itself when it holds no trigger (nothing cached then).
    // `content` is already sanitized (no lone surrogates).
    static QString formatMentions(const QString &content, const MessageFormatContext &context);

    // What a bubble keeps of its content.
    struct ContentState {
        QString sanitized;
        QString formatted;
        std::optional<QStringList> emojiOnly;
        bool plain = false; // shown as plain text: no markdown renderer, no embeds
    };
    static ContentState contentState(const QString &rawContent, const MessageFormatContext &context);

    // True when the text holds nothing the markdown renderer or the emoji views would change.
    static bool isPlainContent(const QString &sanitized);

    // Backslash-escapes the characters markdown reads as markup (every ASCII punctuation
    // character), keeping custom emoji tags and known shortcodes whole so that they still
    // render as emoji; line breaks become spaces.
    static QString escapeLabel(const QString &label);
    static void appendEscapedLabel(QString &out, const QString &label);
};
