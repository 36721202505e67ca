#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/emoji_tag.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

// What a shortcode name stands for: an academy's custom emoji, else a Unicode emoji (quick
// shortcut or catalogue).
struct KORVEL_APP_EXPORT MarkupShortcodeTarget {
    std::optional<CustomEmoji> custom;
    QString emoji; // set when `custom` is none
};

// One custom emoji tag or known shortcode found in message content.
struct KORVEL_APP_EXPORT MarkupEmojiToken {
    enum class Kind { CustomTag, Shortcode };
    Kind kind = Kind::CustomTag;
    qsizetype start = 0;
    qsizetype end = 0; // one past the last character
    EmojiTag::Parsed tag; // CustomTag: the tag as written (id above 0)
    QString name;         // Shortcode: the name between the colons, lower case
    MarkupShortcodeTarget target; // Shortcode: what it resolved to
};

// The custom emoji tag and shortcode readers of rendered message text.
class KORVEL_APP_EXPORT MarkupEmoji {
public:
    using Resolver = std::function<std::optional<MarkupShortcodeTarget>(const QString &lowerName)>;

    // An academy's emoji by name, then the quick shortcuts, then the catalogue; none for a name
    // nobody knows (it stays text).
    static std::optional<MarkupShortcodeTarget> resolveShortcode(const QString &lowerName);

    // Every valid tag and known shortcode in text order, as an inline parser finds them at each
    // position: "<" starts a tag only when the whole tag is valid (id above 0), ":" starts a
    // shortcode ":[A-Za-z0-9_+-]+:" only when its name resolves. A position that starts neither
    // is text and the scan goes on at the next one, so "<:wave:0>" yields the shortcode ":wave:".
    // Code is not skipped: the markdown parser decides what is code. `resolve` defaults to
    // resolveShortcode.
    static QList<MarkupEmojiToken> findTokens(QStringView text, const Resolver &resolve = {});

    // The same, but only outside code spans, tilde fences, http(s) links and backslash escapes,
    // for plain-text views that have no markdown parser.
    static QList<MarkupEmojiToken> findTokensOutsideCode(const QString &text, const Resolver &resolve = {});

    // The picture address a tag carries in its "|extra" part, only when it passes the media
    // rule; otherwise the emoji is resolved by id.
    static std::optional<QString> tagImageUrl(const EmojiTag::Parsed &tag);
};
