#include "l10n/app_localizations.h"
#include "models/notification_settings.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(NotificationSettings, DecodeKeepsAWellTypedObjectAndDropsAnythingElseWhole)
{
    const NotificationSettings defaults;
    NotificationSettings masterOff;
    masterOff.enableAll = false;
    NotificationSettings background;
    background.deliveryMode = NotificationDeliveryMode::backgroundService;

    struct Case {
        const char *text;
        NotificationSettings expected;
    } cases[] = {
        {R"({"enable_all":false})", masterOff},
        {R"({"enable_all":false,"vibrate":null})", masterOff},
        {R"({"enable_all":"false"})", defaults},
        {R"({"enable_all":false,"mentions":1})", defaults},
        {R"({"delivery_mode":"BACKGROUND_SERVICE"})", background},
        {R"({"delivery_mode":"backgroundService"})", background},
        {R"({"delivery_mode":"push"})", defaults},
        {R"({"enable_all":false,"delivery_mode":3})", defaults},
        {"[]", defaults},
        {"", defaults},
        {"{not json", defaults},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationSettings::decode(c.text), c.expected) << c.text;

    EXPECT_FALSE(defaults.backgroundKeepAlive);
    EXPECT_EQ(defaults.deliveryMode, NotificationDeliveryMode::auto_);
}

TEST(NotificationSettings, EncodeRoundTripsInKeyOrder)
{
    NotificationSettings s;
    EXPECT_EQ(s.encode(),
              R"({"enable_all":true,"direct_messages":true,"mentions":true,"replies":true,"reactions":true,)"
              R"("incoming_calls":true,"show_preview":true,"play_sound":true,"vibrate":true,"haptic_feedback":true,)"
              R"("in_app_toasts":true,"flash_taskbar":true,"background_keep_alive":false,"delivery_mode":"auto"})");
    const NotificationDeliveryMode modes[] = {NotificationDeliveryMode::auto_, NotificationDeliveryMode::fcm,
                                              NotificationDeliveryMode::backgroundService, NotificationDeliveryMode::none};
    for (NotificationDeliveryMode mode : modes) {
        NotificationSettings t = s.copyWith({.mentions = false, .backgroundKeepAlive = true, .deliveryMode = mode});
        t.vibrate = false;
        EXPECT_EQ(NotificationSettings::decode(t.encode()), t) << t.encode().toStdString();
    }
}

TEST(NotificationSettings, CopyWithCarriesVibrateAndHapticsOver)
{
    const NotificationSettings stored = NotificationSettings::decode(R"({"vibrate":false,"haptic_feedback":false})");
    const NotificationSettings copy = stored.copyWith({.enableAll = false, .playSound = false});
    EXPECT_FALSE(copy.vibrate);
    EXPECT_FALSE(copy.hapticFeedback);
    EXPECT_FALSE(copy.enableAll);
    EXPECT_FALSE(copy.playSound);
    EXPECT_TRUE(copy.mentions);
}

TEST(NotificationSettings, TolerantFromJsonReadsEachFieldOnItsOwn)
{
    const NotificationSettings s = NotificationSettings::fromJson(
        QJsonDocument::fromJson(R"({"enable_all":"false","mentions":false,"delivery_mode":1})").object());
    EXPECT_TRUE(s.enableAll);
    EXPECT_FALSE(s.mentions);
    EXPECT_EQ(s.deliveryMode, NotificationDeliveryMode::auto_);
}

TEST(NotificationSettings, AllowsByMasterSwitchAndKind)
{
    NotificationSettings s;
    s.mentions = false;
    EXPECT_TRUE(s.allows(NotificationType::directMessage));
    EXPECT_FALSE(s.allows(NotificationType::mention));
    EXPECT_TRUE(s.allows(NotificationType::system));
    s.enableAll = false;
    EXPECT_FALSE(s.allows(NotificationType::system));
    EXPECT_FALSE(s.allows(NotificationType::directMessage));
}

TEST(NotificationDeliveryMode, FromStringAndNames)
{
    struct Case {
        std::optional<QString> text;
        NotificationDeliveryMode mode;
    } cases[] = {
        {std::nullopt, NotificationDeliveryMode::auto_},
        {QStringLiteral("None"), NotificationDeliveryMode::none},
        {QStringLiteral("none "), NotificationDeliveryMode::auto_},
        {QStringLiteral("FCM"), NotificationDeliveryMode::fcm},
        {QStringLiteral("background_service"), NotificationDeliveryMode::backgroundService},
        {QStringLiteral("auto"), NotificationDeliveryMode::auto_},
    };
    for (const Case &c : cases)
        EXPECT_EQ(notificationDeliveryModeFromString(c.text), c.mode) << c.text.value_or("<none>").toStdString();

    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(notificationDeliveryModeDisplayName(NotificationDeliveryMode::backgroundService),
              QString::fromUtf8("Фоновое подключение"));
    AppLocalizations::load(QStringLiteral("en"));
    EXPECT_EQ(notificationDeliveryModeDisplayName(NotificationDeliveryMode::none), "Only while app is open");
    AppLocalizations::load(QStringLiteral("uz"));
    EXPECT_EQ(notificationDeliveryModeDisplayName(NotificationDeliveryMode::auto_), "Avtomatik");
}
