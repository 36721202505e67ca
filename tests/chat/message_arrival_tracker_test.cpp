#include "chat_messages.h"
#include "views/chat/message_arrival_tracker.h"

#include <gtest/gtest.h>

using namespace ChatMessages;

namespace {
constexpr qint64 kMe = 100;

QList<MessagePtr> arrivalList(std::initializer_list<std::pair<qint64, qint64>> idsAndAuthors)
{
    QList<MessagePtr> list;
    for (const auto &[id, author] : idsAndAuthors)
        list.append(make(id, author, utc(1, 10, 0)));
    return list;
}
} // namespace

TEST(MessageArrivalTracker, CountsOnlyMessagesNewerThanTheOnesSeen)
{
    using Arr = MessageArrivalTracker::Arrivals;
    MessageArrivalTracker tracker;
    // The first load of a channel is never new.
    EXPECT_EQ(tracker.onMessagesChanged(7, arrivalList({{20, 1}, {10, 1}}), kMe), Arr{});
    EXPECT_EQ(tracker.newestId(), 20);
    // Three from others arrive; the same notification again changes nothing.
    const QList<MessagePtr> three = arrivalList({{50, 2}, {40, 1}, {30, 2}, {20, 1}, {10, 1}});
    EXPECT_EQ(tracker.onMessagesChanged(7, three, kMe), (Arr{3, false}));
    EXPECT_EQ(tracker.onMessagesChanged(7, three, kMe), Arr{});
    // An older page, an edit or a deletion of the newest never count.
    EXPECT_EQ(tracker.onMessagesChanged(7, three + arrivalList({{5, 1}}), kMe), Arr{});
    EXPECT_EQ(tracker.onMessagesChanged(7, three.mid(1), kMe), Arr{});
    EXPECT_EQ(tracker.newestId(), 40);
    // One's own message arrives.
    EXPECT_EQ(tracker.onMessagesChanged(7, arrivalList({{60, kMe}, {40, 1}}), kMe), (Arr{1, true}));
    // Another channel starts over; an emptied list forgets the newest id until a message comes.
    EXPECT_EQ(tracker.onMessagesChanged(8, arrivalList({{90, 2}}), kMe), Arr{});
    EXPECT_EQ(tracker.channelId(), 8);
    EXPECT_EQ(tracker.onMessagesChanged(8, {}, kMe), Arr{});
    EXPECT_EQ(tracker.onMessagesChanged(8, arrivalList({{95, 2}}), kMe), Arr{});
    EXPECT_EQ(tracker.onMessagesChanged(8, arrivalList({{99, 2}, {95, 2}}), kMe), (Arr{1, false}));
    // No channel: nothing.
    EXPECT_EQ(tracker.onMessagesChanged(0, arrivalList({{120, 2}}), kMe), Arr{});
}

TEST(MessageArrivalTracker, SelectingAChannelAgainStartsFromItsNewestMessage)
{
    MessageArrivalTracker tracker;
    tracker.track(7, 20);
    EXPECT_EQ(tracker.onMessagesChanged(7, arrivalList({{30, 2}, {25, 2}, {20, 1}}), kMe).count, 2);
    tracker.track(7, 30);
    EXPECT_EQ(tracker.onMessagesChanged(7, arrivalList({{30, 2}, {25, 2}, {20, 1}}), kMe).count, 0);
    tracker.clear();
    EXPECT_EQ(tracker.channelId(), std::nullopt);
}
