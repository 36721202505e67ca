#include "chat_messages.h"
#include "views/chat/message_list_rules.h"

#include <gtest/gtest.h>

using namespace ChatMessages;
using Rules = MessageListRules;

TEST(MessageListRules, GroupsAndDividersFollowTheLocalDayAndTheFiveMinuteWindow)
{
    EastZone zone;
    struct RulesGroupCase {
        const char *name;
        Timestamp older, newer;
        qint64 olderAuthor;
        bool header, divider;
    };
    const RulesGroupCase cases[] = {
        {"5:59 apart joins the group", utc(1, 10, 0, 0), utc(1, 10, 5, 59), 1, false, false},
        {"6:00 apart starts a new one", utc(1, 10, 0, 0), utc(1, 10, 6, 0), 1, true, false},
        {"another author", utc(1, 10, 0, 0), utc(1, 10, 1, 0), 2, true, false},
        {"local midnight between them", utc(1, 18, 59, 30), utc(1, 19, 0, 30), 1, true, true},
        {"UTC midnight is not the local one", utc(1, 23, 59, 30), utc(2, 0, 0, 30), 1, false, false},
    };
    for (const RulesGroupCase &c : cases) {
        SCOPED_TRACE(c.name);
        const MessagePtr older = make(1, c.olderAuthor, c.older);
        const MessagePtr newer = make(2, 1, c.newer);
        EXPECT_EQ(Rules::startsGroup(*newer, older.get()), c.header);
        EXPECT_EQ(Rules::showsDateDivider(*newer, older.get(), true), c.divider);
    }
    // The oldest loaded message always heads a group; its divider waits for the channel's start.
    const MessagePtr oldest = make(1, 1, utc(1, 10, 0));
    EXPECT_TRUE(Rules::startsGroup(*oldest, nullptr));
    EXPECT_FALSE(Rules::showsDateDivider(*oldest, nullptr, true));
    EXPECT_TRUE(Rules::showsDateDivider(*oldest, nullptr, false));
}

TEST(MessageListRules, AwayFlagKeepsItsValueBetweenTheThresholds)
{
    struct RulesAwayCase {
        bool away;
        double pixels;
        bool next;
    };
    const RulesAwayCase cases[] = {
        {false, 200, false}, {false, 201, true}, {true, 150, true}, {true, 80, true},
        {true, 79.5, false}, {false, 150, false}, {false, 0, false}, {true, 5000, true},
    };
    for (const RulesAwayCase &c : cases)
        EXPECT_EQ(Rules::nextAwayFromBottom(c.away, c.pixels), c.next) << c.away << " at " << c.pixels;
}

TEST(MessageListRules, ScrollPositionPagesNearTheTopAndClearsAtTheBottom)
{
    using A = Rules::ScrollActions;
    struct RulesScrollCase {
        double pixels, maxExtent;
        bool canPage;
        int newBelow, unread;
        A expected;
    };
    const RulesScrollCase cases[] = {
        {550, 1000, true, 3, 2, {true, false, false}},  // within 450 of the top
        {549, 1000, true, 3, 2, {false, false, false}},
        {900, 1000, false, 0, 0, {false, false, false}}, // no older page or one already loading
        {41, 0, true, 0, 0, {false, false, false}},      // nothing to scroll: no paging
        {40, 1000, true, 3, 2, {false, true, true}},     // at the bottom
        {0, 1000, true, 0, 0, {false, false, false}},
        {10, 300, true, 0, 4, {false, false, true}},
    };
    for (const RulesScrollCase &c : cases)
        EXPECT_EQ(Rules::onScroll(c.pixels, c.maxExtent, c.canPage, c.newBelow, c.unread), c.expected) << c.pixels;

    EXPECT_TRUE(Rules::pagesOnScrollUpdate(5, 600, 1000));
    EXPECT_FALSE(Rules::pagesOnScrollUpdate(-5, 600, 1000)); // toward the newest
    EXPECT_FALSE(Rules::pagesOnScrollUpdate(5, 500, 1000));
}

