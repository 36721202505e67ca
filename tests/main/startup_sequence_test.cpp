#include "log_capture.h"
#include "main/startup_sequence.h"
#include "providers/language_provider.h"
#include "providers/theme_provider.h"
#include "config/app_theme.h"
#include "utils/limited_wait.h"
#include "utils/manual_app_timer.h"
#include "utils/platform_brightness.h"
#include "utils/preference_store.h"
#include "utils/recording_desktop_kit.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Every step records its name (and the virtual time) when it starts; the waits of step 10 can
// be held so a test sees the caps on the manual clock.
class StartupSequenceTest : public ::testing::Test {
protected:
    void record(const QString &step) { order.append(step); at.insert(step, timer.elapsedMs()); }

    std::function<QCoro::Task<void>()> recorded(const QString &step, std::optional<Deferred<bool>> held = std::nullopt)
    {
        return [this, step, held]() -> QCoro::Task<void> {
            record(step);
            if (held) {
                const Deferred<bool> wait = *held;
                co_await wait;
                record(step + QStringLiteral(" done"));
            }
        };
    }

    StartupSequence::Steps steps()
    {
        StartupSequence::Steps s;
        s.timer = &timer;
        s.configureImageCache = [this] { record(QStringLiteral("imageCache")); };
        s.ensureWindow = [this]() -> QCoro::Task<DesktopWindow *> {
            record(QStringLiteral("window"));
            co_return handedWindow;
        };
        s.currentWindow = [this]() -> DesktopWindow * {
            record(QStringLiteral("currentWindow"));
            return kit.windows.empty() ? nullptr : kit.windows.front().get();
        };
        s.initConnectivity = [this] { record(QStringLiteral("connectivity")); };
        s.notificationSettingsInit = recorded(QStringLiteral("notificationSettings"));
        s.systemNotificationInit = recorded(QStringLiteral("systemNotifications"));
        s.updateServiceInit = [this] { record(QStringLiteral("update")); };
        s.deviceTypeInit = recorded(QStringLiteral("deviceType"));
        s.keyboardHeightInit = recorded(QStringLiteral("keyboardHeight"));
        s.makeStores = [this](ThemeProvider *&theme, LanguageProvider *&language) {
            record(QStringLiteral("stores"));
            ThemeProvider::Dependencies t;
            t.preferences = themePreferences;
            t.brightness = &brightness;
            t.timer = &timer;
            themeStore = std::make_unique<ThemeProvider>(std::move(t));
            LanguageProvider::Dependencies l;
            l.preferences = languagePreferences;
            l.timer = &timer;
            languageStore = std::make_unique<LanguageProvider>(std::move(l));
            theme = themeStore.get();
            language = languageStore.get();
        };
        s.preloadFont = recorded(QStringLiteral("font"));
        s.offlineCacheInit = recorded(QStringLiteral("offlineCache"), offlineCache);
        s.mediaClientInit = recorded(QStringLiteral("mediaClient"));
        s.trayInit = recorded(QStringLiteral("tray"));
        s.registerUrlScheme = recorded(QStringLiteral("urlScheme"));
        s.studioInit = recorded(QStringLiteral("studio"));
        s.deepLinkInit = [this](QStringList arguments) -> QCoro::Task<void> {
            record(QStringLiteral("deepLink ") + arguments.join(QLatin1Char(' ')));
            const Deferred<bool> wait = deepLink;
            co_await wait;
        };
        s.installRootView = [this](ThemeProvider *theme, LanguageProvider *language) {
            record(QStringLiteral("root"));
            installedWith = {theme, language};
        };
        return s;
    }

    Deferred<bool> run(StartupSequence::Steps s)
    {
        return shareTask(StartupSequence::run({QStringLiteral("korvel://invite/abc")}, std::move(s)));
    }

    ManualAppTimer timer;
    RecordingDesktopKit kit;
    FixedPlatformBrightness brightness{false};
    std::shared_ptr<MemoryPreferenceStore> themePreferences = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemoryPreferenceStore> languagePreferences = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<ThemeProvider> themeStore;
    std::unique_ptr<LanguageProvider> languageStore;
    DesktopWindow *handedWindow = nullptr;
    Deferred<bool> offlineCache;
    Deferred<bool> deepLink;
    QStringList order;
    QHash<QString, qint64> at;
    std::pair<ThemeProvider *, LanguageProvider *> installedWith{nullptr, nullptr};
};

TEST_F(StartupSequenceTest, StepsRunInOrderAndTheWindowIsReadyBeforeItShows)
{
    RecordingDesktopWindow *window = kit.addWindow();
    window->maximized = true;
    window->minimized = true;
    window->fullScreen = true;
    handedWindow = window;
    themePreferences->values = {{ThemeProvider::themeKey, "frostLight"}};
    offlineCache.resolve(true);
    deepLink.resolve(true);

    const Deferred<bool> done = run(steps());
    ASSERT_TRUE(done.isResolved());
    EXPECT_EQ(order, (QStringList{"imageCache", "window", "connectivity", "notificationSettings", "systemNotifications", "update",
                                  "deviceType", "keyboardHeight", "stores", "font", "offlineCache", "offlineCache done", "mediaClient", "tray",
                                  "urlScheme", "studio", "deepLink korvel://invite/abc", "root"}));
    const QString background = AppTheme::getColors(ThemeType::frostLight).background.name();
    EXPECT_EQ(window->commands, (QStringList{"titleBarHidden", "leaveFullScreen", "unmaximize", "restore", "size 1280x800",
                                             "minimumSize 680x480", "center", "taskbar 1", "background " + background, "show",
                                             "focus"}));
    EXPECT_EQ(installedWith.first, themeStore.get());
    EXPECT_EQ(installedWith.second, languageStore.get());
}

