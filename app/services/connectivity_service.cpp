#include "services/connectivity_service.h"

#include "utils/app_settings.h"
#include "services/http_health_probe.h"
#include "services/system_host_lookup.h"
#include "services/system_network_interface_monitor.h"

#include <QDebug>
#include <algorithm>
#include <exception>

namespace {

QSet<QString> withoutNone(const QStringList &kinds)
{
    QSet<QString> set(kinds.begin(), kinds.end());
    set.remove(InterfaceKind::none);
    return set;
}

QString listText(const QStringList &kinds)
{
    return QLatin1Char('[') + kinds.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString setText(const QSet<QString> &kinds)
{
    QStringList sorted(kinds.begin(), kinds.end());
    sorted.sort();
    return QLatin1Char('{') + sorted.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

ConnectivityService::Callback ConnectivityService::makeCallback(std::function<void()> fn)
{
    return std::make_shared<const std::function<void()>>(std::move(fn));
}

ConnectivityService::Sources ConnectivityService::systemSources()
{
    Sources sources;
    sources.timer = &AppTimer::current();
    sources.interfaces = std::make_unique<SystemNetworkInterfaceMonitor>();
    sources.health = std::make_unique<HttpHealthProbe>(sources.timer);
    sources.hosts = std::make_unique<SystemHostLookup>();
    return sources;
}

ConnectivityService::ConnectivityService(Sources sources, QObject *parent)
    : QObject(parent),
      m_interfaces(std::move(sources.interfaces)),
      m_health(std::move(sources.health)),
      m_hosts(std::move(sources.hosts)),
      m_timer(sources.timer ? sources.timer : &AppTimer::current())
{
}

ConnectivityService::~ConnectivityService()
{
    m_life.reset();
    m_disposed = true;
    stopSubscription();
    for (AppTimer::Id id : std::as_const(m_liveTimers))
        m_timer->cancel(id);
    // Running checks end now, each at its next step, and their callers hear false.
    const auto waits = std::exchange(m_openWaits, {});
    for (const auto &[id, end] : waits)
        end();
}

ConnectivityService &ConnectivityService::instance()
{
    // Never destroyed: it lives as long as the process, past the application object.
    static ConnectivityService *service = new ConnectivityService(systemSources());
    return *service;
}

QUrl ConnectivityService::healthUrl()
{
    QUrl url = AppSettings::backendUrl();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/v1/health"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

void ConnectivityService::init()
{
    if (m_disposed)
        return;
    stopSubscription();
    QString error;
    if (m_interfaces->start(&error)) {
        connect(m_interfaces.get(), &NetworkInterfaceMonitor::interfacesChanged, this,
                &ConnectivityService::onInterfaceEvent);
        connect(m_interfaces.get(), &NetworkInterfaceMonitor::monitorError, this, [](const QString &notice) {
            qDebug().noquote() << "[Connectivity] Interface stream notice: " + notice;
        });
        m_subscribed = true;
    } else {
        qDebug().noquote() << "[Connectivity] Interface monitor unavailable: " + error;
    }

    startCheck(false);

    cancelTimer(m_periodicTimer);
    m_periodicTimer = m_timer->scheduleRepeating(kPeriodicCheckMs, [this] {
        if (!m_paused && m_status != ConnectivityStatus::online)
            startCheck(false);
    });
    m_liveTimers.insert(m_periodicTimer);
}

void ConnectivityService::stopSubscription()
{
    if (!m_subscribed)
        return;
    disconnect(m_interfaces.get(), nullptr, this, nullptr);
    m_interfaces->stop();
    m_lastEvent.reset();
    m_subscribed = false;
}

QCoro::Task<bool> ConnectivityService::checkReachability(bool force)
{
    const std::optional<Deferred<bool>> check = startCheck(force);
    if (!check)
        co_return false;
    co_return co_await *check;
}

std::optional<Deferred<bool>> ConnectivityService::startCheck(bool force)
{
    if (m_disposed)
        return std::nullopt;
    if (force)
        invalidateCheck();
    else if (m_pending)
        return m_pending;
    Deferred<bool> done;
    m_pending = done; // before starting: the check may end before performCheck returns
    performCheck(force, done);
    return done;
}

QCoro::Task<void> ConnectivityService::performCheck(bool force, Deferred<bool> done)
{
    const std::weak_ptr<const bool> life = m_life;
    const quint64 generation = ++m_generation;
    bool result = false;
    std::optional<QString> failure;
    try {
        result = co_await checkBody(force, generation);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!life.expired()) {
        if (failure) {
            qDebug().noquote() << "[Connectivity] Error checking reachability: " + *failure;
            if (generation == m_generation)
                applyVerdict(ConnectivityStatus::offline);
            result = false;
        }
        if (m_pending && *m_pending == done)
            m_pending.reset();
    }
    done.resolve(result);
}

QCoro::Task<bool> ConnectivityService::checkBody(bool force, quint64 generation)
{
    const std::weak_ptr<const bool> life = m_life;
    // A superseded check leaves the state alone and reports what the state says.
    auto endEarly = [this] { return m_status == ConnectivityStatus::online; };

    m_isChecking = true;
    notify();
    if (life.expired())
        co_return false;

    NetworkInterfaceMonitor::Snapshot snapshot = m_interfaces->activeInterfaces();
    if (!snapshot.error.isEmpty()) {
        qDebug().noquote() << "[Connectivity] Interface probe skipped: " + snapshot.error;
        snapshot.kinds = QStringList{InterfaceKind::other};
    }
    if (generation != m_generation)
        co_return endEarly();
    m_lastInterfaces = withoutNone(snapshot.kinds);
    if (m_lastInterfaces.isEmpty()) {
        applyVerdict(ConnectivityStatus::offline);
        co_return false;
    }

    std::optional<int> status = co_await probeHealth();
    if (life.expired())
        co_return false;
    if (!status && force && generation == m_generation) {
        co_await wait(kSecondProbeDelayMs);
        if (life.expired())
            co_return false;
        if (generation != m_generation)
            co_return endEarly();
        status = co_await probeHealth();
        if (life.expired())
            co_return false;
    }
    if (generation != m_generation)
        co_return endEarly();

    if (status) {
        if (*status >= 200 && *status <= 399) {
            applyVerdict(ConnectivityStatus::online);
            co_return true;
        }
        applyVerdict(ConnectivityStatus::serverDown);
        co_return false;
    }

    const bool internet = co_await internetWorks();
    if (life.expired())
        co_return false;
    if (generation != m_generation)
        co_return endEarly();
    applyVerdict(internet ? ConnectivityStatus::serverDown : ConnectivityStatus::offline);
    co_return false;
}

QCoro::Task<std::optional<int>> ConnectivityService::probeHealth()
{
    Deferred<std::optional<int>> answer;
    const auto open = endOnDestruction(answer, std::optional<int>());
    m_health->probe(healthUrl(), [answer](std::optional<int> status) { answer.resolve(status); });
    co_return co_await answer;
}

QCoro::Task<bool> ConnectivityService::internetWorks()
{
    const std::weak_ptr<const bool> life = m_life;
    const auto primary = co_await lookupWithin(AppSettings::internetProbeHost());
    if (life.expired())
        co_return false;
    if (primary && primary->ok) {
        co_return std::any_of(primary->addresses.begin(), primary->addresses.end(),
                              [](const QHostAddress &address) { return !address.isNull(); });
    }
    const auto fallback = co_await lookupWithin(AppSettings::fallbackInternetProbeHost());
    co_return fallback && fallback->ok && !fallback->addresses.isEmpty();
}

QCoro::Task<std::optional<HostLookup::Result>> ConnectivityService::lookupWithin(QString host)
{
    const std::weak_ptr<const bool> life = m_life;
    Deferred<std::optional<HostLookup::Result>> answer;
    const auto open = endOnDestruction(answer, std::optional<HostLookup::Result>());
    const int lookupId = m_hosts->lookup(host, [answer](const HostLookup::Result &result) { answer.resolve(result); });
    AppTimer::Id limit = scheduleOnce(kLookupLimitMs, [answer] { answer.resolve(std::nullopt); });
    const std::optional<HostLookup::Result> result = co_await answer;
    if (life.expired())
        co_return std::nullopt;
    cancelTimer(limit);
    if (!result)
        m_hosts->abort(lookupId);
    co_return result;
}

QCoro::Task<void> ConnectivityService::wait(int ms)
{
    Deferred<bool> fired;
    const auto open = endOnDestruction(fired, false);
    scheduleOnce(ms, [fired] { fired.resolve(true); });
    co_await fired;
}

template<typename T>
std::shared_ptr<void> ConnectivityService::endOnDestruction(const Deferred<T> &answer, T closed)
{
    if (!m_life) { // being destroyed: nothing may wait any more
        answer.resolve(std::move(closed));
        return nullptr;
    }
    const quint64 id = ++m_lastWait;
    m_openWaits.emplace(id, [answer, closed = std::move(closed)] { answer.resolve(closed); });
    // The handle lives in the waiting frame, which ends before the service is gone.
    return std::shared_ptr<void>(nullptr, [this, id](void *) { m_openWaits.erase(id); });
}

AppTimer::Id ConnectivityService::scheduleOnce(int ms, AppTimer::Callback callback)
{
    auto id = std::make_shared<AppTimer::Id>(0);
    *id = m_timer->schedule(ms, [this, id, callback = std::move(callback)] {
        m_liveTimers.remove(*id);
        callback();
    });
    m_liveTimers.insert(*id);
    return *id;
}

void ConnectivityService::cancelTimer(AppTimer::Id &id)
{
    if (id == 0)
        return;
    m_timer->cancel(id);
    m_liveTimers.remove(id);
    id = 0;
}

void ConnectivityService::invalidateCheck()
{
    ++m_generation;
    m_pending.reset();
    m_isChecking = false;
}

bool ConnectivityService::canPerformOnlineAction() const
{
    return m_status != ConnectivityStatus::offline && m_status != ConnectivityStatus::serverDown;
}

void ConnectivityService::onInterfaceEvent(const QStringList &kinds)
{
    if (m_disposed || m_lastEvent == kinds)
        return;
    m_lastEvent = kinds;
    onInterfaceChanged(kinds);
}

void ConnectivityService::onInterfaceChanged(const QStringList &kinds)
{
    qDebug().noquote() << "[Connectivity] Network interfaces changed: " + listText(kinds);
    const QSet<QString> next = withoutNone(kinds);
    const bool changedSet = next != m_lastInterfaces;
    const bool isSwitch = !m_lastInterfaces.isEmpty() && !next.isEmpty() && changedSet;
    const bool wasChecking = m_isChecking;
    m_lastInterfaces = next;
    if (changedSet || next.isEmpty())
        invalidateCheck();

    if (next.isEmpty()) {
        m_isChecking = false;
        if (!setStatus(ConnectivityStatus::offline) && wasChecking)
            notify();
        return;
    }
    if (isSwitch) {
        qDebug().noquote() << "[Connectivity] Active transport switched (" + setText(next)
                                  + ") — notifying live sockets immediately";
        runCallbacks(m_transportSwitched, "onTransportSwitched");
    }
    startCheck(false);
}

bool ConnectivityService::setStatus(ConnectivityStatus status)
{
    if (status == m_status)
        return false;
    m_status = status;
    if (status == ConnectivityStatus::online) {
        qDebug().noquote() << "[Connectivity] Status is now ONLINE — notifying reconnected listeners";
        runCallbacks(m_reconnected, "onReconnected");
    } else {
        qDebug().noquote() << "[Connectivity] Status is now " + connectivityStatusText(status);
    }
    notify();
    return true;
}

void ConnectivityService::applyVerdict(ConnectivityStatus status)
{
    m_isChecking = false;
    if (!setStatus(status))
        notify();
}

void ConnectivityService::notify()
{
    if (!m_disposed)
        emit changed();
}

void ConnectivityService::runCallbacks(const std::vector<Callback> &callbacks, const char *what)
{
    const std::vector<Callback> copy = callbacks; // a callback may (un)register others
    for (const Callback &callback : copy) {
        try {
            (*callback)();
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[Connectivity] Error in %1 callback: %2")
                                      .arg(QLatin1String(what), QString::fromUtf8(e.what()));
        } catch (...) {
            qDebug().noquote() << QStringLiteral("[Connectivity] Error in %1 callback: unknown error")
                                      .arg(QLatin1String(what));
        }
    }
}

void ConnectivityService::reportNetworkSuccess()
{
    if (m_disposed)
        return;
    const bool wasChecking = m_isChecking;
    invalidateCheck();
    cancelTimer(m_serverDownTimer);
    if (!setStatus(ConnectivityStatus::online) && wasChecking)
        notify();
}

void ConnectivityService::reportServerDown()
{
    if (m_disposed)
        return;
    if (m_status == ConnectivityStatus::serverDown) {
        notify();
        return;
    }
    // A burst of 5xx answers costs one check; the status moves only on the check's verdict.
    if (m_serverDownTimer == 0) {
        m_serverDownTimer = scheduleOnce(kServerDownCheckDelayMs, [this] {
            m_serverDownTimer = 0;
            if (!m_disposed)
                startCheck(false);
        });
    }
}

void ConnectivityService::reportNetworkFailure()
{
    if (!m_paused && m_status == ConnectivityStatus::online)
        startCheck(false);
}

void ConnectivityService::reportWsReconnecting()
{
    if (m_paused)
        return;
    qDebug().noquote() << "[Connectivity] WebSocket reconnecting silently in background";
    startCheck(false);
}

void ConnectivityService::registerOnReconnected(const Callback &callback)
{
    if (callback && std::find(m_reconnected.begin(), m_reconnected.end(), callback) == m_reconnected.end())
        m_reconnected.push_back(callback);
}

void ConnectivityService::unregisterOnReconnected(const Callback &callback)
{
    std::erase(m_reconnected, callback);
}

void ConnectivityService::registerOnTransportSwitched(const Callback &callback)
{
    if (callback && std::find(m_transportSwitched.begin(), m_transportSwitched.end(), callback) == m_transportSwitched.end())
        m_transportSwitched.push_back(callback);
}

void ConnectivityService::unregisterOnTransportSwitched(const Callback &callback)
{
    std::erase(m_transportSwitched, callback);
}

void ConnectivityService::onAppPaused()
{
    m_paused = true;
}

void ConnectivityService::onAppResumed()
{
    m_paused = false;
    startCheck(true);
}

void ConnectivityService::onExternalLinkWakeup()
{
    m_paused = false;
    if (m_status != ConnectivityStatus::online)
        startCheck(true);
}

QCoro::Task<void> ConnectivityService::retry()
{
    m_paused = false;
    co_await checkReachability(true);
}

void ConnectivityService::dispose()
{
    m_disposed = true;
    invalidateCheck();
    stopSubscription();
    cancelTimer(m_periodicTimer);
    cancelTimer(m_serverDownTimer);
    m_reconnected.clear();
    m_transportSwitched.clear();
    disconnect(this, &ConnectivityService::changed, nullptr, nullptr);
}
