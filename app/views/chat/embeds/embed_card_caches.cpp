#include "views/chat/embeds/embed_card_caches.h"

#include "providers/session_hooks.h"
#include "views/chat/embeds/event_embed_card.h"
#include "views/chat/embeds/group_embed_card.h"
#include "views/chat/embeds/invite_embed_card.h"
#include "views/chat/embeds/voice_invite_embed_card.h"
#include "views/forum/forum_post_embed_card.h"

#include <memory>

void EmbedCardCaches::clearAll()
{
    InviteEmbedCard::clearCache();
    VoiceInviteEmbedCard::clearCache();
    GroupEmbedCard::clearCache();
    ForumPostEmbedCard::clearCache();
    EventEmbedCard::clearCache(); // last: it wakes the cards that show an event
}

void EmbedCardCaches::addTo(SessionHooks &hooks)
{
    const std::function<void()> earlierReset = hooks.resetBeforeSocket;
    hooks.resetBeforeSocket = [earlierReset] {
        if (earlierReset)
            earlierReset();
        clearAll();
    };
    const auto lastUser = std::make_shared<std::optional<qint64>>();
    const std::function<void(const std::optional<User> &)> earlierBind = hooks.bindAccount;
    hooks.bindAccount = [earlierBind, lastUser](const std::optional<User> &user) {
        if (earlierBind)
            earlierBind(user);
        const std::optional<qint64> id = user ? std::optional<qint64>(user->id) : std::nullopt;
        if (*lastUser && id != *lastUser)
            clearAll();
        if (id)
            *lastUser = id;
    };
}
