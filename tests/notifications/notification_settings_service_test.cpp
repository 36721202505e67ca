#include "log_capture.h"
#include "notification_backend.h"
#include "services/fcm_service.h"
#include "services/notification_settings_service.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace {

class SettingsServiceTest : public NotificationBackend {
protected:
    void SetUp() override
    {
        NotificationBackend::SetUp();
        route(QStringLiteral("PATCH /api/v1/users/@me"), QJsonObject{});
        route(QStringLiteral("POST /api/v1/users/@me/device-settings"), QJsonObject{});
    }
    NotificationSettingsService &make()
    {
        NotificationSettingsService::Dependencies deps;
        deps.store = preferences;
        deps.pushInit = [this]() -> QCoro::Task<bool> {
            ++pushInits;
            co_return false;
        };
        service = std::make_unique<NotificationSettingsService>(deps);
        return *service;
    }
    NotificationSettings stored() const
    {
        return NotificationSettings::decode(
            preferences->values.value(NotificationSettingsService::settingsKey).toString().toUtf8());
    }

    int pushInits = 0;
    std::unique_ptr<NotificationSettingsService> service;
};

TEST_F(SettingsServiceTest, MasterSwitchGovernsEveryKind)
{
    NotificationSettingsService &s = make();
    const NotificationType kinds[] = {NotificationType::directMessage, NotificationType::mention, NotificationType::reply,
                                      NotificationType::reaction, NotificationType::incomingCall, NotificationType::system};
    NotificationSettings quiet;
    quiet.mentions = false;
    QCoro::waitFor(s.updateSettings(quiet));
    EXPECT_FALSE(s.shouldNotify(NotificationType::mention));
    EXPECT_TRUE(s.shouldNotify(NotificationType::system));
    quiet.enableAll = false;
    quiet.mentions = true;
    QCoro::waitFor(s.updateSettings(quiet));
    for (NotificationType kind : kinds)
        EXPECT_FALSE(s.shouldNotify(kind));
}

TEST_F(SettingsServiceTest, CorruptStoredTextLeavesTheDefaults)
{
    preferences->values.insert(NotificationSettingsService::settingsKey, QStringLiteral("{\"enable_all\": \"no\""));
    NotificationSettingsService &s = make();
    QCoro::waitFor(s.init());
    EXPECT_EQ(s.settings(), NotificationSettings{});
    EXPECT_TRUE(s.isInitialized());
    EXPECT_EQ(pushInits, 1);
}

TEST_F(SettingsServiceTest, UpdateStoresMirrorsAndReappliesOnlyForTheMode)
{
    NotificationSettingsService &s = make();
    NotificationSettings changed;
    changed.playSound = false;
    QCoro::waitFor(s.updateSettings(changed));
    EXPECT_EQ(stored(), changed);
    EXPECT_EQ(pushInits, 0);
    ASSERT_EQ(requests("PATCH", "/api/v1/users/@me").size(), 1);
    EXPECT_FALSE(bodyOf(requests("PATCH", "/api/v1/users/@me").constFirst())
                     .value(QStringLiteral("notification_settings")).toObject().value(QStringLiteral("play_sound")).toBool(true));
    ASSERT_EQ(requests("POST", "/api/v1/users/@me/device-settings").size(), 1);
    const QJsonObject device = bodyOf(requests("POST", "/api/v1/users/@me/device-settings").constFirst());
    EXPECT_EQ(device.value(QStringLiteral("platform")).toString(), QStringLiteral("windows"));
    EXPECT_EQ(device.value(QStringLiteral("delivery_mode")).toString(), QStringLiteral("auto"));
    EXPECT_TRUE(device.value(QStringLiteral("enable_all")).toBool());
    EXPECT_FALSE(device.value(QStringLiteral("device_id")).toString().isEmpty());

    changed.backgroundKeepAlive = true;
    QCoro::waitFor(s.updateSettings(changed));
    EXPECT_EQ(pushInits, 1);
    changed.deliveryMode = NotificationDeliveryMode::none;
    QCoro::waitFor(s.updateSettings(changed));
    EXPECT_EQ(pushInits, 1); // "none" starts nothing
}

TEST_F(SettingsServiceTest, AnotherAccountGetsItsServerCopyBeforeAnythingIsSent)
{
    NotificationSettings first;
    first.enableAll = false;
    first.flashTaskbar = false;
    preferences->values.insert(NotificationSettingsService::settingsKey, QString::fromUtf8(first.encode()));
    preferences->values.insert(NotificationSettingsService::accountKey, QStringLiteral("7"));
    route(QStringLiteral("GET /api/v1/users/@me"),
          QJsonObject{{QStringLiteral("id"), 8}, {QStringLiteral("notification_settings"), QJsonObject{{QStringLiteral("mentions"), false}}}});
    NotificationSettingsService &s = make();
    QCoro::waitFor(s.init());
    EXPECT_FALSE(s.settings().enableAll);

    QCoro::waitFor(s.bindAccount(8));
    NotificationSettings expected;
    expected.mentions = false;
    EXPECT_EQ(s.settings(), expected);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(preferences->values.value(NotificationSettingsService::accountKey).toString(), QStringLiteral("8"));
    EXPECT_TRUE(requests("PATCH", "/api/v1/users/@me").isEmpty());

    // The same account again changes nothing.
    QCoro::waitFor(s.bindAccount(8));
    EXPECT_EQ(requests("GET", "/api/v1/users/@me").size(), 1);
}

TEST_F(SettingsServiceTest, WithoutAServerCopyTheDefaultsReplaceAnotherAccountsSettings)
{
    NotificationSettings first;
    first.showPreview = false;
    preferences->values.insert(NotificationSettingsService::settingsKey, QString::fromUtf8(first.encode()));
    preferences->values.insert(NotificationSettingsService::accountKey, QStringLiteral("7"));
    route(QStringLiteral("GET /api/v1/users/@me"), QJsonObject{{QStringLiteral("id"), 9}});
    NotificationSettingsService &s = make();
    QCoro::waitFor(s.init());
    QCoro::waitFor(s.bindAccount(9));
    EXPECT_EQ(s.settings(), NotificationSettings{});

    // Settings from before accounts were remembered stay with the first account.
    preferences->values.remove(NotificationSettingsService::accountKey);
    preferences->values.insert(NotificationSettingsService::settingsKey, QString::fromUtf8(first.encode()));
    NotificationSettingsService &fresh = make();
    QCoro::waitFor(fresh.init());
    QCoro::waitFor(fresh.bindAccount(9));
    EXPECT_EQ(fresh.settings(), first);
    EXPECT_EQ(preferences->values.value(NotificationSettingsService::accountKey).toString(), QStringLiteral("9"));
}

TEST(FcmServiceStandIn, NeverActiveAndSaysSoOnce)
{
    FcmService::instance().resetForTests();
    LogCapture logs(false);
    EXPECT_FALSE(QCoro::waitFor(FcmService::instance().init()));
    EXPECT_FALSE(QCoro::waitFor(FcmService::instance().init()));
    EXPECT_EQ(logs.lines().filter(QStringLiteral("[FcmService]")).size(), 1);
    EXPECT_FALSE(FcmService::instance().token().has_value());
}

} // namespace
