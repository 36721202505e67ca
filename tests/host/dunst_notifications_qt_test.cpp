#include "host_qt_fixture.h"
#include "private_session_bus.h"

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// A real notification daemon: dunst on a private bus and its own Xvfb display.
class DunstNotificationsQt : public HostQtFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dunst")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "dunst or Xvfb missing";
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb.waitForStarted(10000));
        while (xvfb.state() == QProcess::Running && !xvfb.canReadLine())
            xvfb.waitForReadyRead(10000);
        const QString display = QStringLiteral(":") + QString::fromUtf8(xvfb.readLine()).trimmed();
        ASSERT_NE(display, QStringLiteral(":"));
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(bus->ok());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path()); // no user dunstrc
        dunst.setProcessEnvironment(env);
        dunst.start(QStringLiteral("dunst"), {});
        ASSERT_TRUE(dunst.waitForStarted(10000));
        hostBus = bus->connect(QStringLiteral("h11-dunst-host"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return hostBus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")); }, 10000));
        makeHost(hostBus);
    }
    void TearDown() override
    {
        host.reset();
        dunst.terminate();
        dunst.waitForFinished(5000);
        bus.reset();
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    QString dunstctl(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("dunstctl"), args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QProcess xvfb;
    QProcess dunst;
    QTemporaryDir config;
    QProcessEnvironment env;
    std::unique_ptr<PrivateSessionBus> bus;
    QDBusConnection hostBus{QString()};
};

TEST_F(DunstNotificationsQt, ANotificationAppearsAndItsClickReturnsThePayload)
{
    const ChannelValue::Map payload{{"title", "Ann"}, {"message", "See you <b>soon</b>"}, {"channelId", std::int64_t(77)}};
    EXPECT_EQ(native("showNotification", payload).value, ChannelValue(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}) == QStringLiteral("1"); }, 10000));

    dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return appCalls.size() == 2; }, 10000));
    EXPECT_EQ(appCalls[0].method, QStringLiteral("onWindowRestoredFromNative"));
    EXPECT_EQ(appCalls[1].method, QStringLiteral("onNotificationPayloadTapped"));
    EXPECT_EQ(ChannelValueQt::fromVariant(appCalls[1].arguments), ChannelValue(payload));
}