TEST_F(StartupSequenceTest, EachWaitKeepsItsCapAndACapNeverCancelsTheWork)
{
    struct StartupCapCase {
        const char *name;
        bool holdCache, holdTheme, holdLanguage;
        qint64 shownAt;
    };
    const StartupCapCase cases[] = {
        {"nothing slow", false, false, false, 0},
        {"offline cache slow", true, false, false, StartupSequence::offlineCacheCapMs},
        // The stores give up opening their preferences first, within their 800 ms caps.
        {"theme slow", false, true, false, ThemeProvider::openLimitMs},
        {"language slow", false, false, true, LanguageProvider::openLimitMs},
        {"all slow", true, true, true, StartupSequence::offlineCacheCapMs},
    };
    for (const StartupCapCase &c : cases) {
        SCOPED_TRACE(c.name);
        ManualAppTimer clock;
        RecordingDesktopKit desktop;
        RecordingDesktopWindow *window = desktop.addWindow();
        handedWindow = window;
        order.clear();
        offlineCache = Deferred<bool>();
        if (!c.holdCache)
            offlineCache.resolve(true);
        deepLink = Deferred<bool>();
        deepLink.resolve(true);
        themePreferences = std::make_shared<MemoryPreferenceStore>();
        languagePreferences = std::make_shared<MemoryPreferenceStore>();
        if (c.holdTheme)
            themePreferences->holdOpen();
        if (c.holdLanguage)
            languagePreferences->holdOpen();

        StartupSequence::Steps s = steps();
        s.timer = &clock;
        // The stores' own timers are this case's clock too.
        s.makeStores = [&, this](ThemeProvider *&theme, LanguageProvider *&language) {
            ThemeProvider::Dependencies t;
            t.preferences = themePreferences;
            t.brightness = &brightness;
            t.timer = &clock;
            themeStore = std::make_unique<ThemeProvider>(std::move(t));
            LanguageProvider::Dependencies l;
            l.preferences = languagePreferences;
            l.timer = &clock;
            languageStore = std::make_unique<LanguageProvider>(std::move(l));
            theme = themeStore.get();
            language = languageStore.get();
        };
        const Deferred<bool> done = run(s);
        if (c.shownAt > 0) {
            clock.advance(c.shownAt - 1);
            EXPECT_FALSE(window->visible);
            EXPECT_FALSE(done.isResolved());
        }
        clock.advance(c.shownAt > 0 ? 1 : 0);
        EXPECT_TRUE(window->visible);
        EXPECT_TRUE(done.isResolved());
        // The slow work goes on and finishes later.
        EXPECT_EQ(order.contains("offlineCache done"), !c.holdCache);
        offlineCache.resolve(true);
        EXPECT_TRUE(order.contains("offlineCache done"));
        themePreferences->releaseOpen();
        languagePreferences->releaseOpen();
        themeStore.reset();
        languageStore.reset();
    }
}

TEST_F(StartupSequenceTest, FailuresAreOneLogLineEachAndTheStartGoesOn)
{
    LogCapture log(false);
    RecordingDesktopWindow *window = kit.addWindow();
    window->failing = {QStringLiteral("center")};
    handedWindow = window;
    offlineCache.resolve(true);
    StartupSequence::Steps s = steps();
    s.initConnectivity = [] { throw std::runtime_error("no interfaces"); };
    s.mediaClientInit = []() -> QCoro::Task<void> {
        throw std::runtime_error("no media engine");
        co_return;
    };
    const Deferred<bool> done = run(s);
    ASSERT_TRUE(done.isResolved());
    EXPECT_EQ(order.last(), "root");
    // The window that failed a configuration call is still shown.
    EXPECT_TRUE(window->visible);
    const QStringList lines = log.ownLines();
    EXPECT_TRUE(lines.contains("[Main] Early desktop window setup notice: window command failed: center"));
    EXPECT_TRUE(lines.contains("[Main] ConnectivityService init notice: no interfaces"));
    EXPECT_TRUE(lines.contains("[Main] LiveKitClient init notice: no media engine"));
    // The deep-link service has not completed a second later: only a notice.
    EXPECT_FALSE(lines.contains("[Main] DeepLinkService.init timed out"));
    timer.advance(StartupSequence::deepLinkNoticeMs);
    EXPECT_TRUE(log.ownLines().contains("[Main] DeepLinkService.init timed out"));
    deepLink.resolve(true);
}

TEST_F(StartupSequenceTest, WithoutAHandedWindowTheKitsWindowIsShown)
{
    RecordingDesktopWindow *window = kit.addWindow();
    offlineCache.resolve(true);
    deepLink.resolve(true);
    const Deferred<bool> done = run(steps());
    ASSERT_TRUE(done.isResolved());
    EXPECT_TRUE(order.contains("currentWindow"));
    EXPECT_EQ(window->commands.mid(window->commands.size() - 2), (QStringList{"show", "focus"}));
}

TEST(StartupSceneGraph, SoftwareOnlyForSoftwareRasterisersUnlessTheUserChose)
{
    struct SceneGraphCase {
        bool openGl;
        const char *renderer;
        bool chosen;
        bool software;
    };
    const SceneGraphCase cases[] = {
        {true, "llvmpipe (LLVM 15.0.6, 256 bits)", false, true},
        {true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false, false},
        {true, "Microsoft Basic Render Driver", false, true},
        {true, "Google SwiftShader", false, true},
        {false, "", false, true},
        {true, "llvmpipe", true, false},
    };
    for (const SceneGraphCase &c : cases)
        EXPECT_EQ(StartupSequence::shouldUseSoftwareSceneGraph(c.openGl, QString::fromLatin1(c.renderer), c.chosen), c.software)
            << c.renderer;
}

} // namespace
