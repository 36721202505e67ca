#include "l10n/app_localizations.h"
#include "recording_host.h"
#include "services/local_notification_service.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationService &make()
    {
        LocalNotificationService::Dependencies deps;
        deps.settings = [this] { return settings; };
        deps.playMessagePop = [this] { ++sounds; };
        deps.setWindowClosed = [this](bool closed) { windowClosed.append(closed); };
        deps.timer = &timer;
        service = std::make_unique<LocalNotificationService>(deps);
        return *service;
    }
    static InAppToastRequest card(const QString &id, NotificationType type = NotificationType::system)
    {
        InAppToastRequest request;
        request.id = id;
        request.title = QStringLiteral("Title ") + id;
        request.message = QStringLiteral("Body ") + id;
        request.type = type;
        return request;
    }
    static MessageNotificationRequest message()
    {
        MessageNotificationRequest request;
        request.cardId = QStringLiteral("msg-1");
        request.content = QStringLiteral("<:wave:5> hello there");
        request.messageId = 90;
        request.navType = QStringLiteral("dm");
        request.title = QStringLiteral("Bek");
        request.partnerId = 4;
        return request;
    }
    QStringList ids() const
    {
        QStringList shown;
        for (const InAppNotificationItem &item : service->toastItems())
            shown.append(item.id);
        return shown;
    }

    ManualAppTimer timer;
    RecordingHost host;
    NotificationSettings settings;
    int sounds = 0;
    QList<bool> windowClosed;
    std::unique_ptr<LocalNotificationService> service;
};

TEST_F(LocalNotificationsTest, FocusedWindowGetsNothingForAMessage)
{
    LocalNotificationService &s = make();
    host.answers.insert(QStringLiteral("isWindowFocused"), true);
    QCoro::waitFor(s.notifyMessage(message()));
    EXPECT_EQ(host.count(QStringLiteral("showNotification")), 0);
    EXPECT_EQ(host.count(QStringLiteral("flashWindowAttention")), 0);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(s.toastCount(), 0);
}

TEST_F(LocalNotificationsTest, BalloonCarriesThePlainPreviewAndTheTarget)
{
    LocalNotificationService &s = make();
    QCoro::waitFor(s.notifyMessage(message()));
    ASSERT_EQ(host.payloads.size(), 1);
    const QVariantMap payload = host.payloads.constFirst();
    EXPECT_EQ(payload.value(QStringLiteral("title")).toString(), QStringLiteral("Bek"));
    EXPECT_EQ(payload.value(QStringLiteral("message")).toString(), QStringLiteral(":wave: hello there"));
    EXPECT_EQ(payload.value(QStringLiteral("type")).toString(), QStringLiteral("dm"));
    EXPECT_EQ(payload.value(QStringLiteral("partner_id")).toLongLong(), 4);
    EXPECT_EQ(payload.value(QStringLiteral("message_id")).toLongLong(), 90);
    EXPECT_FALSE(payload.contains(QStringLiteral("channel_id")));
    EXPECT_EQ(host.count(QStringLiteral("flashWindowAttention")), 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(s.toastCount(), 0);
}

TEST_F(LocalNotificationsTest, WithoutPreviewsTheBalloonSaysOnlyThatSomethingCame)
{
    LocalNotificationService &s = make();
    settings.showPreview = false;
    QCoro::waitFor(s.notifyMessage(message()));
    ASSERT_EQ(host.payloads.size(), 1);
    EXPECT_EQ(host.payloads.constFirst().value(QStringLiteral("message")).toString(),
              AppLocalizations::current().newNotificationReceived());
    EXPECT_EQ(host.payloads.constFirst().value(QStringLiteral("title")).toString(), QStringLiteral("Bek"));
}

TEST_F(LocalNotificationsTest, RefusedBalloonBecomesACardWithoutASecondSoundOrFlash)
{
    LocalNotificationService &s = make();
    host.answers.insert(QStringLiteral("showNotification"), false);
    QVariantMap routed;
    s.setOnNotificationPayloadTapped([&routed](const QVariantMap &payload) { routed = payload; });
    QCoro::waitFor(s.notifyMessage(message()));
    timer.runDue();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("msg-1")});
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(host.count(QStringLiteral("flashWindowAttention")), 1);

    s.toastItems().constFirst().onTap();
    EXPECT_EQ(routed.value(QStringLiteral("type")).toString(), QStringLiteral("dm"));
    EXPECT_EQ(routed.value(QStringLiteral("partner_id")).toLongLong(), 4);
    EXPECT_EQ(routed.value(QStringLiteral("message_id")).toLongLong(), 90);
}

