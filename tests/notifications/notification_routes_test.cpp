#include "../devserver/devserver_fixture.h"

#include <QJsonArray>

namespace {

class NotificationRoutesTest : public DevServerFixture {};

TEST_F(NotificationRoutesTest, InboxReadsClearsAndTakesPushedNotices)
{
    const QString token = signIn();
    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/notifications")).status, 401);

    const Reply pushed = control(QStringLiteral("notifications/push"),
                                 {{QStringLiteral("title"), QStringLiteral("Hello")}, {QStringLiteral("urgency"), QStringLiteral("critical")}});
    ASSERT_EQ(pushed.status, 200) << pushed.body.toStdString();
    const QString id = pushed.json().value(QStringLiteral("notice")).toObject().value(QStringLiteral("id")).toString();

    const QJsonArray listed = rest("GET", QStringLiteral("/api/v1/notifications?limit=100"), {}, token)
                                  .json().value(QStringLiteral("notifications")).toArray();
    ASSERT_EQ(listed.size(), 2); // the sample notice and the pushed one, newest first
    EXPECT_EQ(listed.first().toObject().value(QStringLiteral("id")).toString(), id);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/notifications?limit=1"), {}, token)
                  .json().value(QStringLiteral("notifications")).toArray().size(), 1);

    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/notifications/read"), {{QStringLiteral("id"), 5}}, token).status, 400);
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/notifications/read"), {{QStringLiteral("id"), id}}, token).status, 200);
    const QJsonObject afterRead = rest("GET", QStringLiteral("/api/v1/notifications"), {}, token).json();
    EXPECT_TRUE(afterRead.value(QStringLiteral("notifications")).toArray().first().toObject().value(QStringLiteral("is_read")).toBool());
    EXPECT_FALSE(afterRead.contains(QStringLiteral("last_read_at")));

    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/notifications"), {}, token).status, 200);
    const QJsonObject cleared = rest("GET", QStringLiteral("/api/v1/notifications"), {}, token).json();
    EXPECT_TRUE(cleared.value(QStringLiteral("notifications")).toArray().isEmpty());
    EXPECT_EQ(cleared.value(QStringLiteral("cleared_before_at")).toString(), QStringLiteral("2026-01-15T10:00:00.000Z"));

    // A notice needs some text, and every field given is text.
    EXPECT_EQ(control(QStringLiteral("notifications/push"), {{QStringLiteral("title"), QStringLiteral(" ")}}).status, 400);
    EXPECT_EQ(control(QStringLiteral("notifications/push"), {{QStringLiteral("body"), 3}}).status, 400);
}

TEST_F(NotificationRoutesTest, DeviceSettingsTakeOnlyKnownValues)
{
    const QString token = signIn();
    const QJsonObject good{{QStringLiteral("device_id"), QStringLiteral("dev_1")},
                           {QStringLiteral("delivery_mode"), QStringLiteral("auto")},
                           {QStringLiteral("platform"), QStringLiteral("windows")},
                           {QStringLiteral("enable_all"), true}};
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/device-settings"), good, token).status, 200);
    for (const auto &[key, bad] : {std::pair{"platform", QJsonValue(QStringLiteral("linux"))},
                                   std::pair{"delivery_mode", QJsonValue(QStringLiteral("push"))},
                                   std::pair{"enable_all", QJsonValue(QStringLiteral("true"))},
                                   std::pair{"device_id", QJsonValue(QString())}}) {
        QJsonObject body = good;
        body.insert(QLatin1String(key), bad);
        EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/device-settings"), body, token).status, 400) << key;
    }
    const QJsonObject recorded = rest("GET", QStringLiteral("/__test__/notifications/device")).json();
    EXPECT_EQ(recorded.value(QStringLiteral("device_settings")).toObject(), good);
    EXPECT_EQ(rest("PATCH", QStringLiteral("/api/v1/users/@me"),
                   {{QStringLiteral("notification_settings"), QJsonObject{{QStringLiteral("mentions"), false}}}}, token)
                  .status,
              200);
}

} // namespace
