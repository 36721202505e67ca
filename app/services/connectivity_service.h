#pragma once

#include "korvel_app_export.h"
#include "services/connectivity_status.h"
#include "services/health_probe.h"
#include "services/host_lookup.h"
#include "services/network_interface_monitor.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Reachability: decides whether the application is online, offline, or online with the
// backend down, from the platform's interface events, a probe of the backend's health address
// backed by name look-ups, and the outcome reports of every exchange. Listeners connect to
// changed() and read status() and isChecking(); it emits on every change (and after every
// check, even when the verdict stays the same).
class KORVEL_APP_EXPORT ConnectivityService : public QObject {
    Q_OBJECT
public:
    static constexpr int kPeriodicCheckMs = 15000;
    static constexpr int kServerDownCheckDelayMs = 2200;
    static constexpr int kSecondProbeDelayMs = 350;
    static constexpr int kLookupLimitMs = 2000;

    // A callback's identity is its handle: registering the same handle twice keeps one entry.
    using Callback = std::shared_ptr<const std::function<void()>>;
    static Callback makeCallback(std::function<void()> fn);

    struct Sources {
        std::unique_ptr<NetworkInterfaceMonitor> interfaces;
        std::unique_ptr<HealthProbe> health;
        std::unique_ptr<HostLookup> hosts;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current() at construction
    };
    // The platform's interface monitor, the HTTP health probe and QHostInfo look-ups.
    static Sources systemSources();

    explicit ConnectivityService(Sources sources, QObject *parent = nullptr);
    ~ConnectivityService() override;

    // The process-wide instance on the system sources, created at first use.
    static ConnectivityService &instance();

    ConnectivityStatus status() const { return m_status; }
    bool isChecking() const { return m_isChecking; }
    bool isPaused() const { return m_paused; }
    bool isDisposed() const { return m_disposed; }

    // Interface events, a first check and the periodic check.
    void init();
    // Runs or joins a check; true when it ended online. A forced check supersedes any other.
    QCoro::Task<bool> checkReachability(bool force = false);
    // connecting counts as allowed.
    bool canPerformOnlineAction() const;

    // An exchange got an answer from 200 to 499, or the socket connected.
    void reportNetworkSuccess();
    // An exchange got an answer of 500 or above.
    void reportServerDown();
    // An exchange failed without an answer.
    void reportNetworkFailure();
    // The socket lost its connection and starts reconnecting.
    void reportWsReconnecting();

    // Run (in registration order) on every change of status to online.
    void registerOnReconnected(const Callback &callback);
    void unregisterOnReconnected(const Callback &callback);
    // Run when the active interface kinds change from one non-empty set to another.
    void registerOnTransportSwitched(const Callback &callback);
    void unregisterOnTransportSwitched(const Callback &callback);

    void onAppPaused();
    void onAppResumed();
    void onExternalLinkWakeup();
    // The user asked to retry: a forced check, awaited.
    QCoro::Task<void> retry();
    void dispose();

    // The health address: the backend address with /api/v1/health after its own path.
    static QUrl healthUrl();

signals:
    void changed();

private:
    std::optional<Deferred<bool>> startCheck(bool force);
    QCoro::Task<void> performCheck(bool force, Deferred<bool> done);
    QCoro::Task<bool> checkBody(bool force, quint64 generation);
    QCoro::Task<std::optional<int>> probeHealth();
    QCoro::Task<bool> internetWorks();
    QCoro::Task<std::optional<HostLookup::Result>> lookupWithin(QString host);
    QCoro::Task<void> wait(int ms);
    // Lets the destructor end a wait with `closed`, so no check stays suspended (and its frames
    // allocated) once the service is gone. The returned handle forgets the wait when dropped.
    template<typename T>
    std::shared_ptr<void> endOnDestruction(const Deferred<T> &answer, T closed);

    void invalidateCheck();
    void onInterfaceEvent(const QStringList &kinds);
    void onInterfaceChanged(const QStringList &kinds);
    bool setStatus(ConnectivityStatus status);
    // Ends a check with a verdict; listeners hear of it even when the status stays.
    void applyVerdict(ConnectivityStatus status);
    void notify();
    void runCallbacks(const std::vector<Callback> &callbacks, const char *what);
    void stopSubscription();

    AppTimer::Id scheduleOnce(int ms, AppTimer::Callback callback);
    void cancelTimer(AppTimer::Id &id);

    std::unique_ptr<NetworkInterfaceMonitor> m_interfaces;
    std::unique_ptr<HealthProbe> m_health;
    std::unique_ptr<HostLookup> m_hosts;
    AppTimer *m_timer;

    ConnectivityStatus m_status = ConnectivityStatus::connecting;
    bool m_isChecking = false;
    bool m_paused = false;
    bool m_disposed = false;
    std::vector<Callback> m_reconnected;
    std::vector<Callback> m_transportSwitched;
    QSet<QString> m_lastInterfaces;
    std::optional<QStringList> m_lastEvent;
    std::optional<Deferred<bool>> m_pending;
    quint64 m_generation = 0;
    AppTimer::Id m_periodicTimer = 0;
    AppTimer::Id m_serverDownTimer = 0;
    QSet<AppTimer::Id> m_liveTimers; // every timer of ours, cancelled on destruction
    std::map<quint64, std::function<void()>> m_openWaits; // ended on destruction
    quint64 m_lastWait = 0;
    bool m_subscribed = false;
    // Released first thing in the destructor: a check resuming while the service is being
    // destroyed sees it gone (a QPointer still points at it until ~QObject runs).
    std::shared_ptr<const bool> m_life = std::make_shared<const bool>(true);
};
