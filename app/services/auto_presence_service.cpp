#include "services/auto_presence_service.h"

#include "utils/app_clock.h"
#include "utils/preference_store.h"

#include <QDebug>
#include <QEvent>
#include <QGuiApplication>

namespace {

const QString kPresenceOnline = QStringLiteral("online");
const QString kPresenceIdle = QStringLiteral("idle");
const QString kPresenceInvisible = QStringLiteral("invisible");
const QString kModeFull = QStringLiteral("full");
const QString kModeAlertsOnly = QStringLiteral("alerts_only");

void presenceLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[AutoPresenceService] ") + line;
}

QString presenceFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

AutoPresenceService::AutoPresenceService(AppTimer *timer, QObject *parent)
    : QObject(parent), m_timer(timer ? timer : &AppTimer::current()), m_lastActivityMs(AppClock::nowMs())
{
}

AutoPresenceService::~AutoPresenceService()
{
    reset();
}

AutoPresenceService &AutoPresenceService::instance()
{
    static auto *service = new AutoPresenceService();
    return *service;
}

bool AutoPresenceService::isValidStatus(const QString &status)
{
    return status == kPresenceOnline || status == kPresenceIdle || status == QLatin1String("dnd") || status == kPresenceInvisible;
}

QString AutoPresenceService::normalizeManualStatus(const QString &status)
{
    if (status == QLatin1String("offline"))
        return kPresenceInvisible;
    return isValidStatus(status) ? status : kPresenceOnline;
}

QString AutoPresenceService::currentEffectiveStatus() const
{
    if (m_manual != kPresenceOnline)
        return m_manual;
    if (m_inCall)
        return kPresenceOnline;
    return m_autoIdle ? kPresenceIdle : kPresenceOnline;
}

QString AutoPresenceService::effectiveDisplayStatus() const
{
    if (m_manual == kPresenceInvisible)
        return kPresenceInvisible;
    return m_connected ? currentEffectiveStatus() : QStringLiteral("offline");
}

void AutoPresenceService::notifyStatusChanged(const QString &status, bool isManualChange)
{
    if (m_onStatusChanged)
        m_onStatusChanged(status, m_manual, isManualChange);
    emit changed();
}

void AutoPresenceService::notifyClientModeChanged(const QString &mode)
{
    m_clientMode = mode;
    if (onClientModeChanged)
        onClientModeChanged(mode);
}

QCoro::Task<void> AutoPresenceService::init(std::optional<QString> manualStatus, QString serverStatus,
                                            StatusCallback onStatusChanged, QString accountId)
{
    m_onStatusChanged = std::move(onStatusChanged);
    if (manualStatus && !isValidStatus(*manualStatus))
        manualStatus.reset();
    const bool noLocalChange = !m_lastLocalChangeMs && !m_pendingLocalChange;
    if (m_initialized) {
        if (manualStatus && noLocalChange)
            m_manual = *manualStatus;
        if (m_started)
            notifyStatusChanged(currentEffectiveStatus(), false);
        else
            emit changed();
        co_return;
    }
    // Another account never inherits the status this one picked.
    const bool otherAccount = !accountId.isEmpty() && !m_account.isEmpty() && accountId != m_account;
    if (otherAccount) {
        m_manual = kPresenceOnline;
        m_lastLocalChangeMs.reset();
        m_pendingLocalChange = false;
    }
    if (!accountId.isEmpty())
        m_account = accountId;

    const quint64 generation = ++m_generation;
    m_initialized = true;
    m_windowClosed = false;
    startObserving();
    if (!m_started) {
        if (manualStatus)
            m_manual = *manualStatus;
        else if (isValidStatus(serverStatus))
            m_manual = serverStatus;
    }

    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (generation != m_generation || !m_initialized)
        co_return;
    const bool localChanged = m_lastLocalChangeMs || m_pendingLocalChange;
    if (openError.isEmpty()) {
        if (!localChanged) {
            const QString storedAccount = store->value(accountKey).toString();
            // A value stored for another account is not this one's; one without an account
            // predates the account mark and is kept.
            const bool storedIsOurs = storedAccount.isEmpty() || accountId.isEmpty() || storedAccount == accountId;
            const QString stored = storedIsOurs ? store->value(statusKey).toString() : QString();
            QVariantMap writes;
            if (!manualStatus) {
                if (!stored.isEmpty()) {
                    m_manual = normalizeManualStatus(stored);
                } else if (!serverStatus.isEmpty()) {
                    m_manual = isValidStatus(serverStatus) ? serverStatus : kPresenceOnline;
                    writes.insert(statusKey, m_manual);
                } else if (!storedIsOurs) {
                    writes.insert(statusKey, m_manual);
                }
            } else {
                m_manual = *manualStatus;
                if (stored != *manualStatus)
                    writes.insert(statusKey, m_manual);
            }
            if (!accountId.isEmpty() && storedAccount != accountId)
                writes.insert(accountKey, accountId);
            if (!writes.isEmpty()) {
                co_await store->write(writes);
                if (generation != m_generation)
                    co_return;
            }
        }
    } else if (!localChanged) {
        if (manualStatus)
            m_manual = *manualStatus;
        else if (!serverStatus.isEmpty())
            m_manual = isValidStatus(serverStatus) ? serverStatus : kPresenceOnline;
    }

    m_started = true;
    m_lastActivityMs = AppClock::nowMs();
    m_autoIdle = false;
    if (m_inactivityTimer)
        m_timer->cancel(m_inactivityTimer);
    m_inactivityTimer = m_timer->scheduleRepeating(kInactivityCheckMs, [this] { checkInactivity(); });
    notifyStatusChanged(currentEffectiveStatus(), false);
}

