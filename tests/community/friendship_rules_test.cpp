#include "providers/friendship_rules.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

User friendRuleUser(qint64 id)
{
    User u;
    u.id = id;
    u.username = QStringLiteral("u%1").arg(id);
    return u;
}

// A friendship from `from` to `to`; a side of 0 has no record.
Friendship friendRuleLink(qint64 id, qint64 from, qint64 to, const QString &status = QStringLiteral("accepted"))
{
    Friendship f;
    f.id = id;
    f.userId = from;
    f.friendId = to;
    if (from)
        f.user = friendRuleUser(from);
    if (to)
        f.friendUser = friendRuleUser(to);
    f.status = status;
    return f;
}

QList<qint64> friendRuleIds(const QList<User> &users)
{
    QList<qint64> ids;
    for (const User &u : users)
        ids.append(u.id);
    return ids;
}

QList<qint64> friendshipRuleIds(const QList<Friendship> &list)
{
    QList<qint64> ids;
    for (const Friendship &f : list)
        ids.append(f.id);
    return ids;
}

} // namespace

TEST(FriendshipRulesTest, PairKeyIsTheSameInBothDirections)
{
    EXPECT_EQ(FriendshipRules::pairKey(5, 9), QStringLiteral("5:9"));
    EXPECT_EQ(FriendshipRules::pairKey(9, 5), QStringLiteral("5:9"));
    // Ids above 2^53 stay exact and compare as numbers, not as text.
    EXPECT_EQ(FriendshipRules::pairKey(1200000000000000010, 1200000000000000009),
              QStringLiteral("1200000000000000009:1200000000000000010"));
    EXPECT_EQ(FriendshipRules::pairKey(10, 9), QStringLiteral("9:10"));
}

TEST(FriendshipRulesTest, EachPairAppearsOnceInEachListTheFirstInOrder)
{
    const QList<Friendship> all{
        friendRuleLink(1, 5, 9),                              // accepted
        friendRuleLink(2, 9, 5),                              // the same pair the other way
        friendRuleLink(3, 5, 7, QStringLiteral("pending")),
        friendRuleLink(4, 7, 5, QStringLiteral("accepted")),  // pending and accepted of one pair
        friendRuleLink(5, 5, 7, QStringLiteral("pending")),
        friendRuleLink(6, 5, 8, QStringLiteral("blocked")),
    };
    EXPECT_EQ(friendshipRuleIds(FriendshipRules::firstPerPair(all, QStringLiteral("accepted"))), (QList<qint64>{1, 4}));
    EXPECT_EQ(friendshipRuleIds(FriendshipRules::firstPerPair(all, QStringLiteral("pending"))), (QList<qint64>{3}));
}

TEST(FriendshipRulesTest, AcceptedFriendUsersSkipSelfNobodyDuplicatesAndBlocked)
{
    const qint64 me = 5;
    const QList<Friendship> friends{
        friendRuleLink(1, me, 9),
        friendRuleLink(2, 8, me),
        friendRuleLink(3, 9, me),   // 9 again
        friendRuleLink(4, 6, me),   // blocked
        friendRuleLink(5, me, 6),   // blocked, listed twice: skipped both times
        friendRuleLink(6, me, 0),   // no record on the other side
        friendRuleLink(7, 3, 4),    // neither side is the user: the friend side
    };
    const auto blocked = [](qint64 id) { return id == 6; };
    EXPECT_EQ(friendRuleIds(FriendshipRules::acceptedFriendUsers(friends, me, blocked)), (QList<qint64>{9, 8, 4}));
    EXPECT_EQ(friendRuleIds(FriendshipRules::acceptedFriendUsers(friends, me, {})), (QList<qint64>{9, 8, 6, 4}));
}

TEST(FriendshipRulesTest, WithoutASignedInUserTheFriendSideElseTheUserSide)
{
    Friendship userSideOnly = friendRuleLink(2, 8, 0);
    const QList<Friendship> friends{friendRuleLink(1, 5, 9), userSideOnly, friendRuleLink(3, 0, 0)};
    EXPECT_EQ(friendRuleIds(FriendshipRules::acceptedFriendUsers(friends, 0, {})), (QList<qint64>{9, 8}));
}
