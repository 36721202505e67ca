#include "main/korvel_app.h"

#include "config/app_theme.h"
#include "config/theme_type.h"
#include "main/host_channel.h"
#include "main/neighbour_services_stand_in.h"
#include "providers/auth_provider.h"
#include "providers/language_provider.h"
#include "providers/language_provider_scope.h"
#include "providers/theme_provider.h"
#include "providers/theme_provider_scope.h"
#include "services/api_client.h"
#include "services/auto_presence_service.h"
#include "services/screen_keep_alive_service.h"
#include "services/app_image_cache.h"
#include "services/app_sound_service.h"
#include "services/notification_session_wiring.h"
#include "views/chat/embeds/embed_card_caches.h"
#include "services/tray_service.h"
#include "services/websocket_service.h"
#include "utils/desktop_window.h"
#include "utils/desktop_window_helper.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/memory_pressure_monitor.h"
#include "utils/platform_brightness.h"
#include "utils/platform_text_scale.h"
#include "views/common/accent_name_colors.h"
#include "views/common/app_emoji_model.h"

#include <QDebug>
#include <QGuiApplication>
#include <exception>

namespace {

void rootLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[KorvelApp] ") + line;
}

QCoro::Task<void> patchMe(QJsonObject body)
{
    const QString path = QStringLiteral("/api/v1/users/@me");
    co_await ApiClient::patch(path, body);
}

// The account's stored theme: a theme's name or its qualified form; none for anything else.
std::optional<ThemeType> accountTheme(const QString &stored)
{
    for (ThemeType type : allThemeTypes()) {
        const QString name = themeTypeName(type);
        if (stored == name || stored == QStringLiteral("ThemeType.") + name)
            return type;
    }
    return std::nullopt;
}

} // namespace

KorvelApp::KorvelApp(ThemeProvider *theme, LanguageProvider *language, QObject *parent)
    : KorvelApp(theme, language, Dependencies{}, parent)
{
}

KorvelApp::KorvelApp(ThemeProvider *theme, LanguageProvider *language, Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_theme(theme),
      m_language(language),
      m_connectivity(dependencies.connectivity ? dependencies.connectivity : &ConnectivityService::instance()),
      m_brightness(dependencies.brightness ? dependencies.brightness : &PlatformBrightness::current()),
      m_textScale(dependencies.textScale ? dependencies.textScale : &PlatformTextScale::current()),
      m_tray(dependencies.tray ? dependencies.tray : &TrayService::instance()),
      m_dependencies(std::move(dependencies))
{
    if (m_dependencies.auth) {
        m_auth = m_dependencies.auth;
    } else {
        AuthProvider::Dependencies session;
        session.hooks = sessionHooks();
        m_ownedAuth = std::make_unique<AuthProvider>(std::move(session));
        m_auth = m_ownedAuth.get();
    }

    // The scopes hand both stores to every view below the root.
    ThemeProviderScope::instance().setStore(m_theme);
    LanguageProviderScope::instance().setStore(m_language);

    rootLog(QStringLiteral("Showing splash"));
    // 1. The platform observer.
    m_connections.append(QObject::connect(m_brightness, &PlatformBrightness::changed, this,
                                          [this] { didChangePlatformBrightness(m_brightness->isDark()); }));
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_connections.append(QObject::connect(application, &QGuiApplication::applicationStateChanged, this,
                                              [this](Qt::ApplicationState state) {
                                                  if (state == Qt::ApplicationSuspended)
                                                      didChangeAppLifecycleState(Lifecycle::paused);
                                              }));
    }
    MemoryPressureMonitor *memory = m_dependencies.memoryPressure;
    if (!memory) {
        m_ownedMemoryPressure = std::make_unique<MemoryPressureMonitor>();
        memory = m_ownedMemoryPressure.get();
        memory->start();
    }
    m_connections.append(QObject::connect(memory, &MemoryPressureMonitor::pressure, this, [this] {
        if (!m_disposed)
            didHaveMemoryPressure();
    }));
    m_platformTextScale = m_textScale->factor();
    m_connections.append(QObject::connect(m_textScale, &PlatformTextScale::changed, this,
                                          [this] { setPlatformTextScale(m_textScale->factor()); }));
    // 2. The window's events.
    try {
        if (DesktopWindow *window = DesktopWindowHelper::current()) {
            m_window = window;
            m_windowListener = window->addListener([this](DesktopWindowEvent &event) { onWindowEvent(event); });
        }
    } catch (...) {
        m_window = nullptr;
        m_windowListener = 0;
    }
    // 3, 4. The theme store colours the window at once and on every change.
    if (m_theme) {
        m_connections.append(QObject::connect(m_theme, &ThemeProvider::changed, this, [this] {
            onThemeChanged();
            emit textScaleChanged();
        }));
    }
    onThemeChanged();
    // 5. The session store routes between sign-in and home.
    m_connections.append(QObject::connect(m_auth, &AuthProvider::changed, this, &KorvelApp::onAuthStateChanged));
    // 6. The network's return.
    m_reconnected = ConnectivityService::makeCallback([this] { onNetworkReconnected(); });
    m_connectivity->registerOnReconnected(m_reconnected);
    // 7. The tray's quit.
    m_tray->onQuitRequested = [this] { handleQuitRequested(); };
    m_tray->onQuitRequestedOwner = this;
}

