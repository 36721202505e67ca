#include "notification_routes.h"

#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "socket_server.h"

#include <QJsonArray>
#include <memory>

namespace {
using Status = QHttpServerResponder::StatusCode;

constexpr int kMaxNotices = 100;
constexpr int kMaxTextLength = 2000;

// What the server keeps of the inbox: newest first.
struct NoticeInbox {
    QJsonArray notices;
    QDateTime clearedBeforeAt;
    QDateTime lastReadAt;
    qint64 nextId = 1;
    QJsonObject deviceSettings;
    QJsonObject pushToken;
};

QString isoText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject noticeFrom(const QJsonObject &given, NoticeInbox &inbox, const QDateTime &now)
{
    QJsonObject notice;
    notice.insert(QStringLiteral("id"), QStringLiteral("dev_notice_%1").arg(inbox.nextId++));
    notice.insert(QStringLiteral("title"), given.value(QStringLiteral("title")).toString(QStringLiteral("Korvel")));
    notice.insert(QStringLiteral("body"), given.value(QStringLiteral("body")).toString());
    notice.insert(QStringLiteral("urgency"), given.value(QStringLiteral("urgency")).toString(QStringLiteral("normal")));
    notice.insert(QStringLiteral("category"), given.value(QStringLiteral("category")).toString(QStringLiteral("announcement")));
    notice.insert(QStringLiteral("created_at"), isoText(now));
    notice.insert(QStringLiteral("is_read"), false);
    for (const char *key : {"action_url", "action_label", "image_url"}) {
        const QString name = QString::fromLatin1(key);
        if (given.value(name).isString() && !given.value(name).toString().isEmpty())
            notice.insert(name, given.value(name).toString());
    }
    return notice;
}

std::optional<QString> refusedNotice(const QJsonObject &given)
{
    for (const char *key : {"title", "body", "urgency", "category", "action_url", "action_label", "image_url"}) {
        const QJsonValue value = given.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isString())
            return QStringLiteral("%1 must be a string").arg(QLatin1String(key));
        if (value.toString().size() > kMaxTextLength)
            return QStringLiteral("%1 is too long").arg(QLatin1String(key));
    }
    if (given.value(QStringLiteral("title")).toString().trimmed().isEmpty()
        && given.value(QStringLiteral("body")).toString().trimmed().isEmpty())
        return QStringLiteral("title or body is required");
    return std::nullopt;
}
} // namespace

