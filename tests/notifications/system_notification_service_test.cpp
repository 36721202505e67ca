#include "notification_backend.h"
#include "services/system_notification_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace {

QDateTime inboxStart()
{
    return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
}

class InboxTest : public NotificationBackend {
protected:
    void SetUp() override
    {
        NotificationBackend::SetUp();
        route(QStringLiteral("GET /api/v1/notifications"), QJsonObject{{QStringLiteral("notifications"), QJsonArray()}});
        route(QStringLiteral("POST /api/v1/notifications/read"), QJsonObject{});
        route(QStringLiteral("DELETE /api/v1/notifications"), QJsonObject{});
    }
    SystemNotificationService &make()
    {
        SystemNotificationService::Dependencies deps;
        deps.alerts.settings = [this] { return settings; };
        deps.alerts.desktop = [this](QString title, QString, bool) { desktop.append(title); };
        deps.alerts.card = [this](QString id, QString, QString, int, std::function<void()>) { cards.append(id); };
        service = std::make_unique<SystemNotificationService>(deps);
        return *service;
    }
    static IncomingSystemNotification notice(const QString &title, const QString &body, QDateTime at,
                                             std::optional<QString> id = std::nullopt)
    {
        IncomingSystemNotification n;
        n.title = title;
        n.body = body;
        n.createdAt = at;
        n.id = id;
        return n;
    }
    QStringList titles() const
    {
        QStringList shown;
        for (const SystemNotificationItem &item : service->notifications())
            shown.append(item.isWelcome() ? QStringLiteral("welcome") : item.title);
        return shown;
    }

    ManualAppTimer timer{inboxStart()};
    NotificationSettings settings;
    QStringList desktop;
    QStringList cards;
    std::unique_ptr<SystemNotificationService> service;
};

TEST_F(InboxTest, NearDuplicatesMergeWithinThirtySeconds)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.init());
    QCoro::waitFor(s.add(notice(QStringLiteral("Update"), QStringLiteral("v2 is out"), inboxStart())));
    QCoro::waitFor(s.add(notice(QStringLiteral(" Update "), QStringLiteral("v2 is out"), inboxStart().addSecs(25))));
    EXPECT_EQ(titles(), (QStringList{"Update", "welcome"}));
    QCoro::waitFor(s.add(notice(QStringLiteral("Update"), QStringLiteral("v2 is out"), inboxStart().addSecs(45))));
    EXPECT_EQ(titles(), (QStringList{"Update", "Update", "welcome"}));
    EXPECT_EQ(desktop.size(), 2);
    EXPECT_EQ(desktop.constFirst(), QStringLiteral("Korvel: Update"));
}

TEST_F(InboxTest, KnownIdGainsMissingFieldsWithoutAlert)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.init());
    QCoro::waitFor(s.add(notice(QStringLiteral("Bill"), QStringLiteral("Due"), inboxStart(), QStringLiteral("n1"))));
    IncomingSystemNotification again = notice(QStringLiteral("Other"), QStringLiteral("Text"), inboxStart().addDays(1), QStringLiteral("n1"));
    again.actionUrl = QStringLiteral("https://korvel.example/billing");
    QCoro::waitFor(s.add(again));
    const SystemNotificationItem item = s.notifications().constFirst();
    EXPECT_EQ(item.title, QStringLiteral("Bill"));
    EXPECT_EQ(item.actionUrl, QStringLiteral("https://korvel.example/billing"));
    EXPECT_EQ(desktop.size(), 1);
    EXPECT_EQ(cards.size(), 1);
}

TEST_F(InboxTest, OverflowKeepsNinetyNineNewestAndTheWelcome)
{
    QList<SystemNotificationItem> items;
    for (int i = 0; i < 101; ++i)
        items.append(SystemNotificationItem(QString::number(i), QStringLiteral("t"), QStringLiteral("b"),
                                            NotificationUrgency::normal, Timestamp::fromMicros(qint64(i) * 1000000),
                                            QStringLiteral("announcement"), false));
    items.insert(50, SystemNotificationItem(SystemNotificationItem::welcomeId, QString(), QString(),
                                            NotificationUrgency::normal, Timestamp(), QStringLiteral("system"), true));
    SystemNotificationService::sortNotifications(items);
    ASSERT_EQ(items.size(), 100);
    EXPECT_EQ(items.constFirst().id, QStringLiteral("100"));
    EXPECT_EQ(items.at(98).id, QStringLiteral("2"));
    EXPECT_TRUE(items.constLast().isWelcome());
}

TEST_F(InboxTest, AlertsFollowUrgencyAndTheSettings)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.init());
    settings.enableAll = false;
    IncomingSystemNotification critical = notice(QStringLiteral("Security"), QStringLiteral("New sign-in"), inboxStart());
    critical.urgency = NotificationUrgency::critical;
    QCoro::waitFor(s.add(critical));
    QCoro::waitFor(s.add(notice(QStringLiteral("News"), QStringLiteral("Hello"), inboxStart())));
    EXPECT_EQ(desktop, QStringList{QStringLiteral("Korvel: Security")});

    settings.enableAll = true;
    s.setAppInForeground(false);
    QCoro::waitFor(s.add(notice(QStringLiteral("Later"), QStringLiteral("Away"), inboxStart())));
    EXPECT_EQ(desktop.size(), 2);
    EXPECT_EQ(cards.size(), 1); // the notice that came in the background has no card
}