void AutoPresenceService::checkInactivity()
{
    if (m_manual != kPresenceOnline || m_autoIdle || m_inCall)
        return;
    if (AppClock::nowMs() - m_lastActivityMs < kIdleAfterMs)
        return;
    m_autoIdle = true;
    notifyClientModeChanged(m_clientMode);
    notifyStatusChanged(kPresenceIdle, false);
}

void AutoPresenceService::onUserActivity()
{
    const qint64 now = AppClock::nowMs();
    if (!m_autoIdle && m_clientMode == kModeFull && now - m_lastActivityMs < kActivityThrottleMs)
        return;
    m_lastActivityMs = now;
    if (!m_windowClosed && m_clientMode != kModeFull)
        notifyClientModeChanged(kModeFull);
    if (m_autoIdle) {
        m_autoIdle = false;
        if (m_manual == kPresenceOnline)
            notifyStatusChanged(kPresenceOnline, false);
        else
            emit changed();
    }
}

void AutoPresenceService::storeManual(const QString &status)
{
    const QString account = m_account;
    [](QString status, QString account) -> QCoro::Task<void> {
        const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
        if (!(co_await store->open()).isEmpty())
            co_return;
        QVariantMap writes;
        if (store->value(statusKey).toString() != status)
            writes.insert(statusKey, status);
        if (!account.isEmpty() && store->value(accountKey).toString() != account)
            writes.insert(accountKey, account);
        if (!writes.isEmpty())
            co_await store->write(writes);
    }(status, account);
}

void AutoPresenceService::setManualStatus(const QString &status)
{
    const QString normalized = normalizeManualStatus(status);
    const qint64 now = AppClock::nowMs();
    m_manual = normalized;
    m_autoIdle = false;
    m_started = true;
    m_lastActivityMs = now;
    m_lastLocalChangeMs = now;
    if (!m_connected)
        m_pendingLocalChange = true;
    if (!m_windowClosed && m_clientMode != kModeFull)
        notifyClientModeChanged(kModeFull);
    notifyStatusChanged(currentEffectiveStatus(), true);
    storeManual(normalized);
}

void AutoPresenceService::syncFromRemoteSelfStatus(const QString &status, const QString &manualStatus, bool isAuto)
{
    if (isAuto || m_pendingLocalChange)
        return;
    if (m_lastLocalChangeMs && AppClock::nowMs() - *m_lastLocalChangeMs < kRemoteIgnoreAfterLocalMs)
        return;
    const QString result = manualStatus.isEmpty() ? status : manualStatus;
    if (!isValidStatus(result))
        return;
    // An idle the server saw by itself never overrides a local "online".
    if (result == kPresenceIdle && !(m_manual != kPresenceOnline || (!manualStatus.isEmpty() && !m_autoIdle)))
        return;
    if (result == m_manual)
        return;
    m_manual = result;
    if (result != kPresenceOnline)
        m_autoIdle = false;
    emit changed();
    storeManual(result);
}

void AutoPresenceService::syncOnReconnect()
{
    cancelGrace();
    setConnected(true);
    if (!m_initialized || !m_started)
        return;
    const bool pending = m_pendingLocalChange;
    m_pendingLocalChange = false;
    notifyClientModeChanged(m_clientMode);
    notifyStatusChanged(currentEffectiveStatus(), pending);
}

void AutoPresenceService::cancelGrace()
{
    if (m_graceTimer)
        m_timer->cancel(m_graceTimer);
    m_graceTimer = 0;
}

void AutoPresenceService::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    emit changed();
}

