#include "environment_scope.h"
#include "l10n/app_localizations.h"
#include "main/host_channel.h"
#include "utils/app_back_handler.h"
#include "utils/desktop_window_helper.h"
#include "utils/device_type_helper.h"
#include "utils/manual_app_timer.h"
#include "utils/protocol_registry_utils.h"
#include "utils/recording_desktop_kit.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProtocolRegistryTest, OpenCommandsQuoteThePathAndKeepTheLinkOneArgument)
{
    EXPECT_EQ(ProtocolRegistryUtils::windowsOpenCommand(QStringLiteral("C:\\Program Files\\Korvel\\korvel.exe")),
              QStringLiteral("\"C:\\Program Files\\Korvel\\korvel.exe\" \"%1\""));

    struct DesktopExecCase {
        QString path;
        std::optional<QString> exec;
    };
    const DesktopExecCase cases[] = {
        {"/opt/Korvel App/korvel", R"("/opt/Korvel App/korvel" %u)"},
        {R"(/home/a"b/korvel)", R"("/home/a\\"b/korvel" %u)"},
        {"/home/$USER/`id`/korvel", R"("/home/\\$USER/\\`id\\`/korvel" %u)"},
        {R"(/odd\dir/korvel)", R"("/odd\\\\dir/korvel" %u)"},
        {"/100%/korvel", R"("/100%%/korvel" %u)"},
        {"/bad\nExec=rm/korvel", std::nullopt},
    };
    for (const DesktopExecCase &c : cases)
        EXPECT_EQ(ProtocolRegistryUtils::desktopExec(c.path), c.exec) << c.path.toStdString();
}

TEST(ProtocolRegistryTest, LinuxRegistersAPerUserDesktopEntryAsTheSchemesHandler)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    EnvironmentScope environment;
    environment.set("XDG_DATA_HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(false);
    QStringList ran;
    ProtocolRegistryUtils::registerFor(QStringLiteral("/opt/Korvel App/korvel"),
                                       [&](const QString &program, const QStringList &arguments) {
                                           ran.append(program + ' ' + arguments.join(' '));
                                       });
    QFile entry(home.path() + QStringLiteral("/applications/") + ProtocolRegistryUtils::desktopFileName);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("\nExec=\"/opt/Korvel App/korvel\" %u\n"));
    EXPECT_TRUE(text.contains("\nMimeType=x-scheme-handler/korvel;\n"));
    EXPECT_EQ(ran, QStringList{"xdg-mime default korvel-url-handler.desktop x-scheme-handler/korvel"});

    // Rewritten at every start: it names the program that ran last.
    ProtocolRegistryUtils::registerFor(QStringLiteral("/usr/bin/korvel"), [](const QString &, const QStringList &) {});
    entry.close();
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains("\nExec=\"/usr/bin/korvel\" %u\n"));
}

TEST(DeviceTypeHelperTest, NormalizesKindsWithTheirIconAndTooltip)
{
    const AppLocalizations en(QStringLiteral("en"));
    struct DeviceCase {
        QString text, kind;
        uint glyph;
        QString tooltip;
    };
    const DeviceCase cases[] = {
        {" Smartphone ", "phone", 0xE1E0, "Connected via phone"},
        {"mobile", "phone", 0xE1E0, "Connected via phone"},
        {"iPad", "tablet", 0xE1E6, "Connected via tablet"},
        {"Laptop", "pc", 0xE560, "Connected via PC"},
        {"desktop", "pc", 0xE560, "Connected via PC"},
        {"tv", "", 0xE560, "Device"},
        {"", "", 0xE560, "Device"},
    };
    for (const DeviceCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DeviceTypeHelper::normalize(c.text), c.kind);
        EXPECT_EQ(DeviceTypeHelper::icon(c.text), AppIconData::fromCodePoint(c.glyph));
        EXPECT_EQ(DeviceTypeHelper::icon(c.text).style, AppIconStyle::bold);
        EXPECT_EQ(DeviceTypeHelper::tooltip(c.text, en), c.tooltip);
    }
    EXPECT_EQ(DeviceTypeHelper::tooltip("phone", AppLocalizations(QStringLiteral("ru"))), "Подключён с телефона");
    EXPECT_EQ(DeviceTypeHelper::tooltip("x", AppLocalizations(QStringLiteral("uz"))), "Qurilma");
}

TEST(AppBackHandlerTest, ASecondPressWithinTwoSecondsLeaves)
{
    struct BackCase {
        QList<qint64> pressesAtMs;
        QList<AppBackHandler::Outcome> outcomes;
    };
    using O = AppBackHandler::Outcome;
    const BackCase cases[] = {
        {{0, 1500, 1800}, {O::toastShown, O::sentToBackground, O::sentToBackground}},
        {{0, 3000}, {O::toastShown, O::toastShown}},
        {{0, 2000}, {O::toastShown, O::sentToBackground}},
        {{0, 2001}, {O::toastShown, O::toastShown}},
    };
    for (const BackCase &c : cases) {
        ManualAppTimer clock;
        RecordingDesktopKit kit;
        DesktopWindowHelper::reset();
        kit.addWindow()->visible = true;
        AppBackHandler::reset();
        QStringList toasts;
        QList<O> outcomes;
        for (qint64 at : c.pressesAtMs) {
            clock.advance(at - clock.elapsedMs());
            outcomes.append(AppBackHandler::handleDoubleBackToExit([&](const QString &text, int ms) {
                toasts.append(text + QStringLiteral(" %1").arg(ms));
            }));
        }
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(toasts.size(), c.outcomes.count(O::toastShown));
        EXPECT_EQ(toasts.first(), AppLocalizations::current().pressBackAgainToExit() + " 2000");
        DesktopWindowHelper::reset();
    }
}

TEST(DesktopWindowHelperTest, FindsTheWindowByHandleElseTheKitsCurrentOrFirstAndKeepsIt)
{
    struct WindowHelperCase {
        const char *name;
        QVariant handle; // the host's answer; invalid: no host
        bool hasCurrent;
        int expected; // index into the kit's windows; -1: none
    };
    const WindowHelperCase cases[] = {
        {"the host's handle", QVariant(qint64(42)), true, 0},
        {"the host answers 0", QVariant(qint64(0)), true, 1},
        {"no host, a current window", QVariant(), true, 1},
        {"no host, no current window", QVariant(), false, 0},
    };
    for (const WindowHelperCase &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDesktopKit kit;
        DesktopWindowHelper::reset();
        kit.addWindow();
        kit.addWindow();
        kit.handleOfFirst = 42;
        if (c.hasCurrent)
            kit.current = kit.windows[1].get();
        const QVariant handle = c.handle;
        if (handle.isValid())
            HostChannel::setCaller([handle](QString, QVariant) -> QCoro::Task<MethodResult> { co_return MethodResult::success(handle); });
        DesktopWindow *window = QCoro::waitFor(DesktopWindowHelper::ensureInitialized());
        EXPECT_EQ(window, kit.windows[size_t(c.expected)].get());
        kit.current = nullptr;
        kit.windows.front().swap(kit.windows.back());
        EXPECT_EQ(DesktopWindowHelper::current(), window); // kept for the process
        HostChannel::setCaller({});
        DesktopWindowHelper::reset();
    }
    RecordingDesktopKit empty;
    EXPECT_EQ(DesktopWindowHelper::current(), nullptr);
}

} // namespace
