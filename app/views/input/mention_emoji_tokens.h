#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/emoji_tag.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One run the message field draws specially: a highlighted token, or a custom emoji drawn as
// a picture.
struct KORVEL_APP_EXPORT MentionFieldRun {
    qsizetype start = 0;
    qsizetype end = 0;
    bool mention = false;
    // Emoji runs: the emoji the store knows, else what the tag itself says.
    std::optional<CustomEmoji> emoji;
    EmojiTag::Parsed tag;
};

// The field's custom emoji tokens: valid tags (known or not) and shortcodes of known custom
// emoji, outside code spans, tilde fences, http(s) links and backslash escapes.
class KORVEL_APP_EXPORT MentionEmojiTokens {
public:
    using EmojiById = std::function<std::optional<CustomEmoji>(qint64)>;
    using EmojiByName = std::function<std::optional<CustomEmoji>(const QString &lowerName)>;
    static QList<MentionFieldRun> find(const QString &text, const EmojiById &byId, const EmojiByName &byName);
};
