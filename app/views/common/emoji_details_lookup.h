#pragma once

#include "models/custom_emoji.h"

#include <functional>
#include <optional>

// Where the emoji view asks for a custom emoji it has not loaded: given the id, the answer comes
// later through the callback (none when unknown or failed). The media service is wired in here;
// until then it answers none at once.
class EmojiDetailsLookup {
public:
    using Answer = std::function<void(std::optional<CustomEmoji>)>;
    using Fetch = std::function<void(qint64 id, Answer answer)>;

    static void setFetch(Fetch fetch) { fetchSlot() = std::move(fetch); }
    static void fetchEmojiById(qint64 id, Answer answer)
    {
        if (id <= 0 || !fetchSlot()) {
            answer(std::nullopt);
            return;
        }
        fetchSlot()(id, std::move(answer));
    }

private:
    static Fetch &fetchSlot()
    {
        static Fetch fetch;
        return fetch;
    }
};
