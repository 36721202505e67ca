#include "message_routes.h"

#include "message_page.h"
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
using MessageStatus = QHttpServerResponder::StatusCode;
constexpr auto kMessagePost = QHttpServerRequest::Method::Post;
constexpr auto kMessagePatch = QHttpServerRequest::Method::Patch;
constexpr auto kMessageDelete = QHttpServerRequest::Method::Delete;
constexpr int kMessageMaxContent = 4000;

QString messageIso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// Each channel's messages newest first, and the user records seen in them.
struct MessageBook {
    const SampleStore &store;
    DevContext &context;
    bool loaded = false;
    QHash<qint64, QJsonArray> byChannel;
    QHash<qint64, QJsonObject> users;
    qint64 nextId = 1490000000000000001;

    QHash<qint64, QJsonArray> &all()
    {
        if (loaded)
            return byChannel;
        loaded = true;
        const QJsonObject messages = store.object(QStringLiteral("messages"));
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            const QJsonArray list = it.value().toArray();
            byChannel.insert(it.key().toLongLong(), list);
            for (const QJsonValue &m : list) {
                const QJsonObject user = m.toObject().value(QStringLiteral("user")).toObject();
                if (!user.isEmpty())
                    users.insert(user.value(QStringLiteral("id")).toInteger(), user);
            }
        }
        return byChannel;
    }

    QJsonObject userRecord(qint64 userId)
    {
        all();
        if (userId == context.profile.id())
            return context.profile.user();
        return users.value(userId, QJsonObject{{QStringLiteral("id"), userId}, {QStringLiteral("username"), QStringLiteral("user%1").arg(userId)}});
    }

    // Channel and row of a message; channel 0 when unknown.
    std::pair<qint64, qsizetype> find(qint64 messageId)
    {
        for (auto it = all().cbegin(); it != all().cend(); ++it) {
            for (qsizetype i = 0; i < it.value().size(); ++i) {
                if (it.value()[i].toObject().value(QStringLiteral("id")).toInteger() == messageId)
                    return {it.key(), i};
            }
        }
        return {0, -1};
    }

    QJsonObject post(qint64 channelId, qint64 userId, const QJsonObject &body)
    {
        const QString now = messageIso(context.now());
        QJsonObject m{{QStringLiteral("id"), nextId++},
                      {QStringLiteral("channel_id"), channelId},
                      {QStringLiteral("user_id"), userId},
                      {QStringLiteral("user"), userRecord(userId)},
                      {QStringLiteral("content"), body.value(QStringLiteral("content")).toString().left(kMessageMaxContent)},
                      {QStringLiteral("reply_to_id"), QJsonValue::Null},
                      {QStringLiteral("attachments"), body.value(QStringLiteral("attachments")).toArray()},
                      {QStringLiteral("reactions"), QJsonArray()},
                      {QStringLiteral("is_edited"), false},
                      {QStringLiteral("created_at"), now},
                      {QStringLiteral("updated_at"), now}};
        const qint64 replyTo = body.value(QStringLiteral("reply_to_id")).toInteger();
        if (replyTo > 0) {
            m.insert(QStringLiteral("reply_to_id"), replyTo);
            const auto [replyChannel, row] = find(replyTo);
            if (replyChannel)
                m.insert(QStringLiteral("reply_to"), all()[replyChannel][row].toObject());
        }
        all()[channelId].prepend(m);
        return m;
    }

    // Adds or removes one user's reaction; the message after the change, or none when unknown.
    std::optional<QJsonObject> react(qint64 messageId, qint64 userId, const QString &emoji, bool add, QJsonObject *reaction)
    {
        const auto [channelId, row] = find(messageId);
        if (!channelId)
            return std::nullopt;
        QJsonObject m = all()[channelId][row].toObject();
        QJsonArray reactions = m.value(QStringLiteral("reactions")).toArray();
        for (qsizetype i = reactions.size() - 1; i >= 0; --i) {
            const QJsonObject r = reactions[i].toObject();
            if (r.value(QStringLiteral("user_id")).toInteger() == userId && r.value(QStringLiteral("emoji")).toString() == emoji)
                reactions.removeAt(i);
        }
        if (add) {
            const QJsonObject r{{QStringLiteral("id"), nextId++}, {QStringLiteral("user_id"), userId},
                                {QStringLiteral("user"), userRecord(userId)}, {QStringLiteral("emoji"), emoji}};
            reactions.append(r);
            if (reaction)
                *reaction = r;
        }
        m.insert(QStringLiteral("reactions"), reactions);
        m.insert(QStringLiteral("updated_at"), messageIso(context.now()));
        all()[channelId][row] = m;
        return m;
    }
};

QJsonObject messageBodyOf(const DevRequest &r)
{
    return DevJson::objectBody(r.http.body()).value_or(QJsonObject());
}

// The user the request's token belongs to; 0 without one.
qint64 messageCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}


QHttpServerResponse missingMessage()
{
    return DevJson::error(MessageStatus::NotFound, QStringLiteral("Unknown message"));
}
} // namespace

void MessageRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode)
{
    auto book = std::make_shared<MessageBook>(MessageBook{store, context});

    router.get(QStringLiteral("/api/v1/channels/{id}/messages"), [book](const DevRequest &r) {
        return DevJson::reply(devMessagePage(book->all().value(r.idParam(QStringLiteral("id"))), r.query));
    });

    router.add(kMessagePost, QStringLiteral("/api/v1/channels/{id}/messages"), [book, &context, &socket](const DevRequest &r) {
        const QJsonObject body = messageBodyOf(r);
        if (body.value(QStringLiteral("attachments")).toArray().size() > 10)
            return DevJson::error(MessageStatus::BadRequest, QStringLiteral("Attach up to 10 files"));
        const QJsonObject m = book->post(r.idParam(QStringLiteral("id")), messageCallerOf(context, r), body);
        socket.deliver(QStringLiteral("MESSAGE_CREATE"), m);
        return DevJson::reply(m, MessageStatus::Created);
    });

    router.add(kMessagePatch, QStringLiteral("/api/v1/messages/{id}"), [book, &context, &socket](const DevRequest &r) {
        const auto [channelId, row] = book->find(r.idParam(QStringLiteral("id")));
        if (!channelId)
            return missingMessage();
        QJsonObject m = book->all()[channelId][row].toObject();
        if (m.value(QStringLiteral("user_id")).toInteger() != messageCallerOf(context, r))
            return DevJson::error(MessageStatus::Forbidden, QStringLiteral("Only the author can edit a message"));
        m.insert(QStringLiteral("content"), messageBodyOf(r).value(QStringLiteral("content")).toString().left(kMessageMaxContent));
        m.insert(QStringLiteral("is_edited"), true);
        m.insert(QStringLiteral("updated_at"), messageIso(context.now()));
        book->all()[channelId][row] = m;
        socket.deliver(QStringLiteral("MESSAGE_UPDATE"), m);
        return DevJson::reply(m);
    });

    router.add(kMessageDelete, QStringLiteral("/api/v1/messages/{id}"), [book, &socket](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const auto [channelId, row] = book->find(id);
        if (!channelId)
            return missingMessage();
        book->all()[channelId].removeAt(row);
        socket.deliver(QStringLiteral("MESSAGE_DELETE"), {{QStringLiteral("message_id"), id}, {QStringLiteral("channel_id"), channelId}});
        return QHttpServerResponse(MessageStatus::NoContent);
    });

    auto reaction = [book, &context, &socket](bool add) {
        return [book, &context, &socket, add](const DevRequest &r) {
            QString emoji = messageBodyOf(r).value(QStringLiteral("emoji")).toString();
            if (!add && r.query.hasQueryItem(QStringLiteral("emoji")))
                emoji = r.query.queryItemValue(QStringLiteral("emoji"), QUrl::FullyDecoded);
            if (emoji.trimmed().isEmpty())
                return DevJson::error(MessageStatus::BadRequest, QStringLiteral("An emoji is needed"));
            QJsonObject created;
            const auto m = book->react(r.idParam(QStringLiteral("id")), messageCallerOf(context, r), emoji, add, &created);
            if (!m)
                return missingMessage();
            socket.deliver(QStringLiteral("MESSAGE_UPDATE"), *m);
            return add ? DevJson::reply(created) : QHttpServerResponse(MessageStatus::NoContent);
        };
    };
    router.add(kMessagePost, QStringLiteral("/api/v1/messages/{id}/reactions"), reaction(true));
    router.add(kMessageDelete, QStringLiteral("/api/v1/messages/{id}/reactions"), reaction(false));

    if (!testMode)
        return;
    router.add(kMessagePost, QStringLiteral("/__test__/community/as-user"), [book, &socket](const DevRequest &r) {
        const QJsonObject body = messageBodyOf(r);
        const QJsonObject m = book->post(body.value(QStringLiteral("channel_id")).toInteger(),
                                         body.value(QStringLiteral("user_id")).toInteger(1200000000000000002), body);
        socket.deliver(QStringLiteral("MESSAGE_CREATE"), m);
        return DevJson::reply(m);
    });
    router.add(kMessagePost, QStringLiteral("/__test__/community/typing"), [&socket](const DevRequest &r) {
        const QJsonObject body = messageBodyOf(r);
        socket.deliver(QStringLiteral("TYPING_START"),
                       {{QStringLiteral("channel_id"), body.value(QStringLiteral("channel_id")).toInteger()},
                        {QStringLiteral("user_id"), body.value(QStringLiteral("user_id")).toInteger(1200000000000000002)}});
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), true}});
    });
    router.add(kMessagePost, QStringLiteral("/__test__/community/react"), [book, &socket](const DevRequest &r) {
        const QJsonObject body = messageBodyOf(r);
        const auto m = book->react(body.value(QStringLiteral("message_id")).toInteger(),
                                   body.value(QStringLiteral("user_id")).toInteger(1200000000000000002),
                                   body.value(QStringLiteral("emoji")).toString(), true, nullptr);
        if (!m)
            return missingMessage();
        socket.deliver(QStringLiteral("MESSAGE_UPDATE"), *m);
        return DevJson::reply(*m);
    });
}
