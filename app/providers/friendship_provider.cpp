#include "providers/friendship_provider.h"

#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/auth_provider.h"
#include "providers/friendship_rules.h"
#include "providers/presence_provider.h"
#include "services/api_client.h"
#include "services/moderation_service.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QPointer>

namespace {
FriendshipProvider *g_currentFriendshipProvider = nullptr;

using L = QLatin1StringView;

// The status a user record of the list carries, when it carries one.
void collectFriendStatus(const QJsonValue &record, QHash<qint64, QString> &statuses)
{
    if (!record.isObject())
        return;
    const QJsonObject user = record.toObject();
    const qint64 id = JsonRead::int64(user.value(L("id")), 0);
    const QString status = JsonRead::string(user.value(L("status")), QString());
    if (id > 0 && !status.isEmpty())
        statuses.insert(id, status);
}

std::optional<qint64> friendshipIdOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}
} // namespace

FriendshipProvider::FriendshipProvider(QObject *parent) : FriendshipProvider(Dependencies{}, parent) {}

FriendshipProvider::FriendshipProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_friendsModel(new FriendshipListModel(this)),
      m_incomingModel(new FriendshipListModel(this)), m_outgoingModel(new FriendshipListModel(this))
{
    g_currentFriendshipProvider = this;
    if (!m_deps.isBlocked)
        m_blockListConnection = connect(&ModerationService::instance(), &ModerationService::changed, this, &FriendshipProvider::notify);
}

FriendshipProvider::~FriendshipProvider()
{
    dispose();
}

FriendshipProvider *FriendshipProvider::current()
{
    return g_currentFriendshipProvider;
}

qint64 FriendshipProvider::signedInUserId() const
{
    if (m_deps.currentUserId)
        return m_deps.currentUserId();
    const AuthProvider *auth = AuthProvider::current();
    return auth && auth->currentUser() ? auth->currentUser()->id : 0;
}

bool FriendshipProvider::blocked(qint64 userId) const
{
    return m_deps.isBlocked ? m_deps.isBlocked(userId) : ModerationService::instance().isBlocked(userId);
}

void FriendshipProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    if (m_disposed)
        return;
    for (FriendshipListModel *model : {m_friendsModel, m_incomingModel, m_outgoingModel})
        model->setPresence(PresenceProvider::current());
    if (socket) {
        m_eventConnection = connect(socket, &WebSocketService::events, this, &FriendshipProvider::onWsEvent);
        m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &FriendshipProvider::onResync);
    }
    fetchFriendships();
}

void FriendshipProvider::forgetCaches()
{
    m_friendsCache.reset();
    m_pendingCache.reset();
}

void FriendshipProvider::notify()
{
    if (m_disposed)
        return;
    const qint64 me = signedInUserId();
    // The lists views show leave out people on the block list.
    QList<Friendship> shownFriends;
    for (const Friendship &f : friends()) {
        const qint64 other = me > 0 && f.friendId == me ? f.userId : f.friendId;
        if (!blocked(other))
            shownFriends.append(f);
    }
    QList<Friendship> incoming;
    QList<Friendship> outgoing;
    for (const Friendship &f : pendingRequests()) {
        if (me > 0 && f.friendId == me && !blocked(f.userId))
            incoming.append(f);
        else if (me > 0 && f.userId == me && !blocked(f.friendId))
            outgoing.append(f);
    }
    m_friendsModel->assign(shownFriends, me);
    m_incomingModel->assign(incoming, me);
    m_outgoingModel->assign(outgoing, me);
    emit changed();
}

void FriendshipProvider::clear()
{
    ++m_fetchSeq;
    m_friendships.clear();
    m_isLoading = false;
    m_hasLoaded = false;
    forgetCaches();
    notify();
}

void FriendshipProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    ++m_fetchSeq;
    if (g_currentFriendshipProvider == this)
        g_currentFriendshipProvider = nullptr;
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    QObject::disconnect(m_blockListConnection);
}

const QList<Friendship> &FriendshipProvider::friends() const
{
    if (!m_friendsCache)
        m_friendsCache = FriendshipRules::firstPerPair(m_friendships, QStringLiteral("accepted"));
    return *m_friendsCache;
}

const QList<Friendship> &FriendshipProvider::pendingRequests() const
{
    if (!m_pendingCache)
        m_pendingCache = FriendshipRules::firstPerPair(m_friendships, QStringLiteral("pending"));
    return *m_pendingCache;
}

QList<User> FriendshipProvider::getAcceptedFriendUsers(qint64 currentUserId, const std::function<bool(qint64)> &isBlocked) const
{
    return FriendshipRules::acceptedFriendUsers(friends(), currentUserId, isBlocked);
}

// ---- Loading.

QCoro::Task<void> FriendshipProvider::fetchFriendships(bool silent)
{
    if (m_disposed)
        co_return;
    QPointer<FriendshipProvider> self(this);
    const int seq = ++m_fetchSeq;
    m_fetching = true;
    m_changedDuringFetch = false;
    if (!silent || (!m_hasLoaded && m_friendships.isEmpty())) {
        m_isLoading = true;
        notify();
    }
    const QString path = QStringLiteral("/api/v1/friends");
    const ApiGetOptions get;
    const ApiResponse response = co_await ApiClient::get(path, get);
    if (!self || m_disposed || seq != m_fetchSeq)
        co_return;
    m_fetching = false;
    if (m_changedDuringFetch && response.isSuccess()) {
        // The answer may have been made before the live change: it would undo it, so ask again.
        fetchFriendships(true);
        co_return;
    }
    if (response.isSuccess()) {
        // Parsed aside and swapped in whole; an element that is not an object is skipped.
        QList<Friendship> parsed;
        QHash<qint64, QString> statuses;
        for (const QJsonValue &item : response.jsonList()) {
            if (!item.isObject()) {
                qDebug() << "[FriendshipProvider] Skipped a friends list element that is not an object";
                continue;
            }
            const QJsonObject o = item.toObject();
            parsed.append(Friendship::fromJson(o));
            collectFriendStatus(o.value(L("user")), statuses);
            collectFriendStatus(o.value(L("friend")), statuses);
        }
        m_friendships = std::move(parsed);
        if (PresenceProvider *presence = PresenceProvider::current(); presence && !statuses.isEmpty())
            presence->applyAuthoritativeStatuses(statuses);
        forgetCaches();
    } else {
        qDebug() << "[FriendshipProvider] Friends list failed with status" << response.statusCode();
    }
    m_hasLoaded = true;
    m_isLoading = false;
    notify();
}

