#include "test_control_routes.h"

#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "release_feed.h"
#include "request_log.h"
#include "socket_server.h"

namespace {
using Status = QHttpServerResponder::StatusCode;
using Kind = TokenRegistry::Kind;

QHttpServerResponse armFault(FaultPlan &faults, const QJsonObject &body)
{
    const auto kind = FaultPlan::kindFromName(body.value(QStringLiteral("kind")).toString());
    if (!kind)
        return DevJson::error(Status::BadRequest, QStringLiteral("unknown fault kind"));
    FaultPlan::Fault fault;
    fault.kind = *kind;
    fault.count = body.value(QStringLiteral("count")).toInt(1);
    fault.pathPrefix = body.value(QStringLiteral("path")).toString();
    fault.method = body.value(QStringLiteral("method")).toString().toUpper();
    fault.status = body.value(QStringLiteral("status")).toInt(503);
    fault.delayMs = body.value(QStringLiteral("delay_ms")).toInt(0);
    if (body.contains(QStringLiteral("retry_after")))
        fault.retryAfter = body.value(QStringLiteral("retry_after")).toInt();
    fault.error = body.value(QStringLiteral("error")).toString(QStringLiteral("access_denied"));
    if (fault.count < 1 || fault.status < 100 || fault.status > 599 || fault.delayMs < 0 || fault.delayMs > 600000)
        return DevJson::error(Status::BadRequest, QStringLiteral("count, status or delay_ms out of range"));
    faults.arm(fault);
    return DevJson::reply(QJsonObject{{QStringLiteral("armed"), body.value(QStringLiteral("kind"))}});
}

QHttpServerResponse expire(DevContext &context, const QString &which)
{
    const QDateTime now = context.now();
    if (which == QLatin1String("access"))
        context.tokens.expireAll({Kind::BackendAccess, Kind::DemraAccess}, now);
    else if (which == QLatin1String("refresh"))
        context.tokens.expireAll({Kind::DemraRefresh}, now);
    else if (which == QLatin1String("session"))
        context.tokens.expireSessions(now);
    else if (which == QLatin1String("tickets"))
        context.tokens.expireAll({Kind::SocketTicket}, now);
    else if (which == QLatin1String("all")) {
        context.tokens.expireAll({Kind::BackendAccess, Kind::DemraAccess, Kind::DemraRefresh, Kind::SocketTicket,
                                  Kind::DemraCode, Kind::GoogleCode},
                                 now);
        context.tokens.expireSessions(now);
    } else
        return DevJson::error(Status::BadRequest, QStringLiteral("which: access, refresh, session, tickets or all"));
    return DevJson::reply(QJsonObject{{QStringLiteral("expired"), which}});
}
} // namespace

void TestControlRoutes::install(DevRouter &router, DevContext &context, RequestLog &log, SocketServer &socket, ReleaseFeed &feed)
{
    const auto post = QHttpServerRequest::Method::Post;
    // Every control call takes a JSON object body (or none).
    const auto withBody = [](auto handler) {
        return [handler](const DevRequest &r) {
            const QByteArray raw = r.http.body();
            const auto body = raw.trimmed().isEmpty() ? std::optional<QJsonObject>(QJsonObject()) : DevJson::objectBody(raw);
            if (!body)
                return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
            return handler(*body);
        };
    };
    FaultPlan &faults = *context.faults;

    router.add(post, QStringLiteral("/__test__/fault"), withBody([&faults](const QJsonObject &b) { return armFault(faults, b); }));
    router.add(post, QStringLiteral("/__test__/release"), withBody([&faults](const QJsonObject &) {
                   return DevJson::reply(QJsonObject{{QStringLiteral("released"), faults.releaseHeld()}});
               }));
    router.add(post, QStringLiteral("/__test__/reset"), withBody([&faults, &log](const QJsonObject &) {
                   faults.clear();
                   log.clear();
                   return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
               }));
    router.get(QStringLiteral("/__test__/requests"), [&log](const DevRequest &) { return DevJson::reply(log.toJson()); });
    router.add(post, QStringLiteral("/__test__/tokens/expire"), withBody([&context](const QJsonObject &b) {
                   return expire(context, b.value(QStringLiteral("which")).toString());
               }));

    router.add(post, QStringLiteral("/__test__/socket/event"), withBody([&socket](const QJsonObject &b) {
                   const QString type = b.value(QStringLiteral("t")).toString();
                   if (type.isEmpty())
                       return DevJson::error(Status::BadRequest, QStringLiteral("t is required"));
                   const int reached = socket.deliver(type, b.value(QStringLiteral("d")).toObject(),
                                                      b.value(QStringLiteral("channel_id")).toInteger(),
                                                      b.value(QStringLiteral("academy_id")).toInteger());
                   return DevJson::reply(QJsonObject{{QStringLiteral("delivered"), reached}});
               }));
    router.add(post, QStringLiteral("/__test__/socket/raw"), withBody([&socket](const QJsonObject &b) {
                   return DevJson::reply(QJsonObject{{QStringLiteral("sent"), socket.sendRaw(b.value(QStringLiteral("text")).toString())}});
               }));
    router.add(post, QStringLiteral("/__test__/socket/drop"), withBody([&socket](const QJsonObject &b) {
                   std::optional<int> code;
                   if (b.contains(QStringLiteral("close_code")))
                       code = b.value(QStringLiteral("close_code")).toInt(1000);
                   return DevJson::reply(QJsonObject{{QStringLiteral("dropped"), socket.dropAll(code)}});
               }));
    // Lost events: a stalled connection stays open but writes nothing more (no heartbeat
    // acknowledgements either) until the client gives up on it; a skip loses the next
    // `count` events of every open connection while they are still numbered.
    router.add(post, QStringLiteral("/__test__/socket/stall"), withBody([&socket](const QJsonObject &) {
                   return DevJson::reply(QJsonObject{{QStringLiteral("stalled"), socket.stallAll()}});
               }));
    router.add(post, QStringLiteral("/__test__/socket/skip"), withBody([&socket](const QJsonObject &b) {
                   const int count = b.value(QStringLiteral("count")).toInt(0);
                   if (count < 1 || count > 100000)
                       return DevJson::error(Status::BadRequest, QStringLiteral("count must be 1 to 100000"));
                   return DevJson::reply(QJsonObject{{QStringLiteral("skipping"), socket.skipNext(count)}});
               }));
    router.get(QStringLiteral("/__test__/socket/sessions"), [&socket](const DevRequest &) { return DevJson::reply(socket.describe()); });

    router.add(post, QStringLiteral("/__test__/app-version"), withBody([&feed](const QJsonObject &b) {
                   feed.override(b);
                   return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
               }));
}
