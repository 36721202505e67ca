#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// One emoji found in message text: a custom emoji (drawn as its picture) or a Unicode emoji
// that a shortcode stands for.
struct KORVEL_APP_EXPORT MarkdownEmoji {
    enum class Kind { Custom, Unicode };
    Kind kind = Kind::Unicode;
    qint64 id = 0;
    QString name;
    QString url; // only an address the media rule allows; empty: resolve by id
    bool animated = false;
    QString unicode;
    QString source; // the text as written

    // The custom emoji's tag as the emoji view reads it (with "|url" when there is one).
    QString tag() const;
    bool operator==(const MarkdownEmoji &) const = default;
};

// Finds the custom emoji tags and known shortcodes of a text, left to right, without overlaps.
// A shortcode resolves, by its lower-cased name, to a custom emoji of the user's academies,
// else to a Unicode emoji (built-in shortcuts, then the catalogue); unknown ones stay text.
// A "<" or ":" right after a backslash starts nothing (the escape wins).
namespace MarkdownEmojiScan {

struct Token {
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    MarkdownEmoji emoji;
};

using ShortcodeLookup = std::function<std::optional<MarkdownEmoji>(const QString &lowerName)>;

KORVEL_APP_EXPORT QList<Token> find(QStringView text, const ShortcodeLookup &lookup);

} // namespace MarkdownEmojiScan