// ---- Writes.

QCoro::Task<bool> FriendshipProvider::sendFriendRequest(QString username)
{
    if (m_disposed)
        co_return false;
    const QString path = QStringLiteral("/api/v1/friends/request");
    const std::optional<QJsonValue> body(QJsonObject{{QStringLiteral("username"), username}});
    const std::optional<QString> noToken;
    const ApiResponse response = co_await ApiClient::post(path, body, noToken);
    co_return response.isSuccess();
}

QCoro::Task<void> FriendshipProvider::acceptFriendRequest(qint64 friendshipId)
{
    return answerRequest(friendshipId, "accept", LocalChange::accept);
}

QCoro::Task<void> FriendshipProvider::rejectFriendRequest(qint64 friendshipId)
{
    return answerRequest(friendshipId, "reject", LocalChange::drop);
}

QCoro::Task<void> FriendshipProvider::removeFriend(qint64 friendshipId)
{
    return answerRequest(friendshipId, "remove", LocalChange::drop);
}

QCoro::Task<void> FriendshipProvider::answerRequest(qint64 friendshipId, const char *action, LocalChange change)
{
    if (m_disposed)
        co_return;
    QPointer<FriendshipProvider> self(this);
    const int seq = m_fetchSeq;
    const QString path = QStringLiteral("/api/v1/friends/%1/%2").arg(QLatin1StringView(action)).arg(friendshipId);
    const std::optional<QJsonValue> noBody;
    const std::optional<QString> noToken;
    const ApiResponse response = co_await ApiClient::post(path, noBody, noToken);
    // A list request started meanwhile reflects the server's state: leave it to that.
    if (!self || m_disposed || seq != m_fetchSeq || !response.isSuccess())
        co_return;
    if (change == LocalChange::accept) {
        for (Friendship &f : m_friendships) {
            if (f.id == friendshipId) {
                f.status = QStringLiteral("accepted");
                f.updatedAt = Timestamp::now();
                break;
            }
        }
    } else {
        m_friendships.removeIf([friendshipId](const Friendship &f) { return f.id == friendshipId; });
    }
    forgetCaches();
    notify();
}

void FriendshipProvider::accept(const QString &friendshipId)
{
    if (const auto id = friendshipIdOf(friendshipId))
        acceptFriendRequest(*id);
}

void FriendshipProvider::reject(const QString &friendshipId)
{
    if (const auto id = friendshipIdOf(friendshipId))
        rejectFriendRequest(*id);
}

void FriendshipProvider::remove(const QString &friendshipId)
{
    if (const auto id = friendshipIdOf(friendshipId))
        removeFriend(*id);
}

void FriendshipProvider::sendRequest(const QString &username)
{
    const QString name = username.trimmed();
    if (!name.isEmpty())
        sendFriendRequest(name);
}

// ---- Socket events.

void FriendshipProvider::onResync(const WsResync &)
{
    // Events may have been missed: the list loads again without a loading state.
    fetchFriendships(true);
}

void FriendshipProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    const QString &t = event.t;
    if (t == L("READY")) {
        const bool seamless = event.d && JsonRead::boolean(event.d->value(L("was_seamless_handoff")), false);
        if (!seamless || m_friendships.isEmpty())
            fetchFriendships(true);
        return;
    }
    if (!event.d)
        return;
    const QJsonObject &data = *event.d;
    if (t == L("FRIEND_REQUEST")) {
        const Friendship f = Friendship::fromJson(data);
        m_friendships.removeIf([&f](const Friendship &x) { return x.id == f.id; });
        m_friendships.append(f);
    } else if (t == L("FRIEND_ACCEPT")) {
        const Friendship f = Friendship::fromJson(data);
        bool replaced = false;
        for (Friendship &x : m_friendships) {
            if (x.id == f.id) {
                x = f;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            m_friendships.append(f);
    } else if (t == L("FRIEND_REMOVE")) {
        const qint64 id = JsonRead::int64(data.value(L("id")), 0);
        m_friendships.removeIf([id](const Friendship &x) { return x.id == id; });
    } else if (t == L("USER_UPDATE")) {
        handleUserUpdate(data);
        return;
    } else {
        return;
    }
    if (m_fetching)
        m_changedDuringFetch = true;
    forgetCaches();
    notify();
}

void FriendshipProvider::handleUserUpdate(const QJsonObject &data)
{
    const qint64 userId = JsonRead::int64(JsonRead::first(data, {L("id"), L("user_id")}), 0);
    if (userId <= 0)
        return;
    bool updated = false;
    for (Friendship &f : m_friendships) {
        if (f.userId == userId) {
            f.user = f.user ? f.user->mergeJson(data) : User::fromJson(data);
            updated = true;
        } else if (f.friendId == userId) {
            f.friendUser = f.friendUser ? f.friendUser->mergeJson(data) : User::fromJson(data);
            updated = true;
        }
    }
    if (updated) {
        forgetCaches();
        notify();
    }
}
