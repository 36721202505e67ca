#include "main/emoji_media_wiring.h"

#include "services/academy_media_service.h"
#include "services/twemoji_service.h"
#include "views/common/emoji_details_lookup.h"
#include "views/common/emoji_media_source.h"

#include <qcoro/qcorotask.h>

namespace {

QCoro::Task<void> answerEmojiFromMediaService(qint64 id, EmojiDetailsLookup::Answer answer)
{
    const std::optional<CustomEmoji> emoji = co_await AcademyMediaService::instance().fetchEmojiById(id);
    answer(emoji);
}

std::optional<EmojiMediaSource::CatalogueItem> catalogueItem(const TwemojiItem *item)
{
    if (!item)
        return std::nullopt;
    return EmojiMediaSource::CatalogueItem{item->emoji, TwemojiService::shortcodeSlugFor(item->emoji),
                                           item->localizedName()};
}

} // namespace

void EmojiMediaWiring::connect()
{
    AcademyMediaService &media = AcademyMediaService::instance();
    EmojiMediaSource &source = EmojiMediaSource::instance();
    source.setLoaded([&media](qint64 id) { return media.getEmojiById(id); },
                     [&media](const QString &name) { return media.getEmojiByName(name); });
    source.setCatalogue([](const QString &emoji) { return catalogueItem(TwemojiService::findByEmoji(emoji)); },
                        [](const QString &name) { return catalogueItem(TwemojiService::findByName(name)); });
    QObject::connect(&media, &AcademyMediaService::mediaRevisionChanged, &source, &EmojiMediaSource::notifyChanged,
                     Qt::UniqueConnection);
    EmojiDetailsLookup::setFetch(
        [](qint64 id, EmojiDetailsLookup::Answer answer) { answerEmojiFromMediaService(id, std::move(answer)); });
}
