#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji_details.h"

#include <QCoroTask>
#include <QString>
#include <optional>

// One description of any emoji text the client shows: a custom emoji tag, a :shortcode: or a
// Unicode emoji.
struct KORVEL_APP_EXPORT ResolvedEmoji {
    bool isCustom = false;
    std::optional<qint64> customEmojiId;
    QString shortcode;
    QString slug;
    QString displayName;
    std::optional<qint64> academyId;
    std::optional<QString> academyName;

    bool operator==(const ResolvedEmoji &) const = default;
};

// Resolves emoji texts from the catalogue and the academy media held in memory (never waits),
// and fetches the server's details of a custom emoji once, into a 128-entry LRU.
class KORVEL_APP_EXPORT EmojiDescriptor {
public:
    static constexpr int detailsCacheLimit = 128;

    static ResolvedEmoji resolve(const QString &text);
    static QString shortcodeFor(const QString &text) { return resolve(text).shortcode; }
    static QCoro::Task<std::optional<CustomEmojiDetails>> fetchDetails(qint64 id);
    // A hit counts as a use.
    static std::optional<CustomEmojiDetails> getCachedDetails(qint64 id);
    static void cacheDetails(qint64 id, const CustomEmojiDetails &details);
    static void clearCache();
    static int cachedDetailsCount();
};
