#include "views/markdown/markdown_emoji_lookup.h"

#include "services/twemoji_service.h"
#include "views/common/emoji_media_source.h"
#include "views/common/emoji_rules.h"

std::optional<MarkdownEmoji> MarkdownEmojiLookup::resolve(const QString &lowerName)
{
    if (lowerName.isEmpty())
        return std::nullopt;
    const EmojiMediaSource &media = EmojiMediaSource::instance();
    if (const auto custom = media.emojiByName(lowerName)) {
        MarkdownEmoji e;
        e.kind = MarkdownEmoji::Kind::Custom;
        e.id = custom->id;
        e.name = custom->name;
        e.animated = custom->isAnimated;
        e.url = custom->assetUrl;
        return e;
    }
    std::optional<QString> unicode = EmojiRules::builtinEmoji(lowerName);
    if (!unicode) {
        if (const auto item = media.findByName(lowerName))
            unicode = item->emoji;
        else if (const TwemojiItem *found = TwemojiService::findByName(lowerName))
            unicode = found->emoji;
    }
    if (!unicode)
        return std::nullopt;
    MarkdownEmoji e;
    e.kind = MarkdownEmoji::Kind::Unicode;
    e.name = lowerName;
    e.unicode = *unicode;
    return e;
}

MarkdownEmojiScan::ShortcodeLookup MarkdownEmojiLookup::shortcodes()
{
    return [](const QString &lowerName) { return resolve(lowerName); };
}
