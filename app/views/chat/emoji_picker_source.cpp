#include "views/chat/emoji_picker_source.h"

#include "services/academy_media_service.h"
#include "services/recent_emojis_service.h"

EmojiPickerSource EmojiPickerSource::services()
{
    EmojiPickerSource source;
    source.emojiGroups = [] { return AcademyMediaService::instance().myEmojiGroups(); };
    source.stickerGroups = [] { return AcademyMediaService::instance().myStickerGroups(); };
    source.recentEmojis = [](bool reactions) {
        return reactions ? RecentEmojisService::recentReactions() : RecentEmojisService::recentEmojis();
    };
    source.recentStickers = [] { return RecentEmojisService::recentStickers(); };
    source.searchEmojis = [](const QString &query) { return AcademyMediaService::instance().searchEmojis(query); };
    source.searchStickers = [](const QString &query) { return AcademyMediaService::instance().searchStickers(query); };
    source.emojiById = [](qint64 id) { return AcademyMediaService::instance().getEmojiById(id); };
    source.emojiByName = [](const QString &name) { return AcademyMediaService::instance().getEmojiByName(name); };
    // Recording is not awaited: the recent list's change reaches the picker as a media change.
    source.recordEmoji = [](const QString &text, bool reaction) {
        if (reaction)
            RecentEmojisService::recordReaction(text);
        else
            RecentEmojisService::recordEmoji(text);
    };
    source.recordSticker = [](const Sticker &sticker) { RecentEmojisService::recordSticker(sticker); };
    return source;
}