void NotificationRoutes::install(DevRouter &router, DevContext &context, SocketServer &socket, bool testMode)
{
    const auto inbox = std::make_shared<NoticeInbox>();
    inbox->notices.append(noticeFrom(QJsonObject{{QStringLiteral("title"), QStringLiteral("Welcome to the devserver")},
                                                 {QStringLiteral("body"), QStringLiteral("Notices pushed in test mode appear here.")}},
                                     *inbox, context.now().addSecs(-3600)));
    const auto post = QHttpServerRequest::Method::Post;

    router.get(QStringLiteral("/api/v1/notifications"), [inbox](const DevRequest &r) {
        bool ok = false;
        int limit = r.query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
        if (!ok || limit < 1 || limit > kMaxNotices)
            limit = kMaxNotices;
        QJsonObject answer{{QStringLiteral("notifications"), QJsonArray()}};
        QJsonArray page;
        for (const QJsonValue &notice : std::as_const(inbox->notices)) {
            if (page.size() >= limit)
                break;
            page.append(notice);
        }
        answer.insert(QStringLiteral("notifications"), page);
        if (inbox->clearedBeforeAt.isValid())
            answer.insert(QStringLiteral("cleared_before_at"), isoText(inbox->clearedBeforeAt));
        if (inbox->lastReadAt.isValid())
            answer.insert(QStringLiteral("last_read_at"), isoText(inbox->lastReadAt));
        return DevJson::reply(answer);
    });
    router.add(post, QStringLiteral("/api/v1/notifications/read"), [inbox, &context, &socket](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body().isEmpty() ? QByteArray("{}") : r.http.body());
        if (!body)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
        const QJsonValue id = body->value(QStringLiteral("id"));
        if (!id.isUndefined() && !id.isString())
            return DevJson::error(Status::BadRequest, QStringLiteral("id must be a string"));
        QJsonArray updated;
        for (const QJsonValue &value : std::as_const(inbox->notices)) {
            QJsonObject notice = value.toObject();
            if (id.isUndefined() || notice.value(QStringLiteral("id")).toString() == id.toString())
                notice.insert(QStringLiteral("is_read"), true);
            updated.append(notice);
        }
        inbox->notices = updated;
        if (id.isUndefined()) {
            inbox->lastReadAt = context.now();
            socket.deliver(QStringLiteral("SYSTEM_NOTIFICATION_READ"), QJsonObject{{QStringLiteral("read_at"), isoText(inbox->lastReadAt)}});
        } else {
            socket.deliver(QStringLiteral("SYSTEM_NOTIFICATION_READ"), QJsonObject{{QStringLiteral("id"), id.toString()}});
        }
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
    router.add(QHttpServerRequest::Method::Delete, QStringLiteral("/api/v1/notifications"), [inbox, &context, &socket](const DevRequest &) {
        inbox->notices = QJsonArray();
        inbox->clearedBeforeAt = context.now();
        socket.deliver(QStringLiteral("SYSTEM_NOTIFICATION_READ"),
                       QJsonObject{{QStringLiteral("cleared"), true}, {QStringLiteral("cleared_before_at"), isoText(inbox->clearedBeforeAt)}});
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
    router.add(post, QStringLiteral("/api/v1/users/@me/device-settings"), [inbox](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
        const QString mode = body->value(QStringLiteral("delivery_mode")).toString();
        const QStringList modes{QStringLiteral("auto"), QStringLiteral("fcm"), QStringLiteral("backgroundService"), QStringLiteral("none")};
        if (body->value(QStringLiteral("device_id")).toString().isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("device_id is required"));
        if (!modes.contains(mode))
            return DevJson::error(Status::BadRequest, QStringLiteral("delivery_mode is not known"));
        if (body->value(QStringLiteral("platform")).toString() != QLatin1String("windows"))
            return DevJson::error(Status::BadRequest, QStringLiteral("platform is not known"));
        if (!body->value(QStringLiteral("enable_all")).isBool())
            return DevJson::error(Status::BadRequest, QStringLiteral("enable_all must be a boolean"));
        inbox->deviceSettings = *body;
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });
    router.add(post, QStringLiteral("/api/v1/users/@me/push-token"), [inbox](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body || body->value(QStringLiteral("token")).toString().isEmpty()
            || body->value(QStringLiteral("device_id")).toString().isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("token and device_id are required"));
        inbox->pushToken = *body;
        return DevJson::reply(QJsonObject{{QStringLiteral("ok"), true}});
    });

    if (!testMode)
        return;
    // A notice from the platform: kept in the inbox and pushed to every connection of the user.
    router.add(post, QStringLiteral("/__test__/notifications/push"), [inbox, &context, &socket](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
        if (const auto refused = refusedNotice(*body))
            return DevJson::error(Status::BadRequest, *refused);
        const QJsonObject notice = noticeFrom(*body, *inbox, context.now());
        inbox->notices.prepend(notice);
        while (inbox->notices.size() > kMaxNotices)
            inbox->notices.removeLast();
        const int reached = socket.deliver(QStringLiteral("SYSTEM_NOTIFICATION"), notice);
        return DevJson::reply(QJsonObject{{QStringLiteral("notice"), notice}, {QStringLiteral("delivered"), reached}});
    });
    // What the device last registered, for tests.
    router.get(QStringLiteral("/__test__/notifications/device"), [inbox](const DevRequest &) {
        return DevJson::reply(QJsonObject{{QStringLiteral("device_settings"), inbox->deviceSettings},
                                          {QStringLiteral("push_token"), inbox->pushToken}});
    });
}
