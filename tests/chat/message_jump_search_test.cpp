#include "chat_messages.h"
#include "views/chat/message_jump_search.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace ChatMessages;
using Search = MessageJumpSearch;

namespace {
// A channel of `total` messages with ids total..1 (newest first), loaded in pages of 50.
struct JumpChannel {
    int total = 0;
    int loaded = 0;
    int pageLoads = 0;
    bool alive = true;

    QList<MessagePtr> messages() const
    {
        QList<MessagePtr> list;
        for (int i = 0; i < loaded; ++i)
            list.append(make(total - i, 1, utc(1, 10, 0)));
        return list;
    }
    Search::Pager pager()
    {
        return {[this] { return messages(); }, [this] { return loaded < total; },
                [this]() -> QCoro::Task<void> {
                    ++pageLoads;
                    loaded = std::min(total, loaded + 50);
                    co_return;
                },
                [this] { return alive; }};
    }
};
} // namespace

TEST(MessageJumpSearch, EachLookFindsLoadsOrGivesUp)
{
    const QList<MessagePtr> list{make(30, 1, utc(1, 10, 0)), make(20, 1, utc(1, 10, 0))};
    int index = -1;
    EXPECT_EQ(Search::next(list, 20, true, 0, &index), Search::Step::Found);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Search::next(list, 10, true, 3), Search::Step::LoadOlder);
    EXPECT_EQ(Search::next(list, 10, true, 4), Search::Step::GiveUp);  // four pages at most
    EXPECT_EQ(Search::next(list, 10, false, 0), Search::Step::GiveUp); // no older page
    EXPECT_EQ(Search::next(list, 25, true, 0), Search::Step::GiveUp);  // a gap: deleted or never there
    EXPECT_EQ(Search::next({}, 10, true, 0), Search::Step::GiveUp);
}

TEST(MessageJumpSearch, LocatePagesAtMostFourTimes)
{
    JumpChannel channel{400, 50};
    // Six pages back: four loads, not found.
    const Search::Result far = QCoro::waitFor(Search::locate(channel.pager(), 400 - 5 * 50 - 10));
    EXPECT_EQ(far.index, std::nullopt);
    EXPECT_EQ(far.pagesLoaded, 4);
    EXPECT_EQ(channel.pageLoads, 4);
    EXPECT_FALSE(far.abandoned);

    JumpChannel near{400, 50};
    const Search::Result found = QCoro::waitFor(Search::locate(near.pager(), 400 - 120));
    EXPECT_EQ(found.index, 120);
    EXPECT_EQ(found.pagesLoaded, 2);

    JumpChannel shortChannel{70, 50};
    EXPECT_EQ(QCoro::waitFor(Search::locate(shortChannel.pager(), 1)).index, 69);
    EXPECT_EQ(QCoro::waitFor(Search::locate(shortChannel.pager(), -5)).pagesLoaded, 0); // channel start known

    JumpChannel closing{400, 50};
    closing.alive = false;
    const Search::Result gone = QCoro::waitFor(Search::locate(closing.pager(), 100));
    EXPECT_TRUE(gone.abandoned);
    EXPECT_EQ(closing.pageLoads, 1);
}
