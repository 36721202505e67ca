#include "config/app_theme.h"
#include "dev_server.h"
#include "devserver_calls.h"
#include "l10n/app_localizations.h"
#include "log_capture.h"
#include "loopback_wait.h"
#include "main/korvel_app.h"
#include "services/auto_presence_service.h"
#include "services/screen_keep_alive_service.h"
#include "main/neighbour_services_stand_in.h"
#include "utils/markup/mention_format_cache.h"
#include "online_reachability.h"
#include "providers/auth_provider.h"
#include "config/theme.h"
#include "providers/language_provider.h"
#include "services/app_image_cache.h"
#include "views/common/accent_name_colors.h"
#include "providers/theme_provider.h"
#include "requesting_url_launcher.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/connectivity_service.h"
#include "services/health_probe.h"
#include "services/host_lookup.h"
#include "services/network_interface_monitor.h"
#include "services/websocket_service.h"
#include "services/in_flight_requests.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/tray_service.h"
#include "utils/app_clock.h"
#include "utils/app_settings.h"
#include "utils/desktop_window_helper.h"
#include "utils/limited_wait.h"
#include "utils/manual_app_timer.h"
#include "utils/memory_pressure_monitor.h"
#include "utils/platform_brightness.h"
#include "utils/platform_text_scale.h"
#include "utils/preference_store.h"
#include "utils/recording_desktop_kit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Reachability's sources for the root view: interfaces the test switches, a backend that always
// answers the health probe, names that always resolve.
class RootViewInterfaces final : public NetworkInterfaceMonitor {
public:
    QStringList kinds{InterfaceKind::wifi};
    Snapshot activeInterfaces() override { return {kinds, {}}; }
    bool start(QString *) override { return true; }
    void stop() override {}
    void switchTo(const QStringList &now)
    {
        kinds = now;
        emit interfacesChanged(now);
    }
};

class RootViewHealth final : public HealthProbe {
public:
    int probes = 0;
    void probe(const QUrl &, Done done) override
    {
        ++probes;
        done(200);
    }
};

class RootViewHosts final : public HostLookup {
public:
    int lookup(const QString &, Done done) override
    {
        done(Result{true, {QHostAddress(QStringLiteral("192.0.2.1"))}, {}});
        return 1;
    }
    void abort(int) override {}
};