TEST(MessageListRules, ArrivalsAndTheReturnToThePresent)
{
    using Ar = Rules::Arrival;
    EXPECT_EQ(Rules::arrivalAction(true, false, 900), Ar::ScrollToBottom);
    EXPECT_EQ(Rules::arrivalAction(false, true, 500), Ar::CountBelow);
    EXPECT_EQ(Rules::arrivalAction(false, true, 40), Ar::ScrollToBottom);
    EXPECT_EQ(Rules::arrivalAction(false, false, 500), Ar::Nothing);

    using P = Rules::PresentScroll;
    EXPECT_EQ(Rules::presentScroll(2201, false), (P{1400.0, 250}));
    EXPECT_EQ(Rules::presentScroll(2200, false), (P{std::nullopt, 250}));
    EXPECT_EQ(Rules::presentScroll(9000, true), (P{std::nullopt, 0}));
    EXPECT_EQ(Rules::sideChatPresentScroll(false), (P{std::nullopt, 250}));
    EXPECT_EQ(Rules::sideChatPresentScroll(true), (P{std::nullopt, 0}));

    EXPECT_TRUE(Rules::sideChatFollowsArrival(true, 900));
    EXPECT_TRUE(Rules::sideChatFollowsArrival(false, 40));
    EXPECT_FALSE(Rules::sideChatFollowsArrival(false, 41));
    EXPECT_TRUE(Rules::showsJumpPill(true, 0));
    EXPECT_TRUE(Rules::showsJumpPill(false, 2));
    EXPECT_FALSE(Rules::showsJumpPill(false, 0));

    using J = Rules::JumpList;
    EXPECT_EQ(Rules::jumpList(true, true, true), J::SideChat);
    EXPECT_EQ(Rules::jumpList(true, false, true), J::Channel);
    EXPECT_EQ(Rules::jumpList(false, true, true), J::Channel);
    EXPECT_EQ(Rules::jumpList(false, true, false), J::None);
}

TEST(MessageListRules, OffsetEstimateAddsTheItemsBelowTheTarget)
{
    EastZone zone;
    const QString twoLines(112, u'x'); // 112 / 56 = 2 lines
    const MessagePtr m2 = make(2, 1, utc(1, 9, 0), QStringLiteral("a\nb\nc")); // 2 breaks
    const MessagePtr m1 = with(make(3, 2, utc(1, 10, 0), QString()), [](Message &m) {
        m.replyToId = 2;
        m.attachments = {attachment(QStringLiteral("image/png")), attachment(QStringLiteral("Video/MP4")),
                         attachment(QStringLiteral("application/pdf")), QStringLiteral("not a record")};
    });
    const MessagePtr m0 = with(make(4, 2, utc(1, 10, 1), twoLines), [](Message &m) {
        m.reactions = {MessageReaction{}};
    });
    const QList<MessagePtr> list{m0, m1, m2};

    // m0: 24 + 2 lines (40) + reactions (30); m1: header 46 + reply 24 + media once 220 + 2 × 66;
    // m2: header 46 (+ 42 divider when the channel starts there) + 2 lines (40).
    EXPECT_EQ(Rules::estimateOffsetToIndex(list, 0, true), 8);
    EXPECT_EQ(Rules::estimateOffsetToIndex(list, 2, true), 8 + 94 + 422);
    EXPECT_EQ(Rules::estimateOffsetToIndex(list, 3, true), 8 + 94 + 422 + 86);
    EXPECT_EQ(Rules::estimateOffsetToIndex(list, 3, false), 8 + 94 + 422 + 128);

    const MessagePtr tall = make(5, 1, utc(1, 11, 0), QString(20, u'\n'));
    EXPECT_EQ(Rules::estimateItemHeight(*tall, nullptr, true), 46 + 14 * 20); // at most 14 lines
}

TEST(MessageListRules, JumpTargetRestsAboveTheBottomAndIsCorrectedOnlyWhenFarOff)
{
    EXPECT_EQ(Rules::jumpTarget(1000, 600), 820);
    EXPECT_EQ(Rules::jumpTarget(100, 600), 0);
    EXPECT_EQ(Rules::clampToExtent(820, 500), 500);
    EXPECT_EQ(Rules::clampToExtent(820, -10), 0);

    EXPECT_EQ(Rules::jumpCorrection(820, 2000, 800), std::nullopt);    // 20 px off
    EXPECT_EQ(Rules::jumpCorrection(820, 2000, 500), 820.0);           // grown extent: full target
    EXPECT_EQ(Rules::jumpCorrection(820, 600, 500), 600.0);            // still clamped
    EXPECT_EQ(Rules::jumpCorrection(820, 600, 560), std::nullopt);     // 40 px off the clamped one
}
