#include "services/push_message_router.h"

#include <gtest/gtest.h>

namespace {

QVariantMap pushData(std::initializer_list<std::pair<const char *, QVariant>> pairs)
{
    QVariantMap data;
    for (const auto &[key, value] : pairs)
        data.insert(QString::fromLatin1(key), value);
    return data;
}

struct PushRouteCase {
    const char *name;
    QVariantMap data;
    std::optional<qint64> currentUser;
    PushRoute::Kind kind;
    const char *logLine; // "" when none is expected
};

class PushRouteTable : public ::testing::TestWithParam<PushRouteCase> {};

TEST_P(PushRouteTable, RoutesOrDrops)
{
    const PushRouteCase &c = GetParam();
    PushMessage message;
    message.data = c.data;
    const PushRoute route = PushMessageRouter::route(message, c.currentUser);
    EXPECT_EQ(route.kind, c.kind) << c.name;
    EXPECT_EQ(route.logLine.toStdString(), std::string(c.logLine)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    PushRouter, PushRouteTable,
    ::testing::Values(
        PushRouteCase{"no stored user drops even a notice", pushData({{"type", "system_notification"}, {"title", "Hi"}}),
                      std::nullopt, PushRoute::Kind::dropped, "Dropping push: no signed-in user is stored"},
        PushRouteCase{"user 0 counts as none", pushData({{"type", "incoming_call"}, {"caller_id", "5"}}), 0,
                      PushRoute::Kind::dropped, "Dropping push: no signed-in user is stored"},
        PushRouteCase{"from self", pushData({{"sender_id", "7"}, {"content", "x"}}), 7, PushRoute::Kind::dropped,
                      "Dropping push from self (senderId=7, currentUserId=7)"},
        PushRouteCase{"for another account, whatever the type",
                      pushData({{"type", "system_notification"}, {"recipient_id", "8"}, {"title", "t"}}), 7,
                      PushRoute::Kind::dropped, "Dropping push for another account (recipientId=8, currentUserId=7)"},
        PushRouteCase{"target user key", pushData({{"target_user_id", "9"}, {"content", "x"}}), 7, PushRoute::Kind::dropped,
                      "Dropping push for another account (recipientId=9, currentUserId=7)"},
        PushRouteCase{"call end by action", pushData({{"action", "call_end"}, {"caller_id", "5"}}), 7,
                      PushRoute::Kind::callEnded, ""},
        PushRouteCase{"call end by type", pushData({{"type", "dm_call_end"}}), 7, PushRoute::Kind::callEnded, ""},
        PushRouteCase{"a caller id alone makes a call", pushData({{"caller_id", "5"}}), 7, PushRoute::Kind::incomingCall, ""},
        PushRouteCase{"broadcast is a notice", pushData({{"event", "broadcast"}, {"body", "b"}}), 7,
                      PushRoute::Kind::systemNotice, ""},
        PushRouteCase{"a message without title and body shows nothing", pushData({{"channel_id", "3"}}), 7,
                      PushRoute::Kind::dropped, ""},
        PushRouteCase{"anything else is a message", pushData({{"content", "hello"}}), 7,
                      PushRoute::Kind::messageNotification, ""}),
    [](const ::testing::TestParamInfo<PushRouteCase> &info) { return "Case" + std::to_string(info.index); });

TEST(PushRouter, IncomingCallReadsItsFallbacks)
{
    PushMessage message;
    message.data = pushData({{"type", "incoming_call"}, {"caller_id", "5"}, {"avatar_url", "https://a/b.png"}, {"is_video", "true"}});
    const PushRoute route = PushMessageRouter::route(message, 7);
    ASSERT_EQ(route.kind, PushRoute::Kind::incomingCall);
    EXPECT_EQ(route.callerId, 5);
    EXPECT_FALSE(route.callerName.isEmpty()); // the "unknown" text of the current language
    EXPECT_EQ(route.callerAvatar, QStringLiteral("https://a/b.png"));
    EXPECT_TRUE(route.isVideo);

    message.data.insert(QStringLiteral("is_video"), QStringLiteral("yes"));
    message.data.insert(QStringLiteral("caller_title"), QStringLiteral("Aziza"));
    const PushRoute titled = PushMessageRouter::route(message, 7);
    EXPECT_FALSE(titled.isVideo);
    EXPECT_EQ(titled.callerName, QStringLiteral("Aziza"));
}

TEST(PushRouter, NoticeTakesTheNotificationTextsFirstAndItsIdsFromEitherKey)
{
    PushMessage message;
    message.data = pushData({{"type", "system_notification"}, {"title", "data title"}, {"message", "data body"},
                             {"notification_id", "n-1"}, {"urgency", "critical"}, {"url", "https://korvel.example/x"}});
    message.notificationTitle = QStringLiteral("Shown title");
    message.sentTime = QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
    const PushRoute route = PushMessageRouter::route(message, 7);
    ASSERT_EQ(route.kind, PushRoute::Kind::systemNotice);
    EXPECT_EQ(route.notice.title, QStringLiteral("Shown title"));
    EXPECT_EQ(route.notice.body, QStringLiteral("data body"));
    EXPECT_EQ(route.notice.id, QStringLiteral("n-1"));
    EXPECT_EQ(route.notice.urgency, NotificationUrgency::critical);
    EXPECT_EQ(route.notice.actionUrl, QStringLiteral("https://korvel.example/x"));
    EXPECT_EQ(route.notice.createdAt, message.sentTime);
    EXPECT_EQ(route.notice.category, QStringLiteral("announcement"));
}

TEST(PushRouter, MessageIdsComeFromTheirFirstPresentKey)
{
    PushMessage message;
    message.data = pushData({{"sender_name", "Bek"}, {"body", "hi"}, {"channelId", "12"}, {"sender_id", "4"},
                             {"lesson_id", "30"}, {"review_submission_id", "x"}, {"nav_type", "channel"}});
    const PushRoute route = PushMessageRouter::route(message, 7);
    ASSERT_EQ(route.kind, PushRoute::Kind::messageNotification);
    EXPECT_EQ(route.title, QStringLiteral("Bek"));
    EXPECT_EQ(route.target.channelId, 12);
    EXPECT_EQ(route.target.partnerId, 4);
    EXPECT_EQ(route.target.eventId, 30);
    EXPECT_EQ(route.target.submissionId, 0); // present but not a number
    EXPECT_FALSE(route.target.groupId.has_value());
    EXPECT_EQ(route.target.navType, QStringLiteral("channel"));
}

} // namespace
