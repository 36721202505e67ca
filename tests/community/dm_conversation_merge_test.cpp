#include "providers/dm_conversation_list_model.h"
#include "providers/dm_conversation_merge.h"
#include "providers/dm_page_rules.h"
#include "providers/dm_read_checkpoints.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kDmMergeMe = 7;

Message dmMergeMessage(qint64 id, qint64 authorId, qint64 second)
{
    Message m;
    m.id = id;
    m.userId = authorId;
    m.content = QStringLiteral("m%1").arg(id);
    m.createdAt = m.updatedAt = Timestamp::fromMicros(second * 1'000'000);
    return m;
}

// A conversation; a last message at `second` unless second < 0, then only `atSecond` (if >= 0).
DmConversation dmMergeConversation(qint64 partner, qint64 unread, qint64 lastId = 0, qint64 author = 0, qint64 second = -1,
                                   qint64 atSecond = -1)
{
    DmConversation c;
    c.partnerId = partner;
    c.unreadCount = unread;
    User u;
    u.id = partner;
    u.username = QStringLiteral("p%1").arg(partner);
    c.recipient = u;
    if (lastId > 0 && second >= 0) {
        c.lastMessage = dmMergeMessage(lastId, author, second);
        c.lastMessageAt = c.lastMessage->createdAt;
    } else if (atSecond >= 0) {
        c.lastMessageAt = Timestamp::fromMicros(atSecond * 1'000'000);
    }
    return c;
}

QList<qint64> dmMergePartners(const QList<DmConversation> &list)
{
    QList<qint64> ids;
    for (const DmConversation &c : list)
        ids.append(c.partnerId);
    return ids;
}

} // namespace

TEST(DmConversationMerge, UnreadCountsFollowOwnershipCheckpointsAndTheNewerCopy)
{
    struct DmMergeCase {
        const char *name;
        DmConversation server;
        std::optional<DmConversation> local;
        bool checkpointed;
        qint64 lastRead;
        std::optional<qint64> active;
        qint64 unread;
        qint64 lastMessageId;
    };
    const DmMergeCase cases[] = {
        {"server count stands", dmMergeConversation(1, 3, 100, 1, 50), std::nullopt, false, 0, std::nullopt, 3, 100},
        {"the user wrote last", dmMergeConversation(1, 3, 100, kDmMergeMe, 50), std::nullopt, false, 0, std::nullopt, 0, 100},
        {"local copy written by the user", dmMergeConversation(1, 3, 100, 1, 50), dmMergeConversation(1, 0, 100, kDmMergeMe, 50),
         false, 0, std::nullopt, 0, 100},
        {"read up to the checkpoint", dmMergeConversation(1, 2, 100, 1, 50), std::nullopt, true, 100, std::nullopt, 0, 100},
        {"checkpoint older than the last message", dmMergeConversation(1, 2, 100, 1, 50), std::nullopt, true, 99, std::nullopt, 2, 100},
        {"checkpoint not trusted", dmMergeConversation(1, 2, 100, 1, 50), std::nullopt, false, 100, std::nullopt, 2, 100},
        {"open conversation", dmMergeConversation(1, 4, 100, 1, 50), std::nullopt, false, 0, 1, 0, 100},
        {"local read and not older", dmMergeConversation(1, 4, 100, 1, 50), dmMergeConversation(1, 0, 100, 1, 50), false, 0,
         std::nullopt, 0, 100},
        {"local read but older", dmMergeConversation(1, 4, 101, 1, 60), dmMergeConversation(1, 0, 100, 1, 50), false, 0,
         std::nullopt, 4, 101},
        {"local newer keeps its message and the larger count", dmMergeConversation(1, 1, 100, 1, 50),
         dmMergeConversation(1, 5, 102, 1, 70), false, 0, std::nullopt, 5, 102},
        {"local newer, server without any time", dmMergeConversation(1, 6), dmMergeConversation(1, 2, 102, 1, 70), false, 0,
         std::nullopt, 6, 102},
    };
    for (const DmMergeCase &c : cases) {
        DmConversationMerge::Context context;
        context.currentUserId = kDmMergeMe;
        context.activePartnerId = c.active;
        if (c.checkpointed)
            context.checkpointedPartners.insert(1);
        context.lastReadByPartner.insert(1, c.lastRead);
        QList<DmConversation> local;
        if (c.local)
            local.append(*c.local);
        const QList<DmConversation> merged = DmConversationMerge::merge({c.server}, local, context);
        ASSERT_EQ(merged.size(), 1) << c.name;
        EXPECT_EQ(merged[0].unreadCount, c.unread) << c.name;
        EXPECT_EQ(merged[0].lastMessage ? merged[0].lastMessage->id : 0, c.lastMessageId) << c.name;
        EXPECT_EQ(merged[0].lastMessageAt, DmConversationMerge::knownTime(merged[0])) << c.name;
    }
}

