#include "views/chat/message_arrival_tracker.h"

void MessageArrivalTracker::track(std::optional<qint64> channelId, std::optional<qint64> newestId)
{
    m_channelId = channelId;
    m_newestId = newestId;
}

MessageArrivalTracker::Arrivals MessageArrivalTracker::onMessagesChanged(qint64 channelId, const QList<MessagePtr> &messages,
                                                                         qint64 currentUserId)
{
    if (channelId <= 0)
        return {};
    const std::optional<qint64> newest = messages.isEmpty() ? std::nullopt : std::optional<qint64>(messages.first()->id);
    if (m_channelId != channelId) {
        track(channelId, newest); // a first load never counts
        return {};
    }
    const std::optional<qint64> seen = m_newestId;
    m_newestId = newest;
    if (!seen || !newest || *newest <= *seen)
        return {};
    int count = 0;
    while (count < messages.size() && messages[count]->id > *seen)
        ++count;
    return {count, messages.first()->userId == currentUserId};
}
