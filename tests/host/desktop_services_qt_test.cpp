#include "desktop_notifier_qt.h"
#include "fake_desktop_services.h"
#include "host_qt_fixture.h"
#include "keep_awake_qt.h"
#include "private_session_bus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTest>

// The host against fake desktop services on a private session bus.
class DesktopServicesQt : public HostQtFixture {
protected:
    void SetUp() override
    {
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(bus->ok()) << "dbus-daemon did not start";
        services = bus->connect(QStringLiteral("h11-services"));
        notifications = std::make_unique<FakeNotificationServer>(services);
        saver = std::make_unique<FakeScreenSaver>(services);
        hostBus = bus->connect(QStringLiteral("h11-host"));
        makeHost(hostBus);
    }

    // Everything the services sent before now has reached the host and the app.
    void barrier()
    {
        QDBusPendingCallWatcher watcher(hostBus.asyncCall(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("GetCapabilities"))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.isFinished(); }));
        native("isWindowFocused");
    }
    void TearDown() override
    {
        host.reset();
        notifications.reset();
        saver.reset();
        bus.reset();
    }

    std::unique_ptr<PrivateSessionBus> bus;
    QDBusConnection services{QString()};
    QDBusConnection hostBus{QString()};
    std::unique_ptr<FakeNotificationServer> notifications;
    std::unique_ptr<FakeScreenSaver> saver;
};

TEST_F(DesktopServicesQt, AClickHandsBackTheVeryPayloadOnce)
{
    const ChannelValue::Map payload{{"title", "Ann"}, {"message", "[call:voice|ended|65]"}, {"channelId", std::int64_t(77)},
                                    {"kind", "dm"}};
    EXPECT_EQ(native("showNotification", payload).value, ChannelValue(true));
    ASSERT_EQ(notifications->shown.size(), 1);
    EXPECT_EQ(notifications->shown[0].summary, QStringLiteral("Ann"));
    EXPECT_EQ(notifications->shown[0].body, QStringLiteral("Voice Call (1m 5s)"));
    EXPECT_TRUE(notifications->shown[0].actions.contains(QStringLiteral("default")));

    notifications->click(notifications->shown[0].id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appCalls.size() == 2; }));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(appCalls[0].method, QStringLiteral("onWindowRestoredFromNative"));
    EXPECT_EQ(appCalls[1].method, QStringLiteral("onNotificationPayloadTapped"));
    EXPECT_EQ(ChannelValueQt::fromVariant(appCalls[1].arguments), ChannelValue(payload));

    // The notification is gone: a second click delivers nothing.
    notifications->click(notifications->shown[0].id);
    barrier();
    EXPECT_EQ(appCalls.size(), 2);
}

TEST_F(DesktopServicesQt, OnlyTheLatestNotificationsPayloadComesBack)
{
    native("showNotification", ChannelValue::Map{{"title", "first"}, {"id", 1}});
    native("showNotification", ChannelValue::Map{{"title", "second"}, {"id", 2}});
    ASSERT_EQ(notifications->shown.size(), 2);
    // A click on the older one (or another action) is not ours any more.
    notifications->click(notifications->shown[0].id);
    notifications->click(notifications->shown[1].id, QStringLiteral("other"));
    notifications->click(notifications->shown[1].id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return appCalls.size() == 2; }));
    barrier();
    ASSERT_EQ(appCalls.size(), 2);
    EXPECT_EQ(appCalls[1].arguments.toMap().value(QStringLiteral("id")).toInt(), 2);
}

TEST_F(DesktopServicesQt, TitlesAndBodiesReachTheDesktopAsPlainText)
{
    native("showNotification", ChannelValue::Map{{"title", "<b>Bob</b>"}, {"message", "<a href='x'>1 < 2 & 3</a>"}});
    ASSERT_EQ(notifications->shown.size(), 1);
    EXPECT_EQ(notifications->shown[0].summary, QStringLiteral("<b>Bob</b>")); // summaries are never markup
    EXPECT_EQ(notifications->shown[0].body, QStringLiteral("&lt;a href='x'&gt;1 &lt; 2 &amp; 3&lt;/a&gt;"));
    EXPECT_EQ(DesktopNotifierQt::plainBody(QStringLiteral("a<b"), false), QStringLiteral("a<b"));
}

TEST_F(DesktopServicesQt, KeepAwakeHoldsOneInhibitionUntilTurnedOff)
{
    EXPECT_EQ(native("setKeepScreenOn", ChannelValue::Map{{"enable", true}}).value, ChannelValue(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->keepAwake().cookie().has_value(); }));
    native("setKeepScreenOn", ChannelValue::Map{{"enable", true}});
    EXPECT_EQ(saver->inhibits, 1);

    struct KeepAwakeOffCase {
        ChannelValue args;
    };
    const KeepAwakeOffCase offs[] = {{ChannelValue::Map{{"enable", false}}}, {ChannelValue()}, {ChannelValue::Map{{"enable", "true"}}}};
    for (const auto &off : offs) {
        native("setKeepScreenOn", ChannelValue::Map{{"enable", true}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return host->keepAwake().cookie().has_value(); }));
        const uint cookie = *host->keepAwake().cookie();
        native("setKeepScreenOn", off.args);
        ASSERT_TRUE(QTest::qWaitFor([&] { return saver->released.contains(cookie); }));
    }
}

TEST_F(DesktopServicesQt, KeepAwakeTurnedOffBeforeTheInhibitAnswersIsReleased)
{
    host->keepAwake().setEnabled(true);
    host->keepAwake().setEnabled(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver->released.size() == 1; }));
    EXPECT_FALSE(host->keepAwake().cookie());
}
