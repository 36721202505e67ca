#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"
#include "models/sticker.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// What the picker reads and records: the signed-in user's academy media and recent lists. The
// default reads the process-wide services; tests give tables.
struct KORVEL_APP_EXPORT EmojiPickerSource {
    std::function<QList<AcademyEmojiGroup>()> emojiGroups;
    std::function<QList<AcademyStickerGroup>()> stickerGroups;
    // The recent reactions when `reactions`, else the recent emoji; newest first.
    std::function<QStringList(bool reactions)> recentEmojis;
    std::function<QList<Sticker>()> recentStickers;
    std::function<QList<CustomEmoji>(const QString &query)> searchEmojis;
    std::function<QList<Sticker>(const QString &query)> searchStickers;
    std::function<std::optional<CustomEmoji>(qint64 id)> emojiById;
    std::function<std::optional<CustomEmoji>(const QString &lowerCaseName)> emojiByName;
    std::function<void(const QString &text, bool reaction)> recordEmoji;
    std::function<void(const Sticker &sticker)> recordSticker;

    static EmojiPickerSource services();
};