KorvelApp::~KorvelApp()
{
    dispose();
}

SessionHooks KorvelApp::sessionHooks()
{
    SessionHooks hooks;
    hooks.userAdopted = [] {
        try {
            if (DesktopWindow *window = DesktopWindowHelper::current()) {
                if (window->isMinimized())
                    window->restore();
                window->show();
                window->focus();
            }
        } catch (...) {
        }
    };
    NotificationSessionWiring::addTo(hooks);
    EmbedCardCaches::addTo(hooks);
    return hooks;
}

QUrl KorvelApp::screenUrl(Screen screen)
{
    // The splash and sign-in screens stand in until the real ones land.
    switch (screen) {
    case Screen::splash: return QUrl(QStringLiteral("qrc:/qt/qml/Korvel/SplashScreen.qml"));
    case Screen::login: return QUrl(QStringLiteral("qrc:/qt/qml/Korvel/LoginScreen.qml"));
    case Screen::home: return QUrl(QStringLiteral("qrc:/qt/qml/Korvel/HomeScreen.qml"));
    }
    return {};
}

QString KorvelApp::screenKey(Screen screen)
{
    switch (screen) {
    case Screen::splash: return QStringLiteral("splash");
    case Screen::login: return QStringLiteral("login");
    case Screen::home: return QStringLiteral("home");
    }
    return {};
}

double KorvelApp::textScale() const
{
    return effectiveTextScale(m_platformTextScale, m_theme ? m_theme->textScalePreset() : AppTextScalePreset::standard);
}

void KorvelApp::setPlatformTextScale(double factor)
{
    if (factor <= 0 || qFuzzyCompare(factor, m_platformTextScale))
        return;
    m_platformTextScale = factor;
    emit textScaleChanged();
}

void KorvelApp::setScreen(Screen screen)
{
    if (m_disposed || m_screen == screen)
        return;
    m_screen = screen;
    rootLog(QStringLiteral("Showing ") + screenKey(screen));
    emit screenChanged();
}

void KorvelApp::onAuthenticated()
{
    syncUserTheme();
    syncUserLanguage();
    setScreen(Screen::home);
}

void KorvelApp::onUnauthenticated()
{
    setScreen(Screen::login);
}

void KorvelApp::onAuthStateChanged()
{
    if (m_disposed)
        return;
    if (m_auth->isAuthenticated()) {
        syncUserTheme();
        syncUserLanguage();
        if (m_screen == Screen::login)
            setScreen(Screen::home);
    } else if (m_screen == Screen::home) {
        setScreen(Screen::login);
    }
}

bool KorvelApp::isOnline() const
{
    if (m_dependencies.isOnline)
        return m_dependencies.isOnline();
    return m_connectivity->status() == ConnectivityStatus::online;
}

void KorvelApp::sendProfile(QJsonObject body)
{
    if (m_dependencies.sendProfile)
        m_dependencies.sendProfile(body);
    else
        patchMe(body);
}

