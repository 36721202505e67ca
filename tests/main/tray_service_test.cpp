#include "l10n/app_localizations.h"
#include "log_capture.h"
#include "services/tray_menu.h"
#include "services/tray_service.h"
#include "utils/desktop_kit.h"
#include "utils/desktop_window_helper.h"
#include "utils/manual_app_timer.h"
#include "utils/recording_desktop_kit.h"

#include <QCoreApplication>
#include <QIcon>
#include <gtest/gtest.h>

namespace {

TEST(TrayMenuTest, TooltipHeaderAndRowsFollowTheCallState)
{
    const AppLocalizations en(QStringLiteral("en"));
    struct TrayMenuCase {
        const char *name;
        TrayVoiceState state;
        TrayMenu::Update update;
        QString tooltip;
        QStringList labels;
        QStringList checked;
    };
    TrayVoiceState stage;
    stage.isInCall = true;
    stage.channelName = QStringLiteral("lecture");
    stage.academyName = QStringLiteral("Math");
    stage.isStage = true;
    stage.canSpeak = false;
    stage.hasRaisedHand = true;
    TrayVoiceState dm;
    dm.isInCall = true;
    dm.isInDmCall = true;
    dm.dmTargetName = QStringLiteral("Ali");
    dm.isDeafened = true;
    dm.isScreenSharing = true;
    TrayVoiceState channel;
    channel.isInCall = true;
    channel.isMuted = true;
    TrayVoiceState listener = channel;
    listener.isMuted = false;
    listener.canSpeak = false;
    listener.channelName = QStringLiteral("general");

    const TrayMenuCase cases[] = {
        {"no call", {}, {}, "Korvel", {"Korvel", "-", "Show Korvel", "-", "Quit Korvel"}, {}},
        {"an update", {}, {true, "1.4.2"}, "Korvel",
         {"Korvel", "-", "Show Korvel", "✨ New update available (v1.4.2)", "-", "Quit Korvel"}, {}},
        {"stage listener with a raised hand", stage, {}, "Korvel - #lecture (✋ Raise hand)",
         {"Stage: lecture (Math)", "-", "Show Korvel", "-", "✋ Lower hand (cancel request)", "Turn off sound", "Disconnect voice", "-",
          "Quit Korvel"},
         {"✋ Lower hand (cancel request)"}},
        {"direct call, deafened and sharing", dm, {}, "Korvel - Ali (Sound off)",
         {"In call: Ali", "-", "Show Korvel", "-", "Mute", "Turn on sound", "Stop screen share", "End call", "-", "Quit Korvel"},
         {"Turn on sound"}},
        {"unnamed channel, muted", channel, {}, "Korvel - Voice call (Muted)",
         {"Korvel", "-", "Show Korvel", "-", "Unmute", "Turn off sound", "Disconnect voice", "-", "Quit Korvel"}, {"Unmute"}},
        {"channel without speaking rights", listener, {}, "Korvel - #general (Connected · mic disabled)",
         {"#general", "-", "Show Korvel", "-", "Microphone (disabled)", "Turn off sound", "Disconnect voice", "-", "Quit Korvel"}, {}},
    };
    for (const TrayMenuCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrayMenu::tooltip(c.state, en), c.tooltip);
        const QList<TrayMenuRow> rows = TrayMenu::rows(c.state, c.update, en);
        QStringList labels, checked;
        for (const TrayMenuRow &row : rows) {
            labels.append(row.kind == TrayMenuRow::Kind::separator ? QStringLiteral("-") : row.label);
            if (row.checked)
                checked.append(row.label);
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(checked, c.checked);
        EXPECT_FALSE(rows.first().enabled); // the header
    }
}

class TrayServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DesktopWindowHelper::reset();
        window = kit.addWindow();
        AppLocalizations::load(QStringLiteral("en"));
    }
    void TearDown() override
    {
        DesktopWindowHelper::reset();
        AppLocalizations::load(QStringLiteral("uz"));
    }

    std::unique_ptr<TrayService> make()
    {
        TrayService::Dependencies d;
        d.kit = &kit;
        d.timer = &timer;
        d.hasUpdate = [this] { return hasUpdate; };
        d.targetVersion = [] { return QStringLiteral("1.4.2"); };
        d.showUpdateDialog = [this] { calls.append(QStringLiteral("updateDialog@%1").arg(timer.elapsedMs())); };
        d.setWindowClosed = [this](bool closed) { calls.append(QStringLiteral("windowClosed %1").arg(closed)); };
        d.notifyOfflineOnQuit = [this] { calls.append(QStringLiteral("offline@%1").arg(timer.elapsedMs())); };
        d.bringToFront = [this] { calls.append(QStringLiteral("bringToFront")); };
        d.exit = [this](int code) { calls.append(QStringLiteral("exit %1@%2").arg(code).arg(timer.elapsedMs())); };
        d.assetFolder = QStringLiteral("/app/data");
        d.programFolder = QStringLiteral("/app");
        d.workingFolder = QStringLiteral("/work");
        return std::make_unique<TrayService>(d);
    }

    ManualAppTimer timer;
    RecordingDesktopKit kit;
    RecordingDesktopWindow *window = nullptr;
    bool hasUpdate = false;
    QStringList calls;
};

