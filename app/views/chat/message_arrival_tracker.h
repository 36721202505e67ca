#pragma once

#include "korvel_app_export.h"
#include "providers/message_page_merge.h"

#include <optional>

// Which messages are new at the bottom of the list on screen. It remembers the channel and the
// newest id it has seen there, so a first load, an older page, an edit or a deletion never count
// and a repeated store notification changes nothing.
class KORVEL_APP_EXPORT MessageArrivalTracker {
public:
    struct Arrivals {
        int count = 0;    // messages newer than the one seen last
        bool own = false; // the newest of them is the signed-in user's
        bool operator==(const Arrivals &) const = default;
    };

    // Starts over on a channel (a selection, or the same channel selected again).
    void track(std::optional<qint64> channelId, std::optional<qint64> newestId);
    void clear() { track(std::nullopt, std::nullopt); }

    // The channel's messages, newest first, after a store notification.
    Arrivals onMessagesChanged(qint64 channelId, const QList<MessagePtr> &messages, qint64 currentUserId);

    std::optional<qint64> channelId() const { return m_channelId; }
    std::optional<qint64> newestId() const { return m_newestId; }

private:
    std::optional<qint64> m_channelId;
    std::optional<qint64> m_newestId;
};
