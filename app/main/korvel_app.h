#pragma once

#include "korvel_app_export.h"
#include "providers/auth_provider.h"
#include "providers/language_provider.h"
#include "providers/theme_provider.h"
#include "services/connectivity_service.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DesktopWindow;
class Engine;
class MemoryPressureMonitor;
class PlatformBrightness;
class PlatformTextScale;
class TrayService;
struct DesktopWindowEvent;

// The application's one entry: the host calls it with its engine and the command-line
// arguments (without the program name) and returns its result as the exit code.
KORVEL_APP_EXPORT int korvelAppRun(Engine &engine, const QStringList &arguments);

// The start-up's settings step: applies `--server` (else KORVEL_SERVER) to the settings and
// reports every refused setting, one "[Main] " log line each. Returns the same short lines for
// the home view.
KORVEL_APP_EXPORT QStringList applyLaunchSettings(const QStringList &arguments);

// The root view's state for the life of the process: owns the session store, routes between
// the splash, sign-in and home screens (never back to the splash), keeps the theme and language
// in step with the account, colours the window and tells the host the theme, and observes the
// platform (brightness, pause and resume, memory pressure), the window (closing keeps the
// process in the tray), the return of the network and the tray's quit.
class KORVEL_APP_EXPORT KorvelApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The start-up makes the root view")
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString screenKey READ screenKey NOTIFY screenChanged)
    Q_PROPERTY(QUrl screenUrl READ screenUrl NOTIFY screenChanged)
    Q_PROPERTY(bool connectivityChipEnabled READ connectivityChipEnabled NOTIFY screenChanged)
    Q_PROPERTY(AuthProvider *authProvider READ authProvider CONSTANT)
    Q_PROPERTY(ThemeProvider *themeProvider READ themeProvider CONSTANT)
    Q_PROPERTY(LanguageProvider *languageProvider READ languageProvider CONSTANT)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)

public:
    enum class Screen { splash, login, home };
    Q_ENUM(Screen)
    // The platform's lifecycle as the root view acts on it; only paused, hidden and resumed
    // carry behaviour.
    enum class Lifecycle { resumed, inactive, hidden, paused, detached };

    struct Dependencies {
        AuthProvider *auth = nullptr;                    // nullptr: a session store of its own
        ConnectivityService *connectivity = nullptr;     // nullptr: the process's
        PlatformBrightness *brightness = nullptr;        // nullptr: the process's
        PlatformTextScale *textScale = nullptr;          // nullptr: the process's
        // nullptr: one of its own over the system's memory figures, started at once.
        MemoryPressureMonitor *memoryPressure = nullptr;
        TrayService *tray = nullptr;                     // nullptr: the process's
        // Whether reachability reports online; none: the connectivity service's status.
        std::function<bool()> isOnline;
        // Sends a profile update; none: PATCH /api/v1/users/@me through the REST client.
        std::function<QCoro::Task<void>(QJsonObject)> sendProfile;
        // Tells the host the window's appearance; none: the host channel's "setTheme".
        std::function<void(bool isDark)> setHostTheme;
    };

    KorvelApp(ThemeProvider *theme, LanguageProvider *language, QObject *parent = nullptr);
    KorvelApp(ThemeProvider *theme, LanguageProvider *language, Dependencies dependencies, QObject *parent = nullptr);
    ~KorvelApp() override;

    // The session store's hooks this layer fills: a loaded user (start-up or sign-in) brings the
    // main window up. The other hooks stay empty until their services exist.
    static SessionHooks sessionHooks();

    // Where each screen's view is loaded from.
    static QUrl screenUrl(Screen screen);
    static QString screenKey(Screen screen);

    Screen screen() const { return m_screen; }
    QString screenKey() const { return screenKey(m_screen); }
    QUrl screenUrl() const { return screenUrl(m_screen); }
    bool connectivityChipEnabled() const { return m_screen != Screen::splash; }
    AuthProvider *authProvider() const { return m_auth; }
    ThemeProvider *themeProvider() const { return m_theme; }
    LanguageProvider *languageProvider() const { return m_language; }
    // The platform's text scale times the store's preset, within 0.85 to 1.25.
    double textScale() const;
    void setPlatformTextScale(double factor);

    // The splash screen's two outcomes.
    Q_INVOKABLE void onAuthenticated();
    Q_INVOKABLE void onUnauthenticated();

    void syncUserTheme();
    void syncUserLanguage();
    void didChangePlatformBrightness(bool dark);
    void didChangeAppLifecycleState(Lifecycle state);
    void didHaveMemoryPressure();
    void onNetworkReconnected();
    void handleQuitRequested();
    // Releases every registration and the stores, in the documented order; safe to call twice.
    void dispose();

signals:
    void screenChanged();
    void textScaleChanged();

private:
    void setScreen(Screen screen);
    void onAuthStateChanged();
    void onThemeChanged();
    void onWindowEvent(DesktopWindowEvent &event);
    bool isOnline() const;
    void sendProfile(QJsonObject body);

    QPointer<ThemeProvider> m_theme;
    QPointer<LanguageProvider> m_language;
    AuthProvider *m_auth = nullptr;
    std::unique_ptr<AuthProvider> m_ownedAuth;
    ConnectivityService *m_connectivity;
    PlatformBrightness *m_brightness;
    PlatformTextScale *m_textScale;
    std::unique_ptr<MemoryPressureMonitor> m_ownedMemoryPressure;
    TrayService *m_tray;
    Dependencies m_dependencies;

    Screen m_screen = Screen::splash;
    QPointer<DesktopWindow> m_window;
    int m_windowListener = 0;
    ConnectivityService::Callback m_reconnected;
    double m_platformTextScale = 1.0;
    bool m_windowHidden = false;
    bool m_disposed = false;
    QList<QMetaObject::Connection> m_connections;
};