// The root view over real stores, a recording window and tray, and a session store that signs
// in against the devserver.
class KorvelAppTest : public ::testing::Test, protected DevServerCalls {
protected:
    static DevServerOptions options() { return clientTestOptions(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        QCoro::waitFor(OfflineCacheService::init());
        pointClientAtDevServer();
        StorageService::setStore(store);
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
        DesktopWindowHelper::reset();
        window = kit.addWindow();
        NeighbourServicesStandIn::clearCalls();
        AppLocalizations::load(QStringLiteral("en"));
    }

    void TearDown() override
    {
        app.reset();
        auth.reset();
        connectivity.reset();
        timer.advance(10000);
        EXPECT_TRUE(QTest::qWaitFor([] { return InFlightRequests::count() == 0; }, kWaitMs));
        ApiClient::setAuthService(nullptr);
        ApiClient::setOnSessionExpired({});
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
        DesktopWindowHelper::reset();
        AppLocalizations::load(QStringLiteral("uz"));
    }

    KorvelApp &make()
    {
        ThemeProvider::Dependencies t;
        t.preferences = themePreferences;
        t.brightness = &brightness;
        t.timer = &timer;
        t.sendProfile = recorder();
        theme = std::make_unique<ThemeProvider>(std::move(t));
        LanguageProvider::Dependencies l;
        l.preferences = languagePreferences;
        l.timer = &timer;
        l.sendProfile = recorder();
        language = std::make_unique<LanguageProvider>(std::move(l));

        AuthProvider::Dependencies a;
        a.socketReachability = std::make_shared<OnlineSocketReachability>();
        a.timer = &timer;
        auth = std::make_unique<AuthProvider>(std::move(a));

        KorvelApp::Dependencies d;
        d.auth = auth.get();
        d.connectivity = connectivity.get();
        d.brightness = &brightness;
        d.textScale = &platformScale;
        d.memoryPressure = &memory;
        d.tray = &tray;
        d.isOnline = [this] { return online; };
        d.sendProfile = recorder();
        d.setHostTheme = [this](bool dark) { hostThemes.append(dark); };
        app = std::make_unique<KorvelApp>(theme.get(), language.get(), std::move(d));
        return *app;
    }

    std::function<QCoro::Task<void>(QJsonObject)> recorder()
    {
        return [this](QJsonObject body) -> QCoro::Task<void> {
            patches.append(body);
            co_return;
        };
    }

    // A reachability service of the test's own, already online.
    void useOwnReachability()
    {
        auto interfacesOwned = std::make_unique<RootViewInterfaces>();
        auto healthOwned = std::make_unique<RootViewHealth>();
        interfaces = interfacesOwned.get();
        health = healthOwned.get();
        connectivity = std::make_unique<ConnectivityService>(ConnectivityService::Sources{
            std::move(interfacesOwned), std::move(healthOwned), std::make_unique<RootViewHosts>(), &timer});
        connectivity->init();
        ASSERT_EQ(connectivity->status(), ConnectivityStatus::online);
    }

    void signIn()
    {
        RequestingUrlLauncher browser;
        const Deferred<bool> done = shareTask(auth->login());
        ASSERT_TRUE(QTest::qWaitFor([&] { return done.isResolved(); }, kWaitMs));
        ASSERT_TRUE(auth->isAuthenticated());
    }

    User account(const QString &theme, const QString &language)
    {
        User user(1200000000000000001, QStringLiteral("aziz"), QStringLiteral("Aziz"), {}, {});
        user.theme = theme;
        user.language = language;
        return user;
    }

    ManualAppTimer timer{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    QTemporaryDir dir;
    AppSettings::Scope settingsScope;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<SecureStoreMemory> store = std::make_shared<SecureStoreMemory>();
    RecordingDesktopKit kit;
    RecordingDesktopWindow *window = nullptr;
    FixedPlatformBrightness brightness{false};
    FixedPlatformTextScale platformScale{1.5};
    std::optional<MemoryStatus> memoryNow = MemoryStatus{8LL << 30, 16LL << 30};
    MemoryPressureMonitor memory{[this] { return memoryNow; }, &timer};
    TrayService tray{TrayService::Dependencies{&kit, &timer, [] { return false; }, [] { return QString(); }, [] {}, {}, {}, [] {},
                                               [](int) {}, {}, {}, {}}};
    std::shared_ptr<MemoryPreferenceStore> themePreferences = std::make_shared<MemoryPreferenceStore>();
    std::shared_ptr<MemoryPreferenceStore> languagePreferences = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<ThemeProvider> theme;
    std::unique_ptr<LanguageProvider> language;
    std::unique_ptr<ConnectivityService> connectivity;
    RootViewInterfaces *interfaces = nullptr;
    RootViewHealth *health = nullptr;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<KorvelApp> app;
    bool online = true;
    QList<QJsonObject> patches;
    QList<bool> hostThemes;
};

TEST_F(KorvelAppTest, RoutesBetweenTheScreensAndNeverBackToTheSplash)
{
    themePreferences->values = {{ThemeProvider::themeKey, "frostLight"}};
    languagePreferences->values = {{LanguageProvider::languageKey, "ru"}};
    KorvelApp &root = make();
    EXPECT_EQ(root.screenKey(), "splash");
    EXPECT_FALSE(root.connectivityChipEnabled());
    root.onUnauthenticated();
    EXPECT_EQ(root.screenKey(), "login");
    EXPECT_TRUE(root.connectivityChipEnabled());

    // The account's theme and language are in force when the home screen shows.
    QString themeWhenShown, languageWhenShown;
    QObject::connect(&root, &KorvelApp::screenChanged, [&] {
        themeWhenShown = theme->themeName();
        languageWhenShown = language->languageCode();
    });
    signIn();
    EXPECT_EQ(root.screenKey(), "home");
    EXPECT_EQ(themeWhenShown, "emeraldDark");
    EXPECT_EQ(languageWhenShown, "uz");

    const Deferred<bool> out = shareTask(auth->logout());
    ASSERT_TRUE(QTest::qWaitFor([&] { return out.isResolved(); }, kWaitMs));
    EXPECT_EQ(root.screenKey(), "login");
    root.onUnauthenticated();
    root.onAuthenticated(); // a late splash callback moves on, never back
    EXPECT_NE(root.screenKey(), "splash");
}

TEST_F(KorvelAppTest, AdoptsOrUploadsTheAccountsThemeAndLanguage)
{
    struct RootSyncCase {
        const char *name;
        QString accountTheme, accountLanguage;
        bool follow, online;
        QString themeAfter, languageAfter;
        QList<QJsonObject> patches;
    };
    const RootSyncCase cases[] = {
        {"qualified account theme", "ThemeType.nordDark", "en", false, true, "nordDark", "en", {}},
        {"unknown account theme keeps the current one", "neonDark", "xx", false, true, "frostLight", "ru", {}},
        {"nothing stored, online", "", "", false, true, "frostLight", "ru",
         {QJsonObject{{"theme", "frostLight"}}, QJsonObject{{"language", "ru"}}}},
        {"nothing stored, offline", "", "", false, false, "frostLight", "ru", {}},
        {"following the platform: only the language", "", "", true, true, "frostLight", "ru", {QJsonObject{{"language", "ru"}}}},
    };
    for (const RootSyncCase &c : cases) {
        SCOPED_TRACE(c.name);
        themePreferences->values = {{ThemeProvider::themeKey, "frostLight"}, {ThemeProvider::followKey, c.follow}};
        languagePreferences->values = {{LanguageProvider::languageKey, "ru"}};
        online = c.online;
        make();
        patches.clear();
        auth->updateLocalUser(account(c.accountTheme, c.accountLanguage));
        app->syncUserTheme();
        app->syncUserLanguage();
        EXPECT_EQ(theme->themeName(), c.themeAfter);
        EXPECT_EQ(language->languageCode(), c.languageAfter);
        EXPECT_EQ(patches, c.patches);
        app.reset();
    }
}

TEST_F(KorvelAppTest, ThemeChangesColourTheWindowAndTellTheHost)
{
    make();
    const QString dark = AppTheme::getColors(ThemeType::emeraldDark).background.name();
    EXPECT_EQ(window->background.name(), dark);
    theme->setTheme(ThemeType::sageLight, false);
    EXPECT_EQ(window->background.name(), AppTheme::getColors(ThemeType::sageLight).background.name());
    EXPECT_EQ(hostThemes, (QList<bool>{true, false}));
}

TEST_F(KorvelAppTest, PlatformBrightnessSwitchesAFollowingThemeAndRecordsItWhenSignedIn)
{
    themePreferences->values = {{ThemeProvider::followKey, true}, {ThemeProvider::darkKey, "nordDark"}};
    KorvelApp &root = make();
    root.onUnauthenticated();
    EXPECT_EQ(theme->themeName(), "sageLight");
    brightness.set(true); // signed out, on the sign-in screen: switched, not sent
    EXPECT_EQ(theme->themeName(), "nordDark");
    EXPECT_TRUE(patches.isEmpty());

    signIn();
    patches.clear();
    brightness.set(false);
    EXPECT_EQ(theme->themeName(), "sageLight");
    EXPECT_EQ(auth->currentUser()->theme, "sageLight");
    EXPECT_EQ(patches, QList<QJsonObject>{QJsonObject({{"theme", "sageLight"}})});
}

TEST_F(KorvelAppTest, ClosingTheWindowHidesItOrMinimisesItWithoutATray)
{
    make();
    QCoro::waitFor(tray.init());
    ASSERT_TRUE(tray.hasIcon());
    EXPECT_TRUE(window->sendEvent(DesktopWindowEvent::Kind::closeRequested));
    EXPECT_EQ(window->commands.last(), "hide");
    EXPECT_TRUE(AutoPresenceService::instance().isWindowClosed());
    AutoPresenceService::instance().setWindowClosed(false);

    TrayService noTray{TrayService::Dependencies{&kit, &timer, [] { return false; }, [] { return QString(); }, [] {}, {}, {},
                                                 [] {}, [](int) {}, {}, {}, {}}};
    kit.hasTray = false;
    app.reset();
    KorvelApp::Dependencies d;
    d.auth = auth.get();
    d.brightness = &brightness;
    d.tray = &noTray;
    d.setHostTheme = [](bool) {};
    KorvelApp other(theme.get(), language.get(), std::move(d));
    QCoro::waitFor(noTray.init());
    EXPECT_TRUE(window->sendEvent(DesktopWindowEvent::Kind::closeRequested));
    EXPECT_EQ(window->commands.last(), "minimize");
}

TEST_F(KorvelAppTest, TextScaleFollowsThePlatformAndThePresetWithinItsRange)
{
    KorvelApp &root = make();
    EXPECT_DOUBLE_EQ(root.textScale(), 1.25); // the platform's 1.5 from the start, clamped
    QSignalSpy scale(&root, &KorvelApp::textScaleChanged);
    platformScale.set(1.1);
    EXPECT_DOUBLE_EQ(root.textScale(), 1.1);
    platformScale.set(2.0);
    theme->setTextScalePreset(AppTextScalePreset::large);
    EXPECT_DOUBLE_EQ(root.textScale(), 1.25);
    platformScale.set(0.5);
    EXPECT_DOUBLE_EQ(root.textScale(), 0.85);
    EXPECT_GE(scale.count(), 4);
}

TEST_F(KorvelAppTest, MemoryPressureAndQuitCallTheirNeighboursInOrder)
{
    make();
    AppImageCache::cacheAndCloneFirstFrame(QStringLiteral("frame"), QImage(2, 2, QImage::Format_ARGB32));
    AccentNameColors::resolvedColor(QColor(0x12, 0x34, 0x56), QColor(Qt::white), Theme::instance().palette());
    ASSERT_GT(AppImageCache::firstFrameCount(), 0);
    ASSERT_GT(AccentNameColors::resolvedCount(), 0);
    MentionFormatCache::formatted().putBounded({1, 2, 3}, QStringLiteral("formatted"), 10);
    memory.start();
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    EXPECT_TRUE(NeighbourServicesStandIn::calls().isEmpty()); // plenty left: nothing dropped
    memoryNow = MemoryStatus{100LL << 20, 16LL << 30};
    timer.advance(MemoryPressureMonitor::kCheckIntervalMs);
    EXPECT_EQ(MentionFormatCache::formatted().size(), 0);
    EXPECT_EQ(AppImageCache::firstFrameCount(), 0);
    EXPECT_EQ(AccentNameColors::resolvedCount(), 0);
    memory.stop();
    NeighbourServicesStandIn::clearCalls();
    ASSERT_TRUE(tray.onQuitRequested);
    tray.onQuitRequested();
    EXPECT_TRUE(NeighbourServicesStandIn::calls().isEmpty());
    EXPECT_EQ(ScreenKeepAliveService::instance().requestCount(), 0);
    app.reset(); // dispose clears the tray's quit hook it set
    EXPECT_FALSE(tray.onQuitRequested);
}

TEST_F(KorvelAppTest, ALoadedUserBringsTheWindowUp)
{
    window->minimized = true;
    KorvelApp::sessionHooks().userAdopted();
    EXPECT_EQ(window->commands, (QStringList{"restore", "show", "focus"}));
    EXPECT_TRUE(window->visible);
}

TEST_F(KorvelAppTest, TheNetworksReturnResyncsTheProfileAndTheSocketOnlyWhenSignedIn)
{
    useOwnReachability();
    KorvelApp &root = make();
    root.onUnauthenticated();
    const QString me = QStringLiteral("/api/v1/users/@me");
    const QString ticket = QStringLiteral("/api/v1/ws-ticket");
    const auto loseAndRegainTheNetwork = [this] {
        interfaces->switchTo({InterfaceKind::none});
        ASSERT_EQ(connectivity->status(), ConnectivityStatus::offline);
        interfaces->switchTo({InterfaceKind::wifi});
        ASSERT_EQ(connectivity->status(), ConnectivityStatus::online);
    };

    {
        LogCapture log(false);
        loseAndRegainTheNetwork();
        EXPECT_FALSE(log.lines().join('\n').contains("Connection restored"));
    }
    EXPECT_EQ(requestsTo("GET", me), 0);
    EXPECT_FALSE(auth->socket().isConnecting());

    signIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->socket().isConnected(); }, kWaitMs));
    control(QStringLiteral("socket/drop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !auth->socket().isConnected(); }, kWaitMs));
    const int profiles = requestsTo("GET", me);
    const int tickets = requestsTo("POST", ticket);
    {
        LogCapture log(false);
        loseAndRegainTheNetwork();
        EXPECT_TRUE(log.lines().contains("[KorvelApp] Connection restored — re-syncing user profile and websocket"));
    }
    // Back without waiting for the socket's back-off timer: the clock has not moved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->socket().isConnected(); }, kWaitMs));
    // The socket's own resync after reconnecting may read the profile too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("GET", me) >= profiles + 1; }, kWaitMs));
    EXPECT_EQ(requestsTo("POST", ticket), tickets + 1);

    // Disposed: the hook is gone from the reachability service.
    app.reset();
    LogCapture log(false);
    loseAndRegainTheNetwork();
    EXPECT_FALSE(log.lines().join('\n').contains("Connection restored"));
}

TEST_F(KorvelAppTest, HidingPausesAndShowingResumesReachabilityAndTheSocket)
{
    useOwnReachability();
    make();
    const QString ticket = QStringLiteral("/api/v1/ws-ticket");
    using Kind = DesktopWindowEvent::Kind;

    // Signed out: reachability pauses and is checked again on return; the socket stays down.
    window->sendEvent(Kind::minimized);
    EXPECT_TRUE(connectivity->isPaused());
    const int probes = health->probes;
    window->sendEvent(Kind::restored);
    EXPECT_FALSE(connectivity->isPaused());
    EXPECT_EQ(health->probes, probes + 1); // forced although online
    EXPECT_FALSE(auth->socket().isConnecting());
    EXPECT_EQ(requestsTo("POST", ticket), 0);

    // Signed in, with a socket lost while hidden: showing the window reconnects it at once.
    signIn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->socket().isConnected(); }, kWaitMs));
    window->sendEvent(Kind::hidden);
    window->sendEvent(Kind::minimized); // one pause per hiding
    EXPECT_TRUE(connectivity->isPaused());
    control(QStringLiteral("socket/drop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !auth->socket().isConnected(); }, kWaitMs));
    const int tickets = requestsTo("POST", ticket);
    {
        LogCapture log(false);
        window->sendEvent(Kind::shown);
        window->sendEvent(Kind::focused); // one resume per showing
        EXPECT_EQ(log.lines().count("[KorvelApp] App resumed from background/lockscreen"), 1);
    }
    EXPECT_FALSE(connectivity->isPaused());
    EXPECT_EQ(health->probes, probes + 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->socket().isConnected(); }, kWaitMs));
    EXPECT_EQ(requestsTo("POST", ticket), tickets + 1);
}

} // namespace
