#include "l10n/app_localizations.h"
#include "models/system_notification.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

namespace {
class SystemNotificationTest : public FixedClockTest {
protected:
    void TearDown() override
    {
        AppLocalizations::load(QStringLiteral("uz"));
        FixedClockTest::TearDown();
    }
};
} // namespace

TEST_F(SystemNotificationTest, ReadsFieldsLeniently)
{
    const QString generated = QStringLiteral("notif_%1").arg(nowMs());
    struct Case {
        const char *json;
        const char *id;
        const char *title;
        const char *body;
        NotificationUrgency urgency;
        const char *category;
        bool isRead;
    } cases[] = {
        {R"({"id":42})", "42", "Yangi bildirishnoma olindi", "", NotificationUrgency::normal, "announcement", false},
        {R"({"id":"","notification_id":"abc"})", nullptr, "Yangi bildirishnoma olindi", "", NotificationUrgency::normal,
         "announcement", false},
        {R"({"id":null,"notification_id":" abc "})", "abc", "Yangi bildirishnoma olindi", "",
         NotificationUrgency::normal, "announcement", false},
        {R"({"id":"n1","title":"   ","message":"hello"})", "n1", "Yangi bildirishnoma olindi", "hello",
         NotificationUrgency::normal, "announcement", false},
        {R"({"id":"n1","title":" Hi ","body":" b ","message":"m","urgency":"URGENT"})", "n1", "Hi", " b ",
         NotificationUrgency::critical, "announcement", false},
        {R"({"id":"n1","urgency":"medium","category":"  ","is_read":"true"})", "n1", "Yangi bildirishnoma olindi", "",
         NotificationUrgency::normal, "announcement", false},
        {R"({"id":"n1","urgency":"High","category":" security ","is_read":1})", "n1", "Yangi bildirishnoma olindi", "",
         NotificationUrgency::high, "security", false},
        {R"({"id":"n1","is_read":true,"body":7})", "n1", "Yangi bildirishnoma olindi", "7", NotificationUrgency::normal,
         "announcement", true},
    };
    for (const Case &c : cases) {
        const SystemNotificationItem n = SystemNotificationItem::fromJson(json(c.json));
        EXPECT_EQ(n.id, c.id ? QString::fromUtf8(c.id) : generated) << c.json;
        EXPECT_EQ(n.title, QString::fromUtf8(c.title)) << c.json;
        EXPECT_EQ(n.body, QString::fromUtf8(c.body)) << c.json;
        EXPECT_EQ(n.urgency, c.urgency) << c.json;
        EXPECT_EQ(n.category, QString::fromUtf8(c.category)) << c.json;
        EXPECT_EQ(n.isRead, c.isRead) << c.json;
        EXPECT_EQ(n.createdAt.millis(), nowMs()) << c.json;
    }
}

TEST_F(SystemNotificationTest, ReadsExtraDataFromObjectsOrTheirJsonText)
{
    struct Case {
        const char *json;
        const char *extra; // null: none
    } cases[] = {
        {R"({"extra_data":{"a":1}})", R"({"a":1})"},
        {R"({"extra_data":"{\"a\":[1,2]}"})", R"({"a":[1,2]})"},
        {R"({"extra_data":"[1,2]"})", nullptr},
        {R"({"extra_data":"nope"})", nullptr},
        {R"({"extra_data":"  "})", nullptr},
        {R"({"extra_data":[{"a":1}]})", nullptr},
        {R"({"extra_data":null})", nullptr},
    };
    for (const Case &c : cases) {
        const auto extra = SystemNotificationItem::fromJson(json(c.json)).extraData;
        if (c.extra)
            EXPECT_EQ(extra, QJsonDocument::fromJson(c.extra).object()) << c.json;
        else
            EXPECT_EQ(extra, std::nullopt) << c.json;
    }
}

TEST_F(SystemNotificationTest, JsonFormAndRoundTrip)
{
    const SystemNotificationItem bare = SystemNotificationItem::fromJson(
        json(R"({"id":"n1","title":"T","created_at":"2025-05-01T10:00:00.123Z","action_url":"  "})"));
    EXPECT_EQ(bare.toJson().toJson(),
              R"({"id":"n1","title":"T","body":"","urgency":"normal","created_at":"2025-05-01T10:00:00.123Z",)"
              R"("action_url":null,"action_label":null,"image_url":null,"category":"announcement","is_read":false})");

    const SystemNotificationItem full = SystemNotificationItem::fromJson(json(
        R"({"id":"n2","title":"T","body":"B","urgency":"critical","created_at":"2025-05-01T10:00:00Z",
            "action_url":"https://korvel.uz/x","action_label":"Open","image_url":"https://cdn.korvel.uz/i.png",
            "category":"update","is_read":true,"extra_data":{"k":"v"}})"));
    const SystemNotificationItem again = SystemNotificationItem::fromJson(
        QJsonDocument::fromJson(full.encode()).object());
    EXPECT_EQ(again.encode(), full.encode());
    EXPECT_EQ(again.actionLabel, "Open");
    EXPECT_EQ(again.extraData, QJsonDocument::fromJson(R"({"k":"v"})").object());
}

TEST_F(SystemNotificationTest, CopyWithChangesOnlyGivenFields)
{
    const SystemNotificationItem n = SystemNotificationItem::fromJson(
        json(R"({"id":"n1","title":"T","body":"B","urgency":"high","action_url":"u","category":"c"})"));
    const SystemNotificationItem read = n.copyWith({.isRead = true});
    EXPECT_TRUE(read.isRead);
    SystemNotificationItem expected = n;
    expected.isRead = true;
    EXPECT_EQ(read.encode(), expected.encode());

    const QDateTime local(QDate(2025, 6, 1), QTime(15, 0), Qt::OffsetFromUTC, 5 * 3600);
    const SystemNotificationItem moved = n.copyWith({.createdAt = Timestamp::fromDateTime(local)});
    EXPECT_EQ(moved.createdAt.toIsoString(), "2025-06-01T10:00:00.000Z");
}

TEST_F(SystemNotificationTest, WelcomeEntryShowsFixedTexts)
{
    SystemNotificationItem welcome(SystemNotificationItem::welcomeId, QStringLiteral("stored"), QStringLiteral("stored"),
                                   NotificationUrgency::normal, Timestamp::now(), QStringLiteral("system"), true);
    EXPECT_TRUE(welcome.isWelcome());
    const AppLocalizations en(QStringLiteral("en"));
    const AppLocalizations ru(QStringLiteral("ru"));
    EXPECT_EQ(welcome.localizedTitle(en), "Welcome to Korvel");
    EXPECT_EQ(welcome.localizedTitle(ru), QString::fromUtf8("Добро пожаловать в Korvel"));
    EXPECT_EQ(welcome.localizedBody(en), "Korvel news, updates, and important announcements appear here.");

    SystemNotificationItem other = welcome;
    other.id = QStringLiteral("n9");
    EXPECT_EQ(other.localizedTitle(en), "stored");
    EXPECT_EQ(other.localizedBody(ru), "stored");
}

TEST(NotificationUrgency, FromString)
{
    EXPECT_EQ(notificationUrgencyFromString(QStringLiteral("Critical")), NotificationUrgency::critical);
    EXPECT_EQ(notificationUrgencyFromString(QStringLiteral("high ")), NotificationUrgency::normal);
    EXPECT_EQ(notificationUrgencyFromString(std::nullopt), NotificationUrgency::normal);
    EXPECT_EQ(notificationUrgencyName(NotificationUrgency::critical), "critical");
}
