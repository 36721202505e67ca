#include "models/friendship.h"
#include "record_test_support.h"
#include "sample_data.h"

#include <gtest/gtest.h>

namespace {

class FriendshipTest : public FixedClockTest {
protected:
    static QList<qint64> ids(const QList<User> &users)
    {
        QList<qint64> out;
        for (const User &u : users)
            out.append(u.id);
        return out;
    }
    static QJsonArray array(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).array(); }
};

} // namespace

TEST_F(FriendshipTest, ReadsAndWritesAFriendship)
{
    const Friendship f = Friendship::fromJson(json(R"({"id": 1700000000000000001, "user_id": 5, "friend_id": 9,
        "user": {"id": 5, "username": "me"}, "friend": "not an object", "status": "accepted",
        "created_at": "2025-05-01T10:00:00Z"})"));
    EXPECT_EQ(f.id, 1700000000000000001LL);
    ASSERT_TRUE(f.user);
    EXPECT_EQ(f.user->username, QStringLiteral("me"));
    EXPECT_FALSE(f.friendUser);
    EXPECT_EQ(f.createdAt.toIsoString(), QStringLiteral("2025-05-01T10:00:00.000Z"));
    EXPECT_EQ(f.updatedAt.millis(), nowMs());

    const QJsonObject written = f.toJson().toJsonObject();
    EXPECT_EQ(written.keys(), (QStringList{"friend_id", "id", "status", "user", "user_id"}));
    EXPECT_EQ(written.value("id").toInteger(), 1700000000000000001LL);
    EXPECT_TRUE(f.toJson().toJson().startsWith(R"({"id":1700000000000000001,"user_id":5,"user":{)"));

    const Friendship bare = Friendship::fromJson({});
    EXPECT_EQ(bare.status, QStringLiteral("pending"));
    EXPECT_EQ(bare.createdAt.millis(), nowMs());
}

TEST_F(FriendshipTest, ExtractsTheOtherPerson)
{
    struct Case {
        const char *item;
        qint64 currentUserId;
        qint64 expected; // 0: none
    } cases[] = {
        {R"({"user_id": 5, "user": {"id": 5}, "friend": {"id": 9}})", 5, 9},
        {R"({"friend_id": 5, "user": {"id": 5}, "friend": {"id": 9}})", 5, 0}, // the object names the signed-in user
        {R"({"user_id": 9, "friend_id": 5, "user": {"id": 9}, "friend": {"id": 5}})", 5, 9},
        {R"({"user_id": 5, "friend": {"id": 0}, "user": {"id": 7}})", 5, 0},
        {R"({"user": {"id": 7}, "friend": {"id": 5}})", 5, 7},
        {R"({"user": {"id": 7}, "friend": {"id": 8}})", 0, 8},
        {R"({"user": {"id": 7}, "friend": {"id": -1}})", -3, 7},
        {R"({"id": 12, "username": "flat"})", 5, 12},
        {R"({"id": 5, "display_name": "me"})", 5, 0},
        {R"({"id": 12})", 5, 0},
    };
    for (const Case &c : cases) {
        const std::optional<User> u = Friendship::extractFriendUser(json(c.item), c.currentUserId);
        EXPECT_EQ(u ? u->id : 0, c.expected) << c.item << " as " << c.currentUserId;
    }
}

TEST_F(FriendshipTest, ListsAcceptedFriendsOnceWithoutBlockedOnes)
{
    const QJsonArray items = array(R"([
        {"status": "accepted", "user_id": 5, "friend": {"id": 9}},
        {"user_id": 5, "friend": {"id": 9}},
        "junk",
        {"status": "pending", "user_id": 5, "friend": {"id": 10}},
        {"status": 1, "user_id": 5, "friend": {"id": 13}},
        {"status": "accepted", "friend_id": 5, "user": {"id": 11}},
        {"status": "accepted", "user_id": 5, "friend": {"id": 66}},
        {"status": "accepted", "user_id": 5, "friend": {"id": 5}},
        {"id": 12, "username": "flat"},
        {"status": "accepted", "friend_id": 5, "user": {"id": 66}}
    ])");
    const auto blocked = [](qint64 id) { return id == 66; };
    EXPECT_EQ(ids(Friendship::parseAcceptedFriendUsers(items, 5, blocked)), (QList<qint64>{9, 11, 12}));
    EXPECT_EQ(ids(Friendship::parseAcceptedFriendUsers(items, 5, {})), (QList<qint64>{9, 11, 66, 12}));
}

TEST_F(FriendshipTest, SampleFriendsDescribeTheSignedInUsersFriends)
{
    const qint64 me = 1200000000000000001LL;
    const QJsonArray items = SampleData::array(QStringLiteral("friends.json"));
    ASSERT_FALSE(items.isEmpty());
    int accepted = 0, pending = 0;
    for (const QJsonValue &v : items) {
        const Friendship f = Friendship::fromJson(v.toObject());
        EXPECT_TRUE(f.userId == me || f.friendId == me) << f.id;
        const User other = *Friendship::extractFriendUser(v.toObject(), me);
        EXPECT_GE(other.id, 1200000000000000002LL);
        EXPECT_LE(other.id, 1200000000000000009LL);
        EXPECT_FALSE(other.username.isEmpty());
        accepted += f.status == u"accepted";
        pending += f.status == u"pending";
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(pending, 0);
    EXPECT_EQ(Friendship::parseAcceptedFriendUsers(items, me, {}).size(), accepted);
}