TEST_F(TrayServiceTest, InitShowsTheIconWithTheFirstImageThatLoads)
{
    kit.readableImages = {QStringLiteral("/app/data/assets/icons/logo_256.png")};
    const auto tray = make();
    QCoro::waitFor(tray->init());
    ASSERT_TRUE(tray->hasIcon());
    RecordingTrayIcon *icon = kit.lastTray;
    EXPECT_TRUE(icon->visible);
    EXPECT_FALSE(icon->image.isNull());
    EXPECT_EQ(kit.imageRequests, (QStringList{"/app/data/assets/icons/logo.ico", "/app/data/assets/icons/tray_icon.ico",
                                              "/app/data/assets/icons/logo_256.png"}));
    EXPECT_EQ(icon->toolTip, "Korvel");
    EXPECT_EQ(icon->labels(), (QStringList{"Korvel", "-", "Show Korvel", "-", "Quit Korvel"}));
    QCoro::waitFor(tray->init()); // once per process
    EXPECT_EQ(kit.trayRequests, 1);
}

TEST_F(TrayServiceTest, NoTrayIsOneLogLineAndALaterInitTriesAgain)
{
    LogCapture log(false);
    kit.hasTray = false;
    const auto tray = make();
    QCoro::waitFor(tray->init());
    EXPECT_FALSE(tray->isInitialized());
    EXPECT_TRUE(log.ownLines().contains("[TrayService] Native TrayIcon.create returned null"));
    kit.hasTray = true;
    QCoro::waitFor(tray->init());
    EXPECT_TRUE(tray->isInitialized());
}

TEST_F(TrayServiceTest, IconCandidatesInTheirOrder)
{
    EXPECT_EQ(TrayService::iconCandidates("/a", "/p", "/w", "/snap/korvel/7"),
              (QStringList{"/a/assets/icons/logo.ico", "/a/assets/icons/tray_icon.ico", "/a/assets/icons/logo_256.png",
                           "/snap/korvel/7/meta/gui/icon.png", "/p/resources/app_icon.ico", "/w/logo.ico",
                           "/w/assets/icons/logo.ico", "/w/assets/icons/tray_icon.ico", "/w/assets/icons/logo_256.png",
                           ":/korvel/icons/tray_icon.svg"}));
    EXPECT_FALSE(TrayService::iconCandidates("/a", "/p", "/w", "").join(',').contains("snap"));
}

// The build places the image in the data folder next to the programs, and the built-in mark
// loads where that folder is missing.
TEST(TrayServiceImage, TheShippedImageAndTheBuiltInMarkLoad)
{
    const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/icons/logo_256.png");
    const QIcon image = DesktopKit::current().imageFromFile(shipped);
    ASSERT_FALSE(image.isNull()) << shipped.toStdString();
    EXPECT_EQ(image.pixmap(256).size(), QSize(256, 256));
    const QString builtIn = TrayService::iconCandidates("/nowhere", "/nowhere", "/nowhere", "").constLast();
    EXPECT_FALSE(DesktopKit::current().imageFromFile(builtIn).pixmap(32).isNull());
}

TEST_F(TrayServiceTest, RowsRunTheirActions)
{
    const auto tray = make();
    QCoro::waitFor(tray->init());
    QStringList hooks;
    tray->onToggleMute = [&] { hooks.append("mute"); };
    tray->onToggleDeafen = [&] { hooks.append("deafen"); };
    tray->onLeaveCall = [&] { hooks.append("leave"); };
    TrayVoiceState state;
    state.isInCall = true;
    QCoro::waitFor(tray->updateVoiceState(state));
    RecordingTrayIcon *icon = kit.lastTray;
    EXPECT_TRUE(icon->clickRow("mute"));
    EXPECT_TRUE(icon->clickRow("deafen"));
    EXPECT_TRUE(icon->clickRow("leave"));
    EXPECT_EQ(hooks, (QStringList{"mute", "deafen", "leave"}));

    // The update row appears when the updater notifies; it shows the window, then 100 ms later the dialog.
    hasUpdate = true;
    window->minimized = true;
    QCoro::waitFor(tray->updateContextMenu());
    EXPECT_EQ(icon->labels().at(3), "✨ New update available (v1.4.2)");
    EXPECT_TRUE(icon->clickRow("update"));
    EXPECT_EQ(window->commands, (QStringList{"restore", "show", "focus"}));
    timer.advance(TrayService::updateDialogDelayMs - 1);
    EXPECT_FALSE(calls.join(',').contains("updateDialog"));
    timer.advance(1);
    EXPECT_EQ(calls, (QStringList{"windowClosed 0", "bringToFront", "updateDialog@100"}));
}

TEST_F(TrayServiceTest, QuitPublishesOfflineWaitsThenEndsWithCodeZero)
{
    const auto tray = make();
    QCoro::waitFor(tray->init());
    tray->onQuitRequested = [this] { calls.append(QStringLiteral("quitHook@%1").arg(timer.elapsedMs())); };
    RecordingTrayIcon *icon = kit.lastTray;
    EXPECT_TRUE(icon->clickRow("quit"));
    EXPECT_EQ(calls, QStringList{"offline@0"});
    timer.advance(TrayService::quitDelayMs);
    EXPECT_EQ(calls, (QStringList{"offline@0", "quitHook@120", "exit 0@120"}));
    EXPECT_TRUE(icon->released);
    EXPECT_FALSE(tray->hasIcon());
}

TEST_F(TrayServiceTest, ClickingTheIconBringsTheWindowBack)
{
    const auto tray = make();
    QCoro::waitFor(tray->init());
    window->visible = false;
    kit.lastTray->click();
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(calls, (QStringList{"windowClosed 0", "bringToFront"}));
}

} // namespace
