#include "services/emoji_descriptor.h"

#include "services/academy_media_service.h"
#include "services/api_client.h"
#include "utils/markup/quick_emoji_shortcuts.h"
#include "services/twemoji_service.h"
#include "utils/deferred.h"

#include <QHash>
#include <QSharedPointer>
#include <list>

namespace {

struct EmojiDetailsLru {
    std::list<std::pair<qint64, CustomEmojiDetails>> order; // oldest first
    QHash<qint64, std::list<std::pair<qint64, CustomEmojiDetails>>::iterator> index;
};

EmojiDetailsLru &emojiDetailsCache()
{
    static EmojiDetailsLru cache;
    return cache;
}

using EmojiDetailsFetch = Deferred<std::optional<CustomEmojiDetails>>;

QHash<qint64, EmojiDetailsFetch> &emojiInflightDetails()
{
    static QHash<qint64, EmojiDetailsFetch> inflight;
    return inflight;
}

std::optional<CustomEmojiDetails> emojiPeekDetails(qint64 id)
{
    const auto &cache = emojiDetailsCache();
    if (const auto it = cache.index.constFind(id); it != cache.index.constEnd())
        return it.value()->second;
    return std::nullopt;
}

std::optional<qint64> emojiPositive(qint64 id)
{
    return id > 0 ? std::optional(id) : std::nullopt;
}

QCoro::Task<void> emojiRunFetch(qint64 id, EmojiDetailsFetch fetch)
{
    const QString path = QStringLiteral("/api/v1/emojis/") + QString::number(id);
    const ApiResponse response = co_await ApiClient::get(path);
    std::optional<CustomEmojiDetails> details;
    if (response.isSuccess() && !response.json().isEmpty())
        details = CustomEmojiDetails::fromJson(response.json());
    if (details)
        EmojiDescriptor::cacheDetails(id, *details);
    if (emojiInflightDetails().value(id) == fetch)
        emojiInflightDetails().remove(id);
    fetch.resolve(details);
}

} // namespace

ResolvedEmoji EmojiDescriptor::resolve(const QString &text)
{
    const QString t = TwemojiService::trimmed(text);
    const AcademyMediaService &media = AcademyMediaService::instance();
    ResolvedEmoji r;
    if (const auto tag = CustomEmoji::tryParseTag(t)) {
        const std::optional<CustomEmoji> emoji = media.getEmojiById(tag->id);
        const QString name = emoji && !emoji->name.isEmpty() ? emoji->name : tag->name;
        const std::optional<CustomEmojiDetails> details = emojiPeekDetails(tag->id);
        std::optional<qint64> academyId;
        if (emoji && emoji->academyId > 0)
            academyId = emoji->academyId;
        else if (details)
            academyId = emojiPositive(details->emoji.academyId);
        std::optional<QString> academyName;
        if (emoji && emoji->academyName && !emoji->academyName->isEmpty())
            academyName = emoji->academyName;
        else if (details && !details->academyName.isEmpty())
            academyName = details->academyName;
        else if (academyId) {
            for (const AcademyEmojiGroup &group : media.myEmojiGroups())
                if (group.academyId == *academyId && !group.academyName.isEmpty()) {
                    academyName = group.academyName;
                    break;
                }
        }
        r.isCustom = true;
        r.customEmojiId = tag->id;
        r.shortcode = u':' + name + u':';
        r.slug = name;
        r.displayName = name;
        r.academyId = academyId;
        r.academyName = academyName;
        return r;
    }
    if (t.size() >= 3 && t.startsWith(u':') && t.endsWith(u':')) {
        const QString inner = TwemojiService::trimmed(t.mid(1, t.size() - 2));
        const QString key = inner.toLower();
        QString unicode = QuickEmojiShortcuts::emojiFor(key).value_or(QString());
        if (unicode.isEmpty())
            if (const TwemojiItem *item = TwemojiService::findByName(key))
                unicode = item->emoji;
        if (!unicode.isEmpty()) {
            r.slug = TwemojiService::shortcodeSlugFor(unicode);
            r.shortcode = u':' + r.slug + u':';
            r.displayName = TwemojiService::displayNameFor(unicode);
            return r;
        }
        if (const auto custom = media.getEmojiByName(inner)) {
            r.isCustom = true;
            r.customEmojiId = custom->id;
            r.shortcode = u':' + custom->name + u':';
            r.slug = custom->name;
            r.displayName = custom->name;
            r.academyId = emojiPositive(custom->academyId);
            r.academyName = custom->academyName;
            return r;
        }
        r.slug = inner;
        r.shortcode = u':' + inner + u':';
        r.displayName = QString(inner).replace(u'_', u' ');
        return r;
    }
    r.slug = TwemojiService::shortcodeSlugFor(t);
    r.shortcode = u':' + r.slug + u':';
    r.displayName = TwemojiService::displayNameFor(t);
    return r;
}

void EmojiDescriptor::cacheDetails(qint64 id, const CustomEmojiDetails &details)
{
    auto &cache = emojiDetailsCache();
    if (const auto it = cache.index.find(id); it != cache.index.end()) {
        cache.order.erase(it.value());
        cache.index.erase(it);
    }
    cache.order.emplace_back(id, details);
    cache.index.insert(id, std::prev(cache.order.end()));
    while (int(cache.order.size()) > detailsCacheLimit) {
        cache.index.remove(cache.order.front().first);
        cache.order.pop_front();
    }
}

std::optional<CustomEmojiDetails> EmojiDescriptor::getCachedDetails(qint64 id)
{
    auto &cache = emojiDetailsCache();
    const auto it = cache.index.find(id);
    if (it == cache.index.end())
        return std::nullopt;
    cache.order.splice(cache.order.end(), cache.order, it.value());
    return it.value()->second;
}

QCoro::Task<std::optional<CustomEmojiDetails>> EmojiDescriptor::fetchDetails(qint64 id)
{
    if (id < 1)
        co_return std::nullopt;
    if (auto cached = getCachedDetails(id))
        co_return cached;
    auto &inflight = emojiInflightDetails();
    EmojiDetailsFetch fetch;
    if (const auto it = inflight.constFind(id); it != inflight.constEnd()) {
        fetch = it.value();
    } else {
        inflight.insert(id, fetch);
        emojiRunFetch(id, fetch);
    }
    const std::optional<CustomEmojiDetails> details = co_await fetch;
    co_return details;
}

void EmojiDescriptor::clearCache()
{
    emojiDetailsCache().order.clear();
    emojiDetailsCache().index.clear();
    emojiInflightDetails().clear();
}

int EmojiDescriptor::cachedDetailsCount()
{
    return int(emojiDetailsCache().order.size());
}
