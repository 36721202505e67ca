#include "models/dm_conversation.h"
#include "record_test_support.h"
#include "sample_data.h"

#include <gtest/gtest.h>

namespace {
class DmConversationTest : public FixedClockTest {};
} // namespace

TEST_F(DmConversationTest, ReadsTheConversationTile)
{
    struct Case {
        const char *json;
        qint64 partnerId;
        qint64 lastMessageId; // 0: none
        const char *lastMessageAt; // null: none
    } cases[] = {
        {R"({"recipient_id": "88", "last_message": {"id": 0, "created_at": "2025-01-01T00:00:00Z"}})", 88, 0, nullptr},
        {R"({"recipient_id": null, "user_id": 7.5, "last_message": {"id": 3, "created_at": "2025-01-01T00:00:00Z"}})", 7, 3,
         "2025-01-01T00:00:00.000Z"},
        {R"({"recipient_id": 4, "last_message_at": "2025-02-01T00:00:00Z", "last_message": {"id": 3, "created_at": "2025-01-01T00:00:00Z"}})",
         4, 3, "2025-02-01T00:00:00.000Z"},
        {R"({"recipient_id": "x", "last_message": {"id": "3"}, "last_message_at": "  "})", 0, 0, nullptr},
        {R"({"recipient_id": 1200000000000000009})", 1200000000000000009LL, 0, nullptr},
    };
    for (const Case &c : cases) {
        const DmConversation d = DmConversation::fromJson(json(c.json));
        EXPECT_EQ(d.partnerId, c.partnerId) << c.json;
        EXPECT_EQ(d.lastMessage ? d.lastMessage->id : 0, c.lastMessageId) << c.json;
        EXPECT_EQ(d.lastMessageAt ? d.lastMessageAt->toIsoString() : QString(), QString::fromUtf8(c.lastMessageAt)) << c.json;
    }

    const DmConversation withUser = DmConversation::fromJson(json(R"({"recipient": null, "user": {"id": 9, "username": "nodir"},
        "unread_count": 3})"));
    ASSERT_TRUE(withUser.recipient);
    EXPECT_EQ(withUser.recipient->username, QStringLiteral("nodir"));
    EXPECT_EQ(withUser.unreadCount, 3);
    EXPECT_FALSE(DmConversation::fromJson(json(R"({"recipient": "nodir"})")).recipient);
}

TEST_F(DmConversationTest, CopiesKeepThePartner)
{
    const DmConversation d = DmConversation::fromJson(json(R"({"recipient_id": 9, "unread_count": 2,
        "last_message": {"id": 3, "content": "hi", "created_at": "2025-01-01T00:00:00Z"}})"));
    const Message other = Message::fromJson(json(R"({"id": 4, "content": "new"})"));

    const DmConversation cleared = d.copyWith({.lastMessage = other, .clearLastMessage = true});
    EXPECT_FALSE(cleared.lastMessage);
    EXPECT_EQ(cleared.lastMessageAt, d.lastMessageAt); // a time cannot be cleared
    EXPECT_EQ(cleared.partnerId, 9);

    const DmConversation replaced = d.copyWith({.lastMessage = other, .unreadCount = 0});
    EXPECT_EQ(replaced.lastMessage->content, QStringLiteral("new"));
    EXPECT_EQ(replaced.unreadCount, 0);
    EXPECT_EQ(d.copyWith({}).lastMessage->id, 3);

    const DmConversation local(12, std::nullopt, 1);
    EXPECT_EQ(local.partnerId, 12);
    EXPECT_FALSE(local.lastMessage);
    EXPECT_FALSE(local.lastMessageAt);
}

TEST_F(DmConversationTest, SampleConversationsHaveRecipientsAndLastMessages)
{
    const QJsonArray items = SampleData::array(QStringLiteral("dms.json"));
    ASSERT_FALSE(items.isEmpty());
    for (const QJsonValue &v : items) {
        const DmConversation d = DmConversation::fromJson(v.toObject());
        ASSERT_TRUE(d.recipient);
        EXPECT_EQ(d.recipient->id, d.partnerId);
        ASSERT_TRUE(d.lastMessage);
        EXPECT_TRUE(d.lastMessage->userId == d.partnerId || d.lastMessage->userId == 1200000000000000001LL);
        EXPECT_FALSE(d.lastMessage->content.isEmpty());
        EXPECT_TRUE(d.lastMessageAt);
    }
}
