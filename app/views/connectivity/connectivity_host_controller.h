#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"
#include "views/connectivity/connection_indicator_state.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AuthProvider;

// The state of the connectivity overlay: which chip shows (if any), the offline-action notice,
// and the connection details with their retry. The state is computed from reachability, the
// session and its socket on every update; updates are queued so a burst of notifications
// yields one. Timers: a "connecting" chip shows only after 3.5 s (8 s during a hand-off or a
// call); "Connected" stays 2.5 s (2.5 s after the details close); the notice stays 2.5 s.
class KORVEL_APP_EXPORT ConnectivityHostController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AuthProvider *authProvider READ authProvider WRITE setAuthProvider NOTIFY authProviderChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool chipShown READ chipShown NOTIFY chipChanged)
    Q_PROPERTY(int chipState READ chipStateValue NOTIFY chipChanged)
    Q_PROPERTY(QString chipText READ chipText NOTIFY chipChanged)
    Q_PROPERTY(int chipIcon READ chipIcon NOTIFY chipChanged)
    Q_PROPERTY(QColor chipBackground READ chipBackground NOTIFY chipChanged)
    Q_PROPERTY(QColor chipForeground READ chipForeground NOTIFY chipChanged)
    Q_PROPERTY(bool blockedNotice READ blockedNotice NOTIFY chipChanged)
    Q_PROPERTY(bool detailsOpen READ detailsOpen NOTIFY detailsChanged)
    // The details, recomputed on every change of the sources.
    Q_PROPERTY(int currentState READ currentStateValue NOTIFY detailsChanged)
    Q_PROPERTY(QString stateLabel READ stateLabel NOTIFY detailsChanged)
    Q_PROPERTY(QString stateDetails READ stateDetails NOTIFY detailsChanged)
    Q_PROPERTY(int stateIcon READ stateIcon NOTIFY detailsChanged)
    Q_PROPERTY(QColor stateTextColor READ stateTextColor NOTIFY detailsChanged)
    Q_PROPERTY(QColor stateCircleColor READ stateCircleColor NOTIFY detailsChanged)
    Q_PROPERTY(QColor stateCircleIconColor READ stateCircleIconColor NOTIFY detailsChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY detailsChanged)
    Q_PROPERTY(bool retrying READ retrying NOTIFY detailsChanged)
    // A fixed state for previews (-1: live): the chip shows it and the details describe it.
    Q_PROPERTY(int previewState READ previewState WRITE setPreviewState NOTIFY chipChanged)

public:
    static constexpr int kConnectingShowDelayMs = 3500;
    static constexpr int kSlowShowDelayMs = 8000;
    static constexpr int kRestoredDismissMs = 2500;
    static constexpr int kBlockedNoticeMs = 2500;

    struct Sources {
        std::function<ConnectivityStatus()> reachability;
        std::function<bool()> signedIn;
        std::function<bool()> socketConnected;
        // A graceful hand-off or a call: a "connecting" chip waits longer.
        std::function<bool()> slowReveal;
        std::function<QCoro::Task<void>()> retry;
        std::function<void()> logOut;
    };

    explicit ConnectivityHostController(QObject *parent = nullptr);
    ConnectivityHostController(Sources sources, AppTimer *timer, QObject *parent = nullptr);
    ~ConnectivityHostController() override;

    AuthProvider *authProvider() const { return m_auth; }
    void setAuthProvider(AuthProvider *auth);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    std::optional<ConnectionIndicatorState> visibleState() const { return m_visible; }
    bool chipShown() const { return m_preview >= 0 || (m_enabled && (m_visible || m_blockedNotice)); }
    ConnectionIndicatorState chipState() const { return m_preview >= 0 ? current() : m_visible.value_or(current()); }
    int chipStateValue() const { return int(chipState()); }
    QString chipText() const;
    // Code points of the icon set.
    int chipIcon() const;
    QColor chipBackground() const;
    QColor chipForeground() const;
    bool blockedNotice() const { return m_blockedNotice; }
    bool detailsOpen() const { return m_detailsOpen; }

    ConnectionIndicatorState current() const;
    int currentStateValue() const { return int(current()); }
    QString stateLabel() const;
    QString stateDetails() const;
    int stateIcon() const;
    QColor stateTextColor() const;
    QColor stateCircleColor() const;
    QColor stateCircleIconColor() const;
    bool signedIn() const;
    bool retrying() const { return m_retrying; }
    int previewState() const { return m_preview; }
    void setPreviewState(int state);

    // A source changed: one update at the end of the current event.
    Q_INVOKABLE void queueUpdate();
    // An action was refused offline.
    Q_INVOKABLE void offlineActionBlocked();
    // False when the details are already open (a second click does nothing).
    Q_INVOKABLE bool openDetails();
    Q_INVOKABLE void detailsClosed();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void logOut();
    // Where the panel goes for this window and chip rectangle.
    Q_INVOKABLE QVariantMap panelPlacement(double screenWidth, double screenHeight, QRectF anchor, double keyboardInset,
                                           bool shortScreen) const;

    void update();

signals:
    void authProviderChanged();
    void enabledChanged();
    void chipChanged();
    void detailsChanged();

private:
    void setVisible(std::optional<ConnectionIndicatorState> state);
    void scheduleRestoredDismissal();
    void cancel(AppTimer::Id &id);
    void cancelAll();
    QCoro::Task<void> runRetry();
    void connectAuth();

    Sources m_sources;
    AppTimer *m_timer;
    QPointer<AuthProvider> m_auth;
    QList<QMetaObject::Connection> m_authConnections;
    bool m_enabled = true;
    std::optional<ConnectionIndicatorState> m_visible;
    bool m_blockedNotice = false;
    bool m_updateQueued = false;
    bool m_detailsOpen = false;
    bool m_retrying = false;
    int m_preview = -1;
    AppTimer::Id m_showDelay = 0;
    AppTimer::Id m_restoredDismissal = 0;
    AppTimer::Id m_blockedTimer = 0;
};
