#include "chat_messages.h"
#include "providers/message_list_model.h"
#include "views/chat/message_grouping_proxy.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ChatMessages;

namespace {
class MessageGroupingProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Newest first: 40 and 30 form a group; local midnight lies between 30 and 20.
        model.assign({make(40, 1, utc(1, 19, 2)), make(30, 1, utc(1, 19, 1)), make(20, 1, utc(1, 18, 59)),
                      make(10, 2, utc(1, 18, 58))});
        proxy.setMessages(&model);
    }

    // Rows as "header divider" flags, e.g. "10 11 00 10".
    QString flags() const
    {
        QStringList out;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex at = proxy.index(row, 0);
            out << QStringLiteral("%1%2").arg(int(at.data(MessageGroupingProxy::GroupStartRole).toBool()))
                       .arg(int(at.data(MessageGroupingProxy::DateDividerRole).toBool()));
        }
        return out.join(u' ');
    }
    // Rows whose grouping roles were reported changed.
    static QList<int> touchedRows(const QSignalSpy &spy)
    {
        QList<int> rows;
        for (const QList<QVariant> &args : spy) {
            const QList<int> roles = args.at(2).value<QList<int>>();
            if (roles.isEmpty() || roles.contains(MessageGroupingProxy::GroupStartRole))
                for (int r = args.at(0).toModelIndex().row(); r <= args.at(1).toModelIndex().row(); ++r)
                    rows.append(r);
        }
        return rows;
    }

    EastZone zone;
    MessageListModel model{7};
    MessageGroupingProxy proxy;
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
};
} // namespace

TEST_F(MessageGroupingProxyTest, RolesFollowAuthorsMinutesAndLocalDays)
{
    EXPECT_EQ(flags(), QStringLiteral("00 11 10 10")); // the oldest: no divider while older pages exist
    EXPECT_EQ(proxy.roleNames().value(MessageGroupingProxy::GroupStartRole), "groupStart");
    EXPECT_EQ(proxy.roleNames().value(MessageListModel::ContentRole), "content");
    EXPECT_EQ(proxy.index(0, 0).data(MessageListModel::MessageIdRole).toString(), QStringLiteral("40"));
}

TEST_F(MessageGroupingProxyTest, NeighbourRowsAreReportedWhenRowsComeGoOrChange)
{
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&proxy, &QAbstractItemModel::modelReset);

    // A new newest message at row 0: no other row changes.
    model.prepend(make(50, 1, utc(1, 19, 3)));
    EXPECT_EQ(touchedRows(changed), QList<int>{});
    EXPECT_EQ(flags(), QStringLiteral("00 00 11 10 10"));

    // An older page: the formerly oldest row now has an older neighbour of the same author.
    changed.clear();
    model.append({make(5, 2, utc(1, 18, 57))});
    EXPECT_EQ(touchedRows(changed), QList<int>{4});
    EXPECT_EQ(flags(), QStringLiteral("00 00 11 10 00 10"));

    // Removing the row between 30 and 10 (20): 30 now sits on 10 of another author, still across midnight.
    changed.clear();
    model.removeAt(3);
    EXPECT_EQ(touchedRows(changed), QList<int>{2});
    EXPECT_EQ(flags(), QStringLiteral("00 00 11 00 10"));

    // A changed row (now by author 1, after midnight) reports itself and its newer neighbour.
    changed.clear();
    model.replaceAt(3, make(10, 1, utc(1, 19, 0, 30)));
    EXPECT_EQ(touchedRows(changed), (QList<int>{3, 2}));
    EXPECT_EQ(flags(), QStringLiteral("00 00 00 11 10"));

    // Reaching the channel's start puts a divider over the oldest row.
    changed.clear();
    model.setAtEnd(true);
    EXPECT_EQ(touchedRows(changed), QList<int>{4});
    EXPECT_EQ(flags(), QStringLiteral("00 00 00 11 11"));
    EXPECT_EQ(resets.count(), 0);
}