TEST_F(LocalNotificationsTest, CardsQueueNewestFirstAtMostThree)
{
    LocalNotificationService &s = make();
    for (const char *id : {"a", "b", "c", "d"})
        s.showInAppToast(card(QString::fromLatin1(id)));
    EXPECT_EQ(ids(), (QStringList{"d", "c", "b"}));
    EXPECT_FALSE(s.isToastTimerRunning(QStringLiteral("a")));

    // The same id moves to the top with a fresh countdown.
    timer.advance(3000);
    s.showInAppToast(card(QStringLiteral("b")));
    EXPECT_EQ(ids(), (QStringList{"b", "d", "c"}));
    timer.advance(1000);
    EXPECT_EQ(ids(), QStringList{"b"});
    timer.advance(3000);
    EXPECT_TRUE(ids().isEmpty());
}

TEST_F(LocalNotificationsTest, PausedCountdownKeepsWhatWasLeftWithAFloor)
{
    LocalNotificationService &s = make();
    s.showInAppToast(card(QStringLiteral("late")));
    s.showInAppToast(card(QStringLiteral("early")));
    timer.advance(1000);
    s.pauseToastTimer(QStringLiteral("early"));
    EXPECT_EQ(s.toastDurationMs(QStringLiteral("early")), 3000);
    timer.advance(2500);
    s.pauseToastTimer(QStringLiteral("late"));
    EXPECT_EQ(s.toastDurationMs(QStringLiteral("late")), 1400);

    timer.advance(60000); // paused cards stay
    EXPECT_EQ(ids(), (QStringList{"early", "late"}));
    s.resumeToastTimer(QStringLiteral("late"));
    timer.advance(1399);
    EXPECT_EQ(ids().size(), 2);
    timer.advance(1);
    EXPECT_EQ(ids(), QStringList{"early"});
}

TEST_F(LocalNotificationsTest, SettingsShapeTheCards)
{
    LocalNotificationService &s = make();
    settings.showPreview = false;
    s.showInAppToast(card(QStringLiteral("m"), NotificationType::mention));
    s.showInAppToast(card(QStringLiteral("s"), NotificationType::system));
    ASSERT_EQ(s.toastCount(), 2);
    EXPECT_EQ(s.toastItems().at(1).message, AppLocalizations::current().newNotificationReceived());
    EXPECT_EQ(s.toastItems().at(0).message, QStringLiteral("Body s"));

    settings.inAppToasts = false;
    s.showInAppToast(card(QStringLiteral("m"), NotificationType::mention));
    EXPECT_EQ(ids(), QStringList{"s"});

    settings.enableAll = false;
    const int soundsBefore = sounds;
    const int flashesBefore = host.count(QStringLiteral("flashWindowAttention"));
    s.showInAppToast(card(QStringLiteral("x")));
    QCoro::waitFor(s.notifyMessage(message()));
    QCoro::waitFor(s.showDesktopCallAttention(4, QStringLiteral("Bek"), false));
    timer.runDue();
    EXPECT_EQ(sounds, soundsBefore);
    EXPECT_EQ(host.count(QStringLiteral("flashWindowAttention")), flashesBefore);
    EXPECT_EQ(host.count(QStringLiteral("showNotification")), 0);
    EXPECT_EQ(ids(), QStringList{"s"});
}

