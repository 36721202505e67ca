#include "providers/presence_provider.h"

#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/auth_provider.h"
#include "services/auto_presence_service.h"
#include "services/moderation_service.h"
#include "services/websocket_service.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>

namespace {
using namespace Qt::StringLiterals;

QPointer<PresenceProvider> &currentPresenceProvider()
{
    static QPointer<PresenceProvider> store;
    return store;
}

const QString kPresenceStoreOffline = u"offline"_s;
const QString kPresenceStoreInvisible = u"invisible"_s;

// The first of the keys that holds a number, as an integer.
std::optional<qint64> presenceUserId(const QJsonObject &data, QLatin1StringView key, QLatin1StringView alternate)
{
    if (auto id = JsonRead::int64(data.value(key)))
        return id;
    return JsonRead::int64(data.value(alternate));
}
} // namespace

PresenceProvider::PresenceProvider(QObject *parent) : PresenceProvider(Dependencies{}, parent) {}

PresenceProvider::PresenceProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    currentPresenceProvider() = this;
    if (!m_deps.isBlocked) {
        // Blocking or unblocking someone changes what they read as.
        m_blockListConnection = connect(&ModerationService::instance(), &ModerationService::changed, this,
                                        &PresenceProvider::notify);
    }
}

PresenceProvider::~PresenceProvider() { dispose(); }

PresenceProvider *PresenceProvider::current() { return currentPresenceProvider(); }

AppTimer &PresenceProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

AutoPresenceService &PresenceProvider::autoPresence() const
{
    return m_deps.autoPresence ? *m_deps.autoPresence : AutoPresenceService::instance();
}

qint64 PresenceProvider::selfUserId() const
{
    if (m_deps.selfUserId)
        return m_deps.selfUserId();
    const AuthProvider *auth = AuthProvider::current();
    return auth && auth->currentUser() ? auth->currentUser()->id : 0;
}

bool PresenceProvider::isSelf(qint64 userId) const
{
    const qint64 self = selfUserId();
    return self > 0 && userId == self;
}

bool PresenceProvider::blocked(qint64 userId) const
{
    return m_deps.isBlocked ? m_deps.isBlocked(userId) : ModerationService::instance().isBlocked(userId);
}

QString PresenceProvider::shownSelfStatus() const
{
    return autoPresence().effectiveDisplayStatus();
}

void PresenceProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    if (!socket || m_disposed)
        return;
    m_eventConnection = connect(socket, &WebSocketService::events, this, &PresenceProvider::onWsEvent);
    if (const std::optional<QJsonObject> &ready = socket->lastReadyData())
        applyReadyData(*ready);
}

void PresenceProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_notifyTimer)
        timer().cancel(std::exchange(m_notifyTimer, 0));
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_blockListConnection);
    if (currentPresenceProvider() == this)
        currentPresenceProvider() = nullptr;
}

void PresenceProvider::notify()
{
    if (m_disposed)
        return;
    ++m_revision;
    emit changed();
}

void PresenceProvider::scheduleWsNotify()
{
    // The first change opens the window; later ones ride along without moving it.
    if (m_disposed || m_notifyTimer)
        return;
    QPointer<PresenceProvider> self(this);
    m_notifyTimer = timer().schedule(notifyCoalesceMs, [self] {
        if (!self)
            return;
        self->m_notifyTimer = 0;
        self->notify();
    });
}

bool PresenceProvider::store(qint64 userId, const QString &status)
{
    auto it = m_statuses.find(userId);
    if (it != m_statuses.end()) {
        if (*it == status)
            return false;
        *it = status;
        return true;
    }
    m_statuses.insert(userId, status);
    return true;
}

void PresenceProvider::clear()
{
    if (m_statuses.isEmpty())
        return;
    m_statuses.clear();
    notify();
}

QString PresenceProvider::getStatus(qint64 userId, const QString &fallback) const
{
    if (blocked(userId))
        return kPresenceStoreOffline;
    const auto found = m_statuses.constFind(userId);
    if (found != m_statuses.constEnd())
        return *found;
    return fallback.isEmpty() ? kPresenceStoreOffline : fallback;
}

bool PresenceProvider::isOnline(qint64 userId, const QString &fallback) const
{
    if (blocked(userId))
        return false;
    const QString status = getStatus(userId, fallback);
    return status == "online"_L1 || status == "idle"_L1 || status == "dnd"_L1;
}

QString PresenceProvider::statusOf(const QString &userId, const QString &fallback) const
{
    bool ok = false;
    const qint64 id = userId.toLongLong(&ok);
    return getStatus(ok ? id : 0, fallback);
}

void PresenceProvider::setStatus(qint64 userId, const QString &status)
{
    if (store(userId, status))
        notify();
}

void PresenceProvider::seedStatuses(const QHash<qint64, QString> &statuses)
{
    bool added = false;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (it.value().isEmpty() || m_statuses.contains(it.key()))
            continue;
        m_statuses.insert(it.key(), it.value());
        added = true;
    }
    if (added)
        notify();
}