void KorvelApp::syncUserTheme()
{
    if (!m_theme || !m_auth->currentUser())
        return;
    try {
        if (m_theme->followSystemTheme()) {
            m_theme->syncWithPlatformBrightness(m_brightness->isDark(), false);
            return;
        }
        const QString stored = m_auth->currentUser()->theme;
        if (!stored.isEmpty()) {
            const ThemeType theme = accountTheme(stored).value_or(m_theme->theme());
            if (theme != m_theme->theme()) {
                qDebug().noquote() << "[ThemeSync] Adopting cloud account theme: " + themeTypeName(theme);
                m_theme->setTheme(theme, false);
            }
        } else if (isOnline()) {
            sendProfile(QJsonObject{{QStringLiteral("theme"), m_theme->themeName()}});
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "[ThemeSync] Error syncing theme: " + QString::fromUtf8(e.what());
    }
}

void KorvelApp::syncUserLanguage()
{
    if (!m_language || !m_auth->currentUser())
        return;
    const QString stored = m_auth->currentUser()->language;
    if (!stored.isEmpty()) {
        if (stored != m_language->languageCode()) {
            qDebug().noquote() << "[LangSync] Adopting cloud account language: " + stored;
            m_language->setLanguage(stored, false);
        }
    } else if (isOnline()) {
        sendProfile(QJsonObject{{QStringLiteral("language"), m_language->languageCode()}});
    }
}

void KorvelApp::onThemeChanged()
{
    if (!m_theme || m_disposed)
        return;
    const AppColors &palette = AppTheme::getColors(m_theme->theme());
    if (m_window) {
        try {
            m_window->setBackgroundColor(palette.background);
        } catch (...) {
        }
    }
    const bool dark = !themeTypeIsLight(m_theme->theme());
    if (m_dependencies.setHostTheme) {
        m_dependencies.setHostTheme(dark);
    } else {
        const QString method = QStringLiteral("setTheme");
        const QVariantMap arguments{{QStringLiteral("isDark"), dark}};
        HostChannel::call(method, arguments);
    }
}

void KorvelApp::didChangePlatformBrightness(bool dark)
{
    if (m_disposed || !m_theme || !m_theme->followSystemTheme())
        return;
    const bool signedIn = m_auth->isAuthenticated();
    const std::optional<ThemeType> switched = m_theme->syncWithPlatformBrightness(dark, signedIn);
    if (switched && signedIn)
        m_auth->updateCurrentUserTheme(themeTypeName(*switched));
}

void KorvelApp::didChangeAppLifecycleState(Lifecycle state)
{
    if (m_disposed)
        return;
    switch (state) {
    case Lifecycle::paused:
    case Lifecycle::hidden:
        m_connectivity->onAppPaused();
        m_auth->socket().onAppPaused();
        break;
    case Lifecycle::resumed:
        rootLog(QStringLiteral("App resumed from background/lockscreen"));
        ApiClient::resetConnectionPool();
        m_connectivity->onAppResumed();
        if (m_auth->isAuthenticated())
            m_auth->socket().onAppResumed();
        break;
    case Lifecycle::inactive:
    case Lifecycle::detached:
        break;
    }
}

void KorvelApp::didHaveMemoryPressure()
{
    AppImageCache::clearFirstFrameCache();
    MentionFormatCache::clear();
    AppEmojiModel::clearLabelCache();
    AccentNameColors::clearColorCache();
}

void KorvelApp::onWindowEvent(DesktopWindowEvent &event)
{
    using Kind = DesktopWindowEvent::Kind;
    if (event.kind == Kind::closeRequested) {
        event.cancel();
        AutoPresenceService::instance().setWindowClosed(true);
        try {
            // Without a tray nothing could bring a hidden window back: it is minimised instead.
            if (m_tray->hasIcon()) {
                rootLog(QStringLiteral("onWindowClose intercepted — running in background in system tray"));
                m_window->hide();
            } else {
                rootLog(QStringLiteral("onWindowClose intercepted — no system tray, minimising"));
                m_window->minimize();
            }
        } catch (...) {
        }
        return;
    }
    // Hiding and showing the window is the desktop's pause and resume.
    if (event.kind == Kind::hidden || event.kind == Kind::minimized) {
        if (!m_windowHidden) {
            m_windowHidden = true;
            didChangeAppLifecycleState(Lifecycle::hidden);
        }
    } else if (event.kind == Kind::shown || event.kind == Kind::restored || event.kind == Kind::focused) {
        if (m_windowHidden) {
            m_windowHidden = false;
            didChangeAppLifecycleState(Lifecycle::resumed);
        }
    }
}

void KorvelApp::onNetworkReconnected()
{
    if (m_disposed || !m_auth->isAuthenticated())
        return;
    rootLog(QStringLiteral("Connection restored — re-syncing user profile and websocket"));
    m_auth->refreshCurrentUser();
    m_auth->socket().connect();
}

void KorvelApp::handleQuitRequested()
{
    AppSoundService::instance().stopAll();
    ScreenKeepAliveService::instance().reset();
    m_auth->socket().disconnect();
}

void KorvelApp::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_tray->onQuitRequestedOwner == this) {
        m_tray->onQuitRequested = nullptr;
        m_tray->onQuitRequestedOwner = nullptr;
    }
    if (m_windowListener && m_window) {
        try {
            m_window->removeListener(m_windowListener);
        } catch (...) {
        }
    }
    m_connectivity->unregisterOnReconnected(m_reconnected);
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    if (m_ownedMemoryPressure)
        m_ownedMemoryPressure->stop();
    if (ThemeProviderScope::instance().store() == m_theme)
        ThemeProviderScope::instance().setStore(nullptr);
    if (LanguageProviderScope::instance().store() == m_language)
        LanguageProviderScope::instance().setStore(nullptr);
    m_auth->dispose();
    if (m_theme)
        m_theme->dispose();
    if (m_language)
        m_language->dispose();
}
