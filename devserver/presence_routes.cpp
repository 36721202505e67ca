#include "presence_routes.h"

#include "dev_json.h"
#include "dev_router.h"
#include "socket_server.h"

#include <QHttpServerRequest>

namespace {
constexpr qint64 kPresenceSecondUser = 1200000000000000002;

QJsonObject presenceBodyOf(const DevRequest &r)
{
    return DevJson::objectBody(r.http.body()).value_or(QJsonObject());
}
} // namespace

void PresenceRoutes::install(DevRouter &router, SocketServer &socket, bool testMode)
{
    if (!testMode)
        return;
    constexpr auto post = QHttpServerRequest::Method::Post;
    router.add(post, QStringLiteral("/__test__/community/presence"), [&socket](const DevRequest &r) {
        const QJsonObject body = presenceBodyOf(r);
        const qint64 userId = body.value(QStringLiteral("user_id")).toInteger(kPresenceSecondUser);
        const QString status = body.value(QStringLiteral("status")).toString();
        if (userId <= 0 || status.isEmpty())
            return DevJson::error(QHttpServerResponder::StatusCode::BadRequest, QStringLiteral("A status is needed"));
        socket.setPresence(userId, status);
        QJsonObject data{{QStringLiteral("user_id"), userId}, {QStringLiteral("status"), status}};
        if (body.contains(QStringLiteral("manual_status")))
            data.insert(QStringLiteral("manual_status"), body.value(QStringLiteral("manual_status")));
        const int reached = socket.deliver(QStringLiteral("PRESENCE_UPDATE"), data);
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), reached}});
    });
    router.add(post, QStringLiteral("/__test__/community/user-update"), [&socket](const DevRequest &r) {
        QJsonObject data = presenceBodyOf(r);
        if (!data.contains(QStringLiteral("id")))
            data.insert(QStringLiteral("id"), kPresenceSecondUser);
        const int reached = socket.deliver(QStringLiteral("USER_UPDATE"), data);
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), reached}});
    });
}