void PresenceProvider::applyAuthoritativeStatuses(const QHash<qint64, QString> &statuses)
{
    if (statuses.isEmpty())
        return;
    bool updated = false;
    const qint64 self = selfUserId();
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (it.key() <= 0 || it.value().isEmpty())
            continue;
        updated |= store(it.key(), self > 0 && it.key() == self ? shownSelfStatus() : it.value());
    }
    if (updated)
        notify();
}

void PresenceProvider::setOnlineUsers(const QList<qint64> &userIds, const std::optional<QHash<qint64, QString>> &statuses)
{
    bool updated = false;
    const qint64 self = selfUserId();
    const auto isSelfId = [self](qint64 userId) { return self > 0 && userId == self; };
    QSet<qint64> listed;
    listed.reserve(userIds.size());
    for (qint64 userId : userIds) {
        listed.insert(userId);
        if (isSelfId(userId)) {
            updated |= store(userId, shownSelfStatus());
            continue;
        }
        QString status = u"online"_s;
        if (statuses) {
            if (auto given = statuses->constFind(userId); given != statuses->cend())
                status = *given;
        }
        const QString known = m_statuses.value(userId);
        // A bare online list says "connected", not which status: a chosen idle, dnd or invisible stays.
        const bool keepChosen = known == "idle"_L1 || known == "dnd"_L1 || known == kPresenceStoreInvisible;
        if (known != status && (statuses || !keepChosen))
            updated |= store(userId, status);
    }
    for (auto it = m_statuses.begin(); it != m_statuses.end(); ++it) {
        if (listed.contains(it.key()) || isSelfId(it.key()))
            continue;
        if (*it != kPresenceStoreOffline && *it != kPresenceStoreInvisible) {
            *it = kPresenceStoreOffline;
            updated = true;
        }
    }
    if (updated)
        notify();
}

void PresenceProvider::applyReadyData(const QJsonObject &data)
{
    QList<qint64> online;
    const QJsonArray list = JsonRead::array(data.value("online_users"_L1));
    online.reserve(list.size());
    for (const QJsonValue &v : list) {
        if (auto id = JsonRead::int64(v))
            online.append(*id);
    }
    std::optional<QHash<qint64, QString>> statuses;
    const QJsonObject given = JsonRead::object(data.value("user_statuses"_L1));
    if (!given.isEmpty()) {
        statuses.emplace();
        for (auto it = given.begin(); it != given.end(); ++it) {
            bool ok = false;
            const qint64 id = it.key().toLongLong(&ok);
            if (ok)
                statuses->insert(id, JsonRead::anyAsText(it.value()).value_or(QString()));
        }
    }
    setOnlineUsers(online, statuses);
}

void PresenceProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed || !event.d)
        return;
    if (event.t == "PRESENCE_UPDATE"_L1)
        onPresenceUpdate(*event.d);
    else if (event.t == "USER_UPDATE"_L1)
        onUserUpdate(*event.d);
    else if (event.t == "READY"_L1)
        onReady(*event.d);
}

void PresenceProvider::onPresenceUpdate(const QJsonObject &data)
{
    const std::optional<qint64> userId = presenceUserId(data, "user_id"_L1, "userId"_L1);
    if (!userId)
        return;
    const QString status = JsonRead::string(data.value("status"_L1)).value_or(kPresenceStoreOffline);
    if (isSelf(*userId)) {
        const QString manual = JsonRead::string(data.value("manual_status"_L1)).value_or(QString());
        const bool isAuto = JsonRead::boolean(data.value("is_auto"_L1), false);
        autoPresence().syncFromRemoteSelfStatus(status, manual, isAuto);
        if (store(*userId, shownSelfStatus()))
            notify();
        return;
    }
    if (store(*userId, status))
        scheduleWsNotify();
}

void PresenceProvider::onUserUpdate(const QJsonObject &data)
{
    const std::optional<qint64> userId = presenceUserId(data, "id"_L1, "user_id"_L1);
    if (!userId)
        return;
    if (isSelf(*userId)) {
        if (store(*userId, shownSelfStatus()))
            notify();
        return;
    }
    const std::optional<QString> status = JsonRead::string(data.value("status"_L1));
    if (!status || status->isEmpty())
        return;
    // A profile delta's "offline" is how an invisible user looks to the server's profile copy.
    if (*status == kPresenceStoreOffline && m_statuses.value(*userId) == kPresenceStoreInvisible)
        return;
    if (store(*userId, *status))
        scheduleWsNotify();
}

void PresenceProvider::onReady(const QJsonObject &data)
{
    const std::optional<QString> manual = JsonRead::string(data.value("manual_status"_L1));
    if (manual && !manual->isEmpty())
        autoPresence().syncFromRemoteSelfStatus(*manual, *manual);
    autoPresence().syncOnReconnect();
    applyReadyData(data);
}
