#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

// The splash screen's hand-over: restores the session (at most 4 s), asks whether a
// notification or a link launched the client (at most 2 s), keeps the splash up for its
// minimum time, then says once whether the user is signed in. A restore that outlives the
// splash goes on; the root view picks up its result.
class KORVEL_APP_EXPORT SplashController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The session store: an AuthProvider, or any object with isAuthenticated and init().
    Q_PROPERTY(QObject *authProvider READ authProvider WRITE setAuthProvider NOTIFY authProviderChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)

public:
    static constexpr int authInitTimeoutMs = 4000;
    static constexpr int payloadTimeoutMs = 2000;
    static constexpr int minimumDisplayMs = 850;
    static constexpr int shortDisplayMs = 150;

    // Where a launch target comes from (by default the stand-in).
    struct LaunchSources {
        std::function<QCoro::Task<std::optional<QString>>()> initialNotificationPayload;
        std::function<bool()> hasPendingLaunchPayload;
        std::function<bool()> hasPendingDeepLink;
    };

    explicit SplashController(QObject *parent = nullptr);
    ~SplashController() override;

    QObject *authProvider() const { return m_authProvider; }
    void setAuthProvider(QObject *provider);
    bool finished() const { return m_finished; }

    // The minimum time on screen.
    static int minimumDisplayFor(bool launchTargetPending, bool reducedMotion);

    // Tests: the session restore (by default the store's init()) and the launch sources.
    void setSessionInit(std::function<QCoro::Task<void>()> init) { m_sessionInit = std::move(init); }
    void setLaunchSources(LaunchSources sources) { m_sources = std::move(sources); }

    // Runs the hand-over once; later calls do nothing.
    Q_INVOKABLE void start();

signals:
    void authProviderChanged();
    void finishedChanged();
    void authenticated();
    void unauthenticated();

private:
    QCoro::Task<void> checkAuth();
    QCoro::Task<void> restoreSession();
    bool isAuthenticated() const;

    QPointer<QObject> m_authProvider;
    std::function<QCoro::Task<void>()> m_sessionInit;
    LaunchSources m_sources;
    bool m_started = false;
    bool m_finished = false;
};
