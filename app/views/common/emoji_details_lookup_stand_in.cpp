#include "views/common/emoji_details_lookup_stand_in.h"

EmojiDetailsLookupStandIn::EmojiDetailsLookupStandIn()
{
    EmojiDetailsLookup::setFetch([this](qint64 id, EmojiDetailsLookup::Answer answer) {
        m_requests.append(id);
        m_pending.append({id, std::move(answer)});
    });
}

EmojiDetailsLookupStandIn::~EmojiDetailsLookupStandIn()
{
    EmojiDetailsLookup::setFetch({});
}

void EmojiDetailsLookupStandIn::releaseAll()
{
    const auto pending = std::exchange(m_pending, {});
    for (const auto &[id, answer] : pending) {
        const auto it = m_known.constFind(id);
        answer(it == m_known.constEnd() ? std::nullopt : std::optional<CustomEmoji>(*it));
    }
}
