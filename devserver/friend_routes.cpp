#include "friend_routes.h"

#include "access_rule.h"
#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "sample_store.h"
#include "socket_server.h"
#include "token_registry.h"

#include <QHttpServerRequest>
#include <memory>

namespace {
using FriendStatus = QHttpServerResponder::StatusCode;
constexpr auto kFriendPost = QHttpServerRequest::Method::Post;
constexpr qint64 kFriendSecondUser = 1200000000000000002;

// Every friendship of the sample data and the user records the server can name by username.
struct FriendBook {
    DevContext &context;
    const SampleStore &store;
    bool loaded = false;
    QJsonArray friendships;
    QHash<qint64, QJsonObject> users;
    qint64 nextId = 2000000000000000100;

    // The sample data is read on first use: it is loaded after the routes are installed.
    FriendBook &ready()
    {
        if (loaded)
            return *this;
        loaded = true;
        friendships = store.array(QStringLiteral("friends"));
        for (const QJsonValue &f : friendships) {
            learn(f.toObject().value(QStringLiteral("user")));
            learn(f.toObject().value(QStringLiteral("friend")));
        }
        const QJsonObject members = store.object(QStringLiteral("members"));
        for (auto it = members.begin(); it != members.end(); ++it) {
            for (const QJsonValue &m : it.value().toArray())
                learn(m.toObject().value(QStringLiteral("user")));
        }
        return *this;
    }

    void learn(const QJsonValue &user)
    {
        const QJsonObject u = user.toObject();
        const qint64 id = u.value(QStringLiteral("id")).toInteger();
        if (id > 0 && !users.contains(id))
            users.insert(id, u);
    }

    QJsonObject userRecord(qint64 id) const
    {
        if (id == context.profile.id())
            return context.profile.user();
        return users.value(id, QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("username"), QStringLiteral("user%1").arg(id)}});
    }

    qint64 idOfUsername(const QString &username) const
    {
        if (context.profile.user().value(QStringLiteral("username")).toString().compare(username, Qt::CaseInsensitive) == 0)
            return context.profile.id();
        for (auto it = users.cbegin(); it != users.cend(); ++it) {
            if (it.value().value(QStringLiteral("username")).toString().compare(username, Qt::CaseInsensitive) == 0)
                return it.key();
        }
        return 0;
    }

    static qint64 side(const QJsonObject &f, const char *key) { return f.value(QLatin1StringView(key)).toInteger(); }

    int rowOf(qint64 friendshipId) const
    {
        for (int i = 0; i < friendships.size(); ++i) {
            if (side(friendships[i].toObject(), "id") == friendshipId)
                return i;
        }
        return -1;
    }

    int rowOfPair(qint64 a, qint64 b) const
    {
        for (int i = 0; i < friendships.size(); ++i) {
            const QJsonObject f = friendships[i].toObject();
            const qint64 u = side(f, "user_id");
            const qint64 v = side(f, "friend_id");
            if ((u == a && v == b) || (u == b && v == a))
                return i;
        }
        return -1;
    }

    QJsonArray of(qint64 userId) const
    {
        QJsonArray out;
        for (const QJsonValue &v : friendships) {
            const QJsonObject f = v.toObject();
            if (side(f, "user_id") == userId || side(f, "friend_id") == userId)
                out.append(f);
        }
        return out;
    }

    QJsonObject request(qint64 from, qint64 to)
    {
        const QString now = context.now().toUTC().toString(Qt::ISODateWithMs);
        const QJsonObject f{{QStringLiteral("id"), nextId++},
                            {QStringLiteral("user_id"), from},
                            {QStringLiteral("user"), userRecord(from)},
                            {QStringLiteral("friend_id"), to},
                            {QStringLiteral("friend"), userRecord(to)},
                            {QStringLiteral("status"), QStringLiteral("pending")},
                            {QStringLiteral("created_at"), now},
                            {QStringLiteral("updated_at"), now}};
        friendships.append(f);
        return f;
    }
};

qint64 friendCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}

QHttpServerResponse friendshipNotFound()
{
    return DevJson::error(FriendStatus::NotFound, QStringLiteral("Friend request not found"));
}

QHttpServerResponse friendGone(SocketServer &socket, FriendBook &book, int row)
{
    const qint64 id = FriendBook::side(book.friendships[row].toObject(), "id");
    book.friendships.removeAt(row);
    socket.deliver(QStringLiteral("FRIEND_REMOVE"), {{QStringLiteral("id"), id}});
    return DevJson::reply(QJsonObject{{QStringLiteral("id"), id}});
}
} // namespace

void FriendRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode)
{
    auto shared = std::make_shared<FriendBook>(FriendBook{context, store});

    router.get(QStringLiteral("/api/v1/friends"), [shared, &context](const DevRequest &r) {
        return DevJson::reply(shared->ready().of(friendCallerOf(context, r)));
    });

    router.add(kFriendPost, QStringLiteral("/api/v1/friends/request"), [shared, &context, &socket](const DevRequest &r) {
        FriendBook *book = &shared->ready();
        const QJsonObject body = DevJson::objectBody(r.http.body()).value_or(QJsonObject());
        const QString username = body.value(QStringLiteral("username")).toString().trimmed();
        const qint64 caller = friendCallerOf(context, r);
        const qint64 target = username.isEmpty() ? 0 : book->idOfUsername(username);
        if (target == 0)
            return DevJson::error(FriendStatus::NotFound, QStringLiteral("User not found"));
        if (target == caller)
            return DevJson::error(FriendStatus::BadRequest, QStringLiteral("You cannot add yourself"));
        if (const int row = book->rowOfPair(caller, target); row >= 0) {
            const QString status = book->friendships[row].toObject().value(QStringLiteral("status")).toString();
            if (status == QLatin1StringView("blocked"))
                return DevJson::error(FriendStatus::Forbidden, QStringLiteral("You cannot send a request to this user"));
            return DevJson::error(FriendStatus::Conflict, status == QLatin1StringView("accepted") ? QStringLiteral("Already friends")
                                                                                                 : QStringLiteral("Request already sent"));
        }
        const QJsonObject f = book->request(caller, target);
        socket.deliver(QStringLiteral("FRIEND_REQUEST"), f);
        return DevJson::reply(f, FriendStatus::Created);
    });

    router.add(kFriendPost, QStringLiteral("/api/v1/friends/accept/{id}"), [shared, &context, &socket](const DevRequest &r) {
        FriendBook *book = &shared->ready();
        const int row = book->rowOf(r.idParam(QStringLiteral("id")));
        if (row < 0)
            return friendshipNotFound();
        QJsonObject f = book->friendships[row].toObject();
        if (f.value(QStringLiteral("status")).toString() != QLatin1StringView("pending")
            || FriendBook::side(f, "friend_id") != friendCallerOf(context, r))
            return friendshipNotFound(); // only the addressee accepts a pending request
        f.insert(QStringLiteral("status"), QStringLiteral("accepted"));
        f.insert(QStringLiteral("updated_at"), context.now().toUTC().toString(Qt::ISODateWithMs));
        book->friendships[row] = f;
        socket.deliver(QStringLiteral("FRIEND_ACCEPT"), f);
        return DevJson::reply(f);
    });

    // Reject answers a request either way (declined or withdrawn); remove ends a friendship.
    auto end = [shared, &context, &socket](const QString &status) {
        return [shared, &context, &socket, status](const DevRequest &r) {
            FriendBook *book = &shared->ready();
            const int row = book->rowOf(r.idParam(QStringLiteral("id")));
            if (row < 0)
                return friendshipNotFound();
            const QJsonObject f = book->friendships[row].toObject();
            const qint64 caller = friendCallerOf(context, r);
            if (f.value(QStringLiteral("status")).toString() != status
                || (FriendBook::side(f, "user_id") != caller && FriendBook::side(f, "friend_id") != caller))
                return friendshipNotFound();
            return friendGone(socket, *book, row);
        };
    };
    router.add(kFriendPost, QStringLiteral("/api/v1/friends/reject/{id}"), end(QStringLiteral("pending")));
    router.add(kFriendPost, QStringLiteral("/api/v1/friends/remove/{id}"), end(QStringLiteral("accepted")));

    if (!testMode)
        return;
    // Another user (the second sample user unless "user_id" says) asks the signed-in user to be
    // friends; a relation the pair already has is ended first, as if it had been removed.
    router.add(kFriendPost, QStringLiteral("/__test__/community/friend-request"), [shared, &context, &socket](const DevRequest &r) {
        FriendBook *book = &shared->ready();
        const QJsonObject body = DevJson::objectBody(r.http.body()).value_or(QJsonObject());
        const qint64 from = body.value(QStringLiteral("user_id")).toInteger(kFriendSecondUser);
        const qint64 to = context.profile.id();
        if (from <= 0 || from == to)
            return DevJson::error(FriendStatus::BadRequest, QStringLiteral("Another user is needed"));
        if (const int row = book->rowOfPair(from, to); row >= 0)
            friendGone(socket, *book, row);
        const QJsonObject f = book->request(from, to);
        socket.deliver(QStringLiteral("FRIEND_REQUEST"), f);
        return DevJson::reply(f);
    });
}
