#include "loopback_wait.h"
#include "utils/portal_platform_brightness.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A desktop portal's settings interface on the session bus, answering the appearance setting.
class FakePortalSettings final : public QDBusVirtualObject {
public:
    uint scheme = 1;

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("Read") || message.arguments().size() != 2)
            return false;
        const QStringList asked{message.arguments()[0].toString(), message.arguments()[1].toString()};
        if (asked != QStringList{QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")})
            return false;
        // The portal's older versions wrap the value twice.
        const QVariant value = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(scheme)))));
        return connection.send(message.createReply(value));
    }

    void announce(uint value)
    {
        scheme = value;
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
                << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        QDBusConnection(QStringLiteral("fakePortal")).send(changed);
    }
};

// Runs on the private bus that `dbus-run-session` gives the test (see CMakeLists.txt).
TEST(PortalBrightness, ReadsAndFollowsTheColourScheme)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    // The portal is a peer of its own on the bus, as the real one is.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakePortal"));
    ASSERT_TRUE(bus.isConnected());
    const QString service = QStringLiteral("org.korvel.TestPortal%1").arg(QCoreApplication::applicationPid());
    FakePortalSettings portal;
    ASSERT_TRUE(bus.registerService(service));
    ASSERT_TRUE(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal));

    PortalPlatformBrightness brightness(service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness.hasAnswered(); }, kWaitMs));
    EXPECT_TRUE(brightness.isDark());

    QSignalSpy changed(&brightness, &PlatformBrightness::changed);
    portal.announce(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, kWaitMs));
    EXPECT_FALSE(brightness.isDark());

    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    bus.unregisterService(service);
    QDBusConnection::disconnectFromBus(QStringLiteral("fakePortal"));

    // No portal at all: the answer is light, and it comes.
    PortalPlatformBrightness missing(QStringLiteral("org.korvel.NoSuchPortal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.hasAnswered(); }, kWaitMs));
    EXPECT_FALSE(missing.isDark());
}

} // namespace
