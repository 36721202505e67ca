#include "loopback_wait.h"
#include "utils/portal_platform_brightness.h"
#include "utils/portal_platform_text_scale.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace {

// A desktop portal's settings interface on the session bus, answering the settings it holds.
class FakePortalSettings final : public QDBusVirtualObject {
public:
    // "namespace key" to the value.
    QHash<QString, QVariant> values{{QStringLiteral("org.freedesktop.appearance color-scheme"), QVariant::fromValue(1u)}};

    QString introspect(const QString &) const override { return QString(); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("Read") || message.arguments().size() != 2)
            return false;
        const QString asked = message.arguments()[0].toString() + QLatin1Char(' ') + message.arguments()[1].toString();
        if (!values.contains(asked))
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), asked));
        // The portal's older versions wrap the value twice.
        const QVariant value = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(asked)))));
        return connection.send(message.createReply(value));
    }

    void announce(const QString &space, const QString &key, const QVariant &value)
    {
        values.insert(space + QLatin1Char(' ') + key, value);
        QDBusMessage changed = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        changed << space << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection(QStringLiteral("fakePortal")).send(changed);
    }
};

// The fake portal as its own peer on the session bus, as the real one is.
class PortalOnBus {
public:
    PortalOnBus() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakePortal")))
    {
        registered = bus.isConnected() && bus.registerService(service)
            && bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal);
    }
    ~PortalOnBus()
    {
        bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus.unregisterService(service);
        QDBusConnection::disconnectFromBus(QStringLiteral("fakePortal"));
    }

    QDBusConnection bus;
    const QString service = QStringLiteral("org.korvel.TestPortal%1").arg(QCoreApplication::applicationPid());
    FakePortalSettings portal;
    bool registered = false;
};

// Runs on the private bus that `dbus-run-session` gives the test (see CMakeLists.txt).
TEST(PortalBrightness, ReadsAndFollowsTheColourScheme)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    std::optional<PortalOnBus> fake(std::in_place);
    ASSERT_TRUE(fake->registered);

    PortalPlatformBrightness brightness(fake->service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return brightness.hasAnswered(); }, kWaitMs));
    EXPECT_TRUE(brightness.isDark());

    QSignalSpy changed(&brightness, &PlatformBrightness::changed);
    fake->portal.announce(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), QVariant::fromValue(2u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, kWaitMs));
    EXPECT_FALSE(brightness.isDark());
    fake.reset();

    // No portal at all: the answer is light, and it comes.
    PortalPlatformBrightness missing(QStringLiteral("org.korvel.NoSuchPortal"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.hasAnswered(); }, kWaitMs));
    EXPECT_FALSE(missing.isDark());
}

TEST(PortalTextScale, ReadsAndFollowsTheDesktopsTextScalingFactor)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    const QString space = QStringLiteral("org.gnome.desktop.interface");
    const QString key = QStringLiteral("text-scaling-factor");
    std::optional<PortalOnBus> fake(std::in_place);
    ASSERT_TRUE(fake->registered);
    fake->portal.values.insert(space + ' ' + key, 1.25);

    PortalPlatformTextScale scale(fake->service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale.hasAnswered(); }, kWaitMs));
    EXPECT_DOUBLE_EQ(scale.factor(), 1.25);

    QSignalSpy changed(&scale, &PlatformTextScale::changed);
    fake->portal.announce(space, key, 1.5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, kWaitMs));
    EXPECT_DOUBLE_EQ(scale.factor(), 1.5);
    fake->portal.announce(space, key, 40.0); // out of range: back to normal text
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 2; }, kWaitMs));
    EXPECT_DOUBLE_EQ(scale.factor(), 1.0);
    fake.reset();

    // A desktop that publishes no such setting: normal text, and the answer comes.
    PortalOnBus silent;
    ASSERT_TRUE(silent.registered);
    PortalPlatformTextScale unset(silent.service);
    ASSERT_TRUE(QTest::qWaitFor([&] { return unset.hasAnswered(); }, kWaitMs));
    EXPECT_DOUBLE_EQ(unset.factor(), 1.0);
}

TEST(PortalTextScale, SettingsOutsideTheUsableRangeReadAsNormalText)
{
    struct TextScaleSettingCase {
        QVariant value;
        bool percent;
        double factor;
    };
    const TextScaleSettingCase cases[] = {
        {1.25, false, 1.25},  {QStringLiteral("1.5"), false, 1.5}, {150, true, 1.5},      {225, true, 2.25},
        {0.4, false, 1.0},    {3.5, false, 1.0},                   {QStringLiteral("x"), false, 1.0},
        {QVariant(), false, 1.0}, {std::nan(""), false, 1.0},      {-100, true, 1.0},
    };
    for (const TextScaleSettingCase &c : cases)
        EXPECT_DOUBLE_EQ(PlatformTextScale::factorFromSetting(c.value, c.percent), c.factor) << c.value.toString().toStdString();
}

} // namespace