void AutoPresenceService::updateConnectionState(bool inGracefulHandoff, bool offlineOrServerDown, bool connected)
{
    if (connected) {
        cancelGrace();
        setConnected(true);
    } else if (offlineOrServerDown) {
        cancelGrace();
        setConnected(false);
    } else if (!inGracefulHandoff && !m_graceTimer) {
        m_graceTimer = m_timer->schedule(kDisconnectGraceMs, [this] {
            m_graceTimer = 0;
            setConnected(false);
        });
    }
}

void AutoPresenceService::setInCall(bool inCall)
{
    if (m_inCall == inCall)
        return;
    m_inCall = inCall;
    presenceLog(QStringLiteral("setInCall=") + presenceFlag(inCall) + QStringLiteral(" (manualStatus=") + m_manual
                + QStringLiteral(", isAutoIdle=") + presenceFlag(m_autoIdle) + QStringLiteral(")"));
    if (inCall) {
        if (m_autoIdle && m_manual == kPresenceOnline) {
            m_autoIdle = false;
            notifyStatusChanged(kPresenceOnline, false);
        }
        notifyClientModeChanged(kModeFull);
        return;
    }
    if (m_windowClosed || m_autoIdle) {
        if (m_manual == kPresenceOnline && !m_autoIdle) {
            m_autoIdle = true;
            notifyStatusChanged(kPresenceIdle, false);
        }
        notifyClientModeChanged(kModeAlertsOnly);
    } else {
        notifyClientModeChanged(kModeFull);
    }
}

void AutoPresenceService::goHidden()
{
    if (m_manual == kPresenceOnline && !m_autoIdle) {
        m_autoIdle = true;
        notifyStatusChanged(kPresenceIdle, false);
    }
    notifyClientModeChanged(kModeAlertsOnly);
}

void AutoPresenceService::setWindowClosed(bool closed)
{
    m_windowClosed = closed;
    presenceLog(QStringLiteral("setWindowClosed=") + presenceFlag(closed) + QStringLiteral(" (isInCall=") + presenceFlag(m_inCall) + QStringLiteral(")"));
    if (!closed) {
        notifyClientModeChanged(kModeFull);
        onUserActivity();
    } else if (!m_inCall) {
        goHidden();
    }
}

void AutoPresenceService::notifyOfflineOnQuit()
{
    if (m_manual != kPresenceInvisible)
        notifyStatusChanged(QStringLiteral("offline"), false);
}

void AutoPresenceService::didChangeLifecycle(Lifecycle state)
{
    switch (state) {
    case Lifecycle::hidden:
    case Lifecycle::paused:
        if (m_inCall)
            presenceLog(QStringLiteral("Backgrounded with active call/VC — maintaining full connection"));
        else
            goHidden();
        break;
    case Lifecycle::resumed:
        m_lastActivityMs = AppClock::nowMs();
        notifyClientModeChanged(kModeFull);
        if (m_autoIdle && m_manual == kPresenceOnline) {
            m_autoIdle = false;
            notifyStatusChanged(kPresenceOnline, false);
        }
        break;
    case Lifecycle::detached:
        notifyOfflineOnQuit();
        break;
    case Lifecycle::inactive:
        break;
    }
}

void AutoPresenceService::reset()
{
    ++m_generation;
    cancelGrace();
    m_connected = true;
    m_started = false;
    m_pendingLocalChange = false;
    m_lastLocalChangeMs.reset();
    m_clientMode = kModeFull;
    if (m_initialized) {
        stopObserving();
        if (m_inactivityTimer)
            m_timer->cancel(m_inactivityTimer);
        m_inactivityTimer = 0;
        m_onStatusChanged = nullptr;
        onClientModeChanged = nullptr;
        m_initialized = false;
        m_autoIdle = false;
        m_inCall = false;
        m_windowClosed = false;
    }
}

void AutoPresenceService::startObserving()
{
    if (m_observing || !qApp)
        return;
    m_observing = true;
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        switch (state) {
        case Qt::ApplicationHidden: didChangeLifecycle(Lifecycle::hidden); break;
        case Qt::ApplicationSuspended: didChangeLifecycle(Lifecycle::paused); break;
        case Qt::ApplicationActive: didChangeLifecycle(Lifecycle::resumed); break;
        case Qt::ApplicationInactive: didChangeLifecycle(Lifecycle::inactive); break;
        }
    });
}

void AutoPresenceService::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    if (qApp) {
        qApp->removeEventFilter(this);
        disconnect(qGuiApp, &QGuiApplication::applicationStateChanged, this, nullptr);
    }
}

bool AutoPresenceService::eventFilter(QObject *watched, QEvent *event)
{
    // Keys and pointer input anywhere count as activity; nothing is consumed.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        // Events reach the filter once per receiver up the chain; windows are enough.
        if (watched->isWindowType())
            onUserActivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
