#include "message_routes.h"

#include "access_rule.h"
#include "channel_fixture.h"
#include "dev_server.h"
#include "message_page.h"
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
constexpr int kMessageMaxAttachments = 10;
constexpr qint64 kMessageSendRight = 0x40;
constexpr qint64 kMessageManageRight = 0x80;
constexpr qint64 kMessageAttachRight = 0x100;
constexpr qint64 kMessageViewRight = 0x1;
constexpr qint64 kMessageAdministrator = 0x80000000LL;
// What a member without roles holds: view, send, attach, voice, video, screen and invites.
constexpr qint64 kMessageDefaultRights = 0x11F41;
// Posting in an announcement channel without a value of its own: administrator, manage academy,
// channels or messages, or the announcer bit.
constexpr qint64 kMessageAnnouncementPosting = 0x80000000LL | 0x8 | 0x2 | 0x80 | 0x8000000;

// Who may do what in a channel, read from the sample academies, channels and members. A channel
// with its own permission value ("my_permissions") holds it for everyone but the owner, since the
// sample keeps one value per channel.
struct MessageRights {
    struct ChannelInfo {
        qint64 academyId = 0;
        bool announcement = false;
        std::optional<qint64> own;
        qint64 slowmodeSeconds = 0;
    };
    QHash<qint64, ChannelInfo> channels;
    QHash<qint64, qint64> owners;
    QHash<std::pair<qint64, qint64>, qint64> memberBits; // (academy, user) -> the union of the roles

    void load(const SampleStore &store)
    {
        const QJsonObject byAcademy = store.object(QStringLiteral("channels"));
        for (auto it = byAcademy.begin(); it != byAcademy.end(); ++it) {
            for (const QJsonValue &g : it.value().toArray()) {
                for (const QJsonValue &c : g.toObject().value(QStringLiteral("channels")).toArray()) {
                    const QJsonObject channel = c.toObject();
                    ChannelInfo info{it.key().toLongLong(), channel.value(QStringLiteral("type")).toString() == QLatin1String("announcement"), {}};
                    if (channel.value(QStringLiteral("my_permissions")).isDouble())
                        info.own = channel.value(QStringLiteral("my_permissions")).toInteger();
                    info.slowmodeSeconds = channel.value(QStringLiteral("slowmode_seconds")).toInteger();
                    channels.insert(channel.value(QStringLiteral("id")).toInteger(), info);
                }
            }
        }
        for (const QJsonValue &entry : store.array(QStringLiteral("academies"))) {
            const QJsonObject academy = entry.toObject().value(QStringLiteral("academy")).toObject();
            owners.insert(academy.value(QStringLiteral("id")).toInteger(), academy.value(QStringLiteral("owner_id")).toInteger());
        }
        const QJsonObject members = store.object(QStringLiteral("members"));
        for (auto it = members.begin(); it != members.end(); ++it) {
            for (const QJsonValue &m : it.value().toArray()) {
                const QJsonObject member = m.toObject();
                const QJsonArray roles = member.value(QStringLiteral("roles")).toArray();
                qint64 bits = roles.isEmpty() ? kMessageDefaultRights : 0;
                for (const QJsonValue &role : roles)
                    bits |= role.toObject().value(QStringLiteral("permissions")).toInteger();
                memberBits.insert({it.key().toLongLong(), member.value(QStringLiteral("user_id")).toInteger()}, bits);
            }
        }
    }

    bool knows(qint64 channelId) const { return channels.contains(channelId); }

