#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The signed-in user's own presence: the manual status the user picked, idle by itself after
// five minutes without input or while the window is hidden, online again on the next input,
// kept online by a call; and the client mode reported to the server ("full" or "alerts_only").
// It sends nothing itself: the two callbacks do. The manual status outlives the session and
// remembers its account: another account starts from its own server copy, never this one's.
class KORVEL_APP_EXPORT AutoPresenceService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString manualStatus READ manualStatus NOTIFY changed)
    Q_PROPERTY(QString effectiveDisplayStatus READ effectiveDisplayStatus NOTIFY changed)
public:
    static constexpr int kInactivityCheckMs = 10000;
    static constexpr qint64 kIdleAfterMs = 300000;
    static constexpr qint64 kActivityThrottleMs = 1000;
    static constexpr int kDisconnectGraceMs = 3500;
    static constexpr qint64 kRemoteIgnoreAfterLocalMs = 4000;
    static inline const QString statusKey = QStringLiteral("korvel_manual_presence_status");
    static inline const QString accountKey = QStringLiteral("korvel_manual_presence_status_account");

    enum class Lifecycle { resumed, inactive, hidden, paused, detached };

    using StatusCallback = std::function<void(const QString &status, const QString &manualStatus, bool isManualChange)>;
    using ModeCallback = std::function<void(const QString &mode)>;

    explicit AutoPresenceService(AppTimer *timer = nullptr, QObject *parent = nullptr);
    ~AutoPresenceService() override;
    static AutoPresenceService &instance();

    // "offline" reads as "invisible", any other unknown text as "online".
    static QString normalizeManualStatus(const QString &status);
    static bool isValidStatus(const QString &status);

    QCoro::Task<void> init(std::optional<QString> manualStatus, QString serverStatus, StatusCallback onStatusChanged,
                           QString accountId = {});
    ModeCallback onClientModeChanged;

    Q_INVOKABLE void setManualStatus(const QString &status);
    void syncFromRemoteSelfStatus(const QString &status, const QString &manualStatus, bool isAuto = false);
    void syncOnReconnect();
    void updateConnectionState(bool inGracefulHandoff, bool offlineOrServerDown, bool connected);
    void setInCall(bool inCall);
    void setWindowClosed(bool closed);
    Q_INVOKABLE void onUserActivity();
    void notifyOfflineOnQuit();
    void didChangeLifecycle(Lifecycle state);
    void reset();
    void dispose() { reset(); }

    QString manualStatus() const { return m_manual; }
    QString currentEffectiveStatus() const;
    QString effectiveDisplayStatus() const;
    QString clientMode() const { return m_clientMode; }
    bool isAutoIdle() const { return m_autoIdle; }
    bool isInCall() const { return m_inCall; }
    bool isWindowClosed() const { return m_windowClosed; }
    bool isConnected() const { return m_connected; }
    bool isStarted() const { return m_started; }
    bool isInitialized() const { return m_initialized; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notifyStatusChanged(const QString &status, bool isManualChange);
    void notifyClientModeChanged(const QString &mode);
    void checkInactivity();
    void goHidden();
    void setConnected(bool connected);
    void cancelGrace();
    void startObserving();
    void stopObserving();
    void storeManual(const QString &status);

    AppTimer *m_timer;
    QString m_manual = QStringLiteral("online");
    QString m_account;
    bool m_autoIdle = false;
    bool m_inCall = false;
    bool m_windowClosed = false;
    bool m_connected = true;
    bool m_started = false;
    bool m_pendingLocalChange = false;
    QString m_clientMode = QStringLiteral("full");
    std::optional<qint64> m_lastLocalChangeMs;
    qint64 m_lastActivityMs;
    AppTimer::Id m_graceTimer = 0;
    AppTimer::Id m_inactivityTimer = 0;
    StatusCallback m_onStatusChanged;
    bool m_initialized = false;
    bool m_observing = false;
    quint64 m_generation = 0;
};