TEST(DmConversationMerge, KeepsLocalOnlyConversationsAndSortsByActivityThenPartner)
{
    DmConversationMerge::Context context;
    context.currentUserId = kDmMergeMe;
    const QList<DmConversation> server{dmMergeConversation(5, 0, 500, 5, 10), dmMergeConversation(3, 0, 300, 3, 30),
                                       dmMergeConversation(4, 0, 400, 4, 30), dmMergeConversation(9, 0),
                                       dmMergeConversation(5, 7, 501, 5, 99) /* listed twice: the first stands */};
    const QList<DmConversation> local{dmMergeConversation(8, 1, 800, 8, 20), dmMergeConversation(2, 0, -1, 0, -1, 40)};
    const QList<DmConversation> merged = DmConversationMerge::merge(server, local, context);
    // 2 at 40 (time only), 3 and 4 tie at 30 (smaller partner first), 8 at 20, 5 at 10, 9 at the epoch.
    EXPECT_EQ(dmMergePartners(merged), (QList<qint64>{2, 3, 4, 8, 5, 9}));
    EXPECT_EQ(merged[4].unreadCount, 0);
    EXPECT_EQ(merged[3].unreadCount, 1);
}

TEST(DmPageRules, NewestAndOlderPagesDecideWhetherMoreExist)
{
    using DmPageRules::afterNewestPage;
    using DmPageRules::afterOlderPage;
    EXPECT_EQ(afterNewestPage(std::nullopt, 49, 0), false);
    EXPECT_EQ(afterNewestPage(std::nullopt, 50, 0), true);
    EXPECT_EQ(afterNewestPage(false, 50, 0), false); // a later full page never undoes "no more"
    EXPECT_EQ(afterNewestPage(true, 10, 0), false);
    EXPECT_EQ(afterNewestPage(std::nullopt, 10, 60), false); // larger cache: set once, by the page
    EXPECT_EQ(afterNewestPage(true, 10, 60), true);
    EXPECT_EQ(afterOlderPage(std::nullopt, 49), false);
    EXPECT_EQ(afterOlderPage(std::nullopt, 50), std::nullopt);
    EXPECT_EQ(afterOlderPage(true, 50), true);
}

TEST(DmReadCheckpoints, StoredFormRoundTripsAndSkipsWhatIsNotAnEntry)
{
    EXPECT_EQ(DmReadCheckpoints::keyFor(1200000000000000001), QStringLiteral("korvel_last_read_dm_1200000000000000001"));
    const QHash<qint64, qint64> held{{1200000000000000002, 1400000000000000901}, {3, 4}};
    EXPECT_EQ(DmReadCheckpoints::parse(DmReadCheckpoints::serialize(held)), held);
    EXPECT_EQ(DmReadCheckpoints::serialize(held).count(u'"'), 4); // keys quoted, ids written as numbers

    const auto mixed = DmReadCheckpoints::parse(
        QStringLiteral(R"({"12":1400000000000000901,"x":5,"13":"6","14":null,"15":7.0,"1e3":9})"));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(*mixed, (QHash<qint64, qint64>{{12, 1400000000000000901}, {15, 7}}));
    EXPECT_TRUE(DmReadCheckpoints::parse(QString())->isEmpty());
    QString error;
    EXPECT_FALSE(DmReadCheckpoints::parse(QStringLiteral("[1,2]"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(DmReadCheckpoints::parse(QStringLiteral("{broken")));
}

TEST(DmConversationListModel, ReportsMovesInsertsRemovalsAndChangedRows)
{
    DmConversationListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCurrentUserId(kDmMergeMe);
    model.assign({dmMergeConversation(1, 2, 10, 1, 50), dmMergeConversation(2, 0, 20, 2, 40), dmMergeConversation(3, 4, 30, kDmMergeMe, 30)});
    ASSERT_EQ(model.count(), 3);
    EXPECT_EQ(model.data(model.index(2), DmConversationListModel::UnreadCountRole).toInt(), 0); // the user wrote last
    EXPECT_EQ(model.data(model.index(0), DmConversationListModel::PartnerIdRole).toString(), QStringLiteral("1"));

    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // 3 moves to the top with a new message, 2 goes, 4 and 5 arrive, 1 stays as it was.
    model.assign({dmMergeConversation(3, 1, 31, 3, 60), dmMergeConversation(1, 2, 10, 1, 50), dmMergeConversation(4, 0),
                  dmMergeConversation(5, 0)});
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(inserted.count(), 1); // one run of two
    EXPECT_EQ(changed.count(), 1);  // only the moved conversation changed
    QStringList order;
    for (int row = 0; row < model.count(); ++row)
        order.append(model.data(model.index(row), DmConversationListModel::PartnerIdRole).toString());
    EXPECT_EQ(order, (QStringList{"3", "1", "4", "5"}));
    EXPECT_EQ(model.data(model.index(0), DmConversationListModel::UnreadCountRole).toInt(), 1);

    model.assign({});
    EXPECT_EQ(model.count(), 0);
}