TEST_F(InboxTest, SyncMergesServerListAndSkipsARecentOne)
{
    const QString olderLocal = QStringLiteral("local-only");
    routes.insert(QStringLiteral("GET /api/v1/notifications"), [](const SeenRequest &) {
        return json(QJsonObject{
            {QStringLiteral("notifications"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("s1")}, {QStringLiteral("title"), QStringLiteral("From server")},
                                    {QStringLiteral("body"), QStringLiteral("b")}, {QStringLiteral("created_at"), QStringLiteral("2024-05-01T11:00:00Z")}},
                        QStringLiteral("not an object")}},
            {QStringLiteral("last_read_at"), QStringLiteral("2024-05-01T11:30:00Z")}});
    });
    SystemNotificationService &s = make();
    QCoro::waitFor(s.bindAccount(7));
    ASSERT_TRUE(waitForRequests("GET", "/api/v1/notifications"));
    EXPECT_EQ(server.seen.constFirst().target, QByteArray("/api/v1/notifications?limit=100"));
    QCoro::waitFor(s.add(notice(olderLocal, QStringLiteral("x"), inboxStart().addSecs(-7200))));
    EXPECT_EQ(titles(), (QStringList{"From server", olderLocal, "welcome"}));
    EXPECT_TRUE(s.notifications().constFirst().isRead); // read by last_read_at

    timer.advance(7000);
    QCoro::waitFor(s.syncFromServer(false));
    EXPECT_EQ(requests("GET", "/api/v1/notifications").size(), 1);
    QCoro::waitFor(s.syncFromServer(true));
    EXPECT_EQ(requests("GET", "/api/v1/notifications").size(), 2);
    EXPECT_EQ(titles(), (QStringList{"From server", olderLocal, "welcome"}));
}

TEST_F(InboxTest, ClearedHistoryStaysClearedOnReload)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.bindAccount(7));
    QCoro::waitFor(s.add(notice(QStringLiteral("Old"), QStringLiteral("x"), inboxStart().addSecs(-60))));
    s.clearHistory();
    ASSERT_TRUE(waitForRequests("DELETE", "/api/v1/notifications"));
    EXPECT_TRUE(s.notifications().isEmpty());

    // A new process for the same account: nothing old, no welcome.
    SystemNotificationService &again = make();
    QCoro::waitFor(again.bindAccount(7));
    EXPECT_TRUE(again.notifications().isEmpty());
}

TEST_F(InboxTest, ViewingTheNoticesReadsNewOnesAndTellsTheServer)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.bindAccount(7));
    s.setViewingChannel(true);
    QCoro::waitFor(s.add(notice(QStringLiteral("Seen"), QStringLiteral("x"), inboxStart(), QStringLiteral("n9"))));
    EXPECT_EQ(s.unreadCount(), 0);
    ASSERT_TRUE(waitForRequests("POST", "/api/v1/notifications/read"));
    EXPECT_EQ(bodyOf(requests("POST", "/api/v1/notifications/read").constLast()),
              (QJsonObject{{QStringLiteral("id"), QStringLiteral("n9")}}));
    EXPECT_TRUE(desktop.isEmpty());
}

TEST_F(InboxTest, RemoteReadEventsApplyByIdTimeOrClear)
{
    SystemNotificationService &s = make();
    QCoro::waitFor(s.init());
    QCoro::waitFor(s.add(notice(QStringLiteral("A"), QStringLiteral("x"), inboxStart().addSecs(-300), QStringLiteral("a"))));
    QCoro::waitFor(s.add(notice(QStringLiteral("B"), QStringLiteral("x"), inboxStart().addSecs(-200), QStringLiteral("b"))));
    QCoro::waitFor(s.add(notice(QStringLiteral("C"), QStringLiteral("x"), inboxStart().addSecs(-100), QStringLiteral("c"))));
    EXPECT_EQ(s.unreadCount(), 3);
    QCoro::waitFor(s.applyRemoteRead(QJsonObject{{QStringLiteral("id"), QStringLiteral("c")}}));
    EXPECT_EQ(s.unreadCount(), 2);
    QCoro::waitFor(s.applyRemoteRead(QJsonObject{{QStringLiteral("read_at"), inboxStart().addSecs(-250).toString(Qt::ISODate)}}));
    EXPECT_EQ(s.unreadCount(), 1);
    QCoro::waitFor(s.applyRemoteRead(QJsonObject{{QStringLiteral("cleared"), true},
                                                 {QStringLiteral("cleared_before_at"), inboxStart().addSecs(-150).toString(Qt::ISODate)}}));
    EXPECT_EQ(titles(), QStringList{"C"});
}

TEST_F(InboxTest, FirstFormatHistoryMigratesOnceWithTheZoneShift)
{
    AppClock::setTimeZoneOverride(QTimeZone(3600 * 5));
    SystemNotificationItem legacy(QStringLiteral("old-1"), QStringLiteral("Legacy"), QStringLiteral("b"),
                                  NotificationUrgency::normal, Timestamp::fromDateTime(inboxStart().addSecs(-3600)),
                                  QStringLiteral("announcement"), true);
    preferences->values.insert(SystemNotificationService::legacyBase, QStringList{QString::fromUtf8(legacy.encode())});
    SystemNotificationService &s = make();
    QCoro::waitFor(s.bindAccount(7));
    AppClock::setTimeZoneOverride(std::nullopt);
    ASSERT_EQ(titles(), (QStringList{"Legacy", "welcome"}));
    EXPECT_EQ(s.notifications().constFirst().createdAt, Timestamp::fromDateTime(inboxStart().addSecs(-3600 - 5 * 3600)));
    EXPECT_FALSE(preferences->values.value(SystemNotificationService::legacyBase).isValid());
    EXPECT_EQ(preferences->values.value(SystemNotificationService::storageKeyForUser(7)).toStringList().size(), 2);
}

} // namespace
