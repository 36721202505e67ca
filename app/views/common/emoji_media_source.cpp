#include "views/common/emoji_media_source.h"

EmojiMediaSource &EmojiMediaSource::instance()
{
    static EmojiMediaSource source;
    return source;
}

void EmojiMediaSource::setLoaded(ById byId, ByName byName)
{
    m_byId = std::move(byId);
    m_byName = std::move(byName);
    emit changed();
}

void EmojiMediaSource::setCatalogue(CatalogueByEmoji byEmoji, CatalogueByName byName)
{
    m_catEmoji = std::move(byEmoji);
    m_catName = std::move(byName);
}