TEST_F(LocalNotificationsTest, ClickedPayloadIsHandedOnOnce)
{
    LocalNotificationService &s = make();
    const QVariantMap payload{{QStringLiteral("type"), QStringLiteral("channel")}, {QStringLiteral("channel_id"), 12}};
    s.handleNotificationTap(payload);
    EXPECT_EQ(windowClosed, QList<bool>{false});

    // The start-up reads it; the router set afterwards does not get it again.
    EXPECT_EQ(s.getInitialNotificationPayload(), payload);
    EXPECT_FALSE(s.getInitialNotificationPayload().has_value());
    QList<QVariantMap> routed;
    s.setOnNotificationPayloadTapped([&routed](const QVariantMap &p) { routed.append(p); });
    EXPECT_TRUE(routed.isEmpty());

    // Held until a router exists, then handed over once.
    s.setOnNotificationPayloadTapped({});
    s.handleNotificationTap(payload);
    s.handleNotificationTap(QStringLiteral("not a map"));
    s.setOnNotificationPayloadTapped([&routed](const QVariantMap &p) { routed.append(p); });
    s.setOnNotificationPayloadTapped([&routed](const QVariantMap &p) { routed.append(p); });
    EXPECT_EQ(routed, QList<QVariantMap>{payload});
    EXPECT_FALSE(s.getInitialNotificationPayload().has_value());
}

TEST_F(LocalNotificationsTest, IncomingCallFocusedFlashesWithoutBalloon)
{
    LocalNotificationService &s = make();
    host.answers.insert(QStringLiteral("isWindowFocused"), true);
    settings.flashTaskbar = false; // calls flash regardless
    QCoro::waitFor(s.showDesktopCallAttention(4, QStringLiteral("Bek"), true));
    EXPECT_EQ(host.count(QStringLiteral("bringToFront")), 1);
    EXPECT_EQ(host.count(QStringLiteral("flashWindowAttention")), 1);
    EXPECT_EQ(host.count(QStringLiteral("showNotification")), 0);

    host.answers.insert(QStringLiteral("isWindowFocused"), false);
    QCoro::waitFor(s.showDesktopCallAttention(4, QStringLiteral("Bek"), true));
    ASSERT_EQ(host.payloads.size(), 1);
    EXPECT_EQ(host.payloads.constFirst().value(QStringLiteral("message")).toString(),
              AppLocalizations::current().incomingVideoCall());
    EXPECT_EQ(host.payloads.constFirst().value(QStringLiteral("type")).toString(), QStringLiteral("dm"));
}

TEST_F(LocalNotificationsTest, PayloadTypeFallsBackByWhatWasGiven)
{
    struct PayloadTypeCase {
        DesktopNotificationTarget target;
        const char *type;
    };
    DesktopNotificationTarget partnerZero;
    partnerZero.partnerId = 0;
    DesktopNotificationTarget channel;
    channel.channelId = 3;
    DesktopNotificationTarget given;
    given.navType = QStringLiteral("system_notification");
    given.partnerId = 0;
    given.actionUrl = QStringLiteral("");
    for (const PayloadTypeCase &c : {PayloadTypeCase{partnerZero, "dm"}, PayloadTypeCase{channel, "channel"},
                                     PayloadTypeCase{{}, "general"}, PayloadTypeCase{given, "system_notification"}}) {
        const QVariantMap payload = LocalNotificationService::payloadOf(QStringLiteral("t"), QStringLiteral("b"), c.target);
        EXPECT_EQ(payload.value(QStringLiteral("type")).toString(), QString::fromLatin1(c.type));
        EXPECT_FALSE(payload.contains(QStringLiteral("partner_id")));
        EXPECT_FALSE(payload.contains(QStringLiteral("action_url")));
    }
}

} // namespace
