#include "models/custom_emoji.h"
#include "models/message.h"

#include "record_test_support.h"
#include "sample_data.h"

#include <QSet>

class MessageJson : public FixedClockTest {};

TEST_F(MessageJson, AuthorReplyReactionsAndTimes)
{
    Message m = Message::fromJson(json(R"({"id": 10, "sender_id": 7, "sender": {"id": 7, "username": "jasur"},
        "reply_to": {"id": 9, "content": "first", "reply_to": {"id": 8}}, "reply_to_id": 9,
        "reactions": [1, {"id": 3, "user_id": 4, "emoji": "👍", "message_id": 10}, "x"],
        "attachments": [{"url": "https://cdn/a.png"}, 5], "created_at": "2025-05-12T07:30:00.123456Z"})"));
    EXPECT_EQ(m.userId, 7);
    ASSERT_TRUE(m.user);
    EXPECT_EQ(m.user->username, QStringLiteral("jasur"));
    ASSERT_TRUE(m.replyTo);
    EXPECT_EQ(m.replyTo->content, QStringLiteral("first"));
    ASSERT_TRUE(m.replyTo->replyTo);
    EXPECT_EQ(m.replyTo->replyTo->id, 8);
    ASSERT_EQ(m.reactions.size(), 1);
    EXPECT_EQ(m.reactions[0].emoji, QStringLiteral("👍"));
    EXPECT_EQ(m.attachments.size(), 1);
    EXPECT_EQ(m.updatedAt, m.createdAt); // no "updated_at": the creation time
    EXPECT_EQ(m.createdAt.toIsoString(), QStringLiteral("2025-05-12T07:30:00.123456Z"));

    m = Message::fromJson(json(R"({"user": 5, "user_id": 3, "reply_to": "x"})"));
    EXPECT_EQ(m.userId, 3);
    EXPECT_FALSE(m.user);
    EXPECT_FALSE(m.replyTo);
    EXPECT_EQ(m.createdAt.millis(), nowMs()); // no time: now
}

TEST_F(MessageJson, PostBodyAndCopies)
{
    Message m = Message::fromJson(json(R"({"id": 1, "content": "hi"})"));
    EXPECT_EQ(m.toJson().toJson(), QByteArray(R"({"content":"hi"})"));
    m.replyToId = 1400000000000000001LL;
    m.attachments.append(QJsonObject{{"url", "https://cdn/a.png"}});
    EXPECT_EQ(m.toJson().toJson(), QByteArray(R"({"content":"hi","reply_to_id":1400000000000000001,"attachments":[{"url":"https://cdn/a.png"}]})"));

    m.replyTo = std::make_shared<const Message>(Message::fromJson(json(R"({"id": 9})")));
    const Message edited = m.copyWith({.content = QStringLiteral("hello"), .isEdited = true});
    EXPECT_EQ(edited.content, QStringLiteral("hello"));
    EXPECT_TRUE(edited.isEdited);
    EXPECT_EQ(edited.replyTo, m.replyTo); // kept
    EXPECT_EQ(edited.replyToId, m.replyToId);
    EXPECT_EQ(edited.id, m.id);
}

TEST(MessageReactions, SameEmojiByIdentity)
{
    const auto reaction = [](const char *text) { return MessageReaction::fromJson(QJsonDocument::fromJson(text).object()); };
    EXPECT_EQ(reaction(R"({"emoji": "<:wave:12>"})").reactionKey(), reaction(R"({"emoji": " <:wave:0012|img> "})").reactionKey());
    EXPECT_EQ(reaction(R"({"emoji": 7})").emoji, QStringLiteral("7"));
    EXPECT_EQ(reaction(R"({"emoji": null, "user": {"id": 2}})").user->id, 2);
}

TEST(MessageSample, ChannelsPageNewestFirstWithResolvableReplies)
{
    const QJsonObject all = SampleData::object(QStringLiteral("messages.json"));
    ASSERT_GE(all.size(), 2);
    qsizetype largest = 0;
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QJsonArray page = it.value().toArray();
        largest = std::max(largest, page.size());
        QSet<qint64> ids;
        qint64 previous = std::numeric_limits<qint64>::max();
        for (const QJsonValue &v : page) {
            const Message m = Message::fromJson(v.toObject());
            EXPECT_LT(m.id, previous) << "newest first";
            previous = m.id;
            ids.insert(m.id);
            EXPECT_EQ(QString::number(m.channelId), it.key());
            ASSERT_TRUE(m.user);
            EXPECT_EQ(m.user->id, m.userId);
        }
        for (const QJsonValue &v : page) {
            const Message m = Message::fromJson(v.toObject());
            if (m.replyToId) {
                EXPECT_TRUE(ids.contains(*m.replyToId));
                ASSERT_TRUE(m.replyTo);
                EXPECT_EQ(m.replyTo->id, *m.replyToId);
            }
            for (const MessageReaction &r : m.reactions)
                EXPECT_FALSE(r.reactionKey().isEmpty());
        }
    }
    EXPECT_GE(largest, 60); // enough for paging
}