    // Whether the user holds `right` in the channel.
    bool may(qint64 channelId, qint64 userId, qint64 right) const
    {
        const ChannelInfo info = channels.value(channelId);
        if (userId > 0 && owners.value(info.academyId) == userId)
            return true;
        const auto member = memberBits.constFind({info.academyId, userId});
        if (member == memberBits.cend())
            return false; // not in the academy
        const qint64 held = info.own.value_or(*member);
        if (held & kMessageAdministrator)
            return true;
        if (!info.own && info.announcement && right == kMessageSendRight)
            return (held & kMessageAnnouncementPosting) != 0;
        return (held & right) != 0;
    }
};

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
    MessageRights rights;
    QHash<std::pair<qint64, qint64>, QDateTime> lastSend; // (channel, user) -> the last accepted send
    qint64 nextId = 1490000000000000001;

    QHash<qint64, QJsonArray> &all()
    {
        if (loaded)
            return byChannel;
        loaded = true;
        rights.load(store);
        byChannel.insert(ChannelFixture::kChannelId, fixtureMessages());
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

    // The long generated channel, written by the academy's members in their sample order.
    QJsonArray fixtureMessages() const
    {
        ChannelFixture::Spec spec;
        for (const QJsonValue &m : store.listFor(QStringLiteral("members"), ChannelFixture::kAcademyId)) {
            const QJsonObject user = m.toObject().value(QStringLiteral("user")).toObject();
            if (!user.isEmpty() && spec.authors.size() < 5)
                spec.authors.append(user);
        }
        spec.mediaOrigin = DevServer::kSampleMediaOrigin;
        return store.rebasedLikeData(ChannelFixture::messages(spec)).toArray();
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
            // Only a message of the same channel is quoted: another channel's may be one the
            // sender cannot read. The quote carries no quote of its own.
            const auto [replyChannel, row] = find(replyTo);
            if (replyChannel == channelId) {
                QJsonObject quoted = all()[replyChannel][row].toObject();
                quoted.remove(QStringLiteral("reply_to"));
                m.insert(QStringLiteral("reply_to"), quoted);
            }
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

// Why a send is refused, checked in this order; none when it may go.
// Seconds the caller still has to wait in a slow-mode channel; managers and the owner never wait.
std::optional<qint64> slowmodeWait(const MessageBook &book, qint64 channelId, qint64 caller)
{
    const qint64 interval = book.rights.channels.value(channelId).slowmodeSeconds;
    if (interval <= 0 || book.rights.may(channelId, caller, kMessageManageRight) || book.rights.may(channelId, caller, 0x2))
        return std::nullopt;
    const auto last = book.lastSend.constFind({channelId, caller});
    if (last == book.lastSend.cend())
        return std::nullopt;
    const qint64 elapsedMs = last.value().msecsTo(book.context.now());
    const qint64 leftMs = interval * 1000 - elapsedMs;
    if (leftMs <= 0)
        return std::nullopt;
    return (leftMs + 999) / 1000;
}

std::optional<QHttpServerResponse> refuseSend(MessageBook &book, qint64 channelId, qint64 caller, const QJsonObject &body)
{
    book.all();
    if (!book.rights.knows(channelId))
        return DevJson::error(MessageStatus::NotFound, QStringLiteral("Unknown channel"));
    const QJsonValue attachments = body.value(QStringLiteral("attachments"));
    if (!attachments.isUndefined() && !attachments.isNull() && !attachments.isArray())
        return DevJson::error(MessageStatus::BadRequest, QStringLiteral("Attachments must be a list"));
    const QJsonArray files = attachments.toArray();
    if (files.size() > kMessageMaxAttachments)
        return DevJson::error(MessageStatus::BadRequest, QStringLiteral("Attach up to 10 files"));
    for (const QJsonValue &file : files) {
        if (!file.isObject() || file.toObject().value(QStringLiteral("url")).toString().isEmpty())
            return DevJson::error(MessageStatus::BadRequest, QStringLiteral("Each attachment needs a url"));
    }
    if (!book.rights.may(channelId, caller, kMessageSendRight))
        return DevJson::error(MessageStatus::Forbidden, QStringLiteral("You cannot send messages in this channel"));
    if (!files.isEmpty() && !book.rights.may(channelId, caller, kMessageAttachRight))
        return DevJson::error(MessageStatus::Forbidden, QStringLiteral("You cannot attach files in this channel"));
    // The limit counts UTF-16 units of the trimmed text, as the client does.
    if (body.value(QStringLiteral("content")).toString().trimmed().size() > kMessageMaxContent)
        return DevJson::error(MessageStatus::BadRequest, QStringLiteral("Message cannot exceed 4000 characters"));
    if (const std::optional<qint64> wait = slowmodeWait(book, channelId, caller)) {
        QHttpServerResponse refused = DevJson::reply(
            QJsonObject{{QStringLiteral("error"), QStringLiteral("Slowmode is enabled")}, {QStringLiteral("retry_after"), *wait}},
            QHttpServerResponder::StatusCode::TooManyRequests);
        refused.setHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(*wait));
        return refused;
    }
    return std::nullopt;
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
        const qint64 channelId = r.idParam(QStringLiteral("id"));
        const qint64 caller = messageCallerOf(context, r);
        if (auto refused = refuseSend(*book, channelId, caller, body))
            return std::move(*refused);
        const QJsonObject m = book->post(channelId, caller, body);
        book->lastSend.insert({channelId, caller}, context.now());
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

    router.add(kMessageDelete, QStringLiteral("/api/v1/messages/{id}"), [book, &context, &socket](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const auto [channelId, row] = book->find(id);
        if (!channelId)
            return missingMessage();
        // The author, or whoever manages messages in the channel.
        const qint64 caller = messageCallerOf(context, r);
        if (book->all()[channelId][row].toObject().value(QStringLiteral("user_id")).toInteger() != caller
            && !book->rights.may(channelId, caller, kMessageManageRight))
            return DevJson::error(MessageStatus::Forbidden, QStringLiteral("You cannot delete this message"));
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
            const qint64 messageId = r.idParam(QStringLiteral("id"));
            const qint64 caller = messageCallerOf(context, r);
            // Only someone who may read the channel reacts in it (no reaction bit of its own).
            const qint64 channelId = book->find(messageId).first;
            if (channelId && book->rights.knows(channelId) && !book->rights.may(channelId, caller, kMessageViewRight))
                return DevJson::error(MessageStatus::Forbidden, QStringLiteral("You cannot react in this channel"));
            QJsonObject created;
            const auto m = book->react(messageId, caller, emoji, add, &created);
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
    // Holds the answer of the next send, edit or delete (of one channel or message when given)
    // until "/__test__/release"; the change itself happens at once. A held delete also holds the
    // removal of a reaction, which is a DELETE under the message too.
    router.add(kMessagePost, QStringLiteral("/__test__/community/hold"), [&context](const DevRequest &r) {
        const QJsonObject body = messageBodyOf(r);
        const QString what = body.value(QStringLiteral("what")).toString();
        const qint64 channelId = body.value(QStringLiteral("channel_id")).toInteger();
        const qint64 messageId = body.value(QStringLiteral("message_id")).toInteger();
        FaultPlan::Fault hold;
        hold.kind = FaultPlan::Kind::Hold;
        hold.count = body.value(QStringLiteral("count")).toInt(1);
        if (what == QLatin1String("send")) {
            hold.method = QStringLiteral("POST");
            hold.pathPrefix = channelId > 0 ? QStringLiteral("/api/v1/channels/%1/messages").arg(channelId) : QStringLiteral("/api/v1/channels/");
        } else if (what == QLatin1String("edit") || what == QLatin1String("delete")) {
            hold.method = what == QLatin1String("edit") ? QStringLiteral("PATCH") : QStringLiteral("DELETE");
            hold.pathPrefix = QStringLiteral("/api/v1/messages/") + (messageId > 0 ? QString::number(messageId) : QString());
        } else {
            return DevJson::error(MessageStatus::BadRequest, QStringLiteral("what: send, edit or delete"));
        }
        if (hold.count < 1 || hold.count > 100)
            return DevJson::error(MessageStatus::BadRequest, QStringLiteral("count must be 1 to 100"));
        context.faults->arm(hold);
        return DevJson::reply(QJsonObject{{QStringLiteral("holding"), what}, {QStringLiteral("path"), hold.pathPrefix}});
    });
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
