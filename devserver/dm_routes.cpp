#include "dm_routes.h"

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
using DmStatus = QHttpServerResponder::StatusCode;
constexpr auto kDmPost = QHttpServerRequest::Method::Post;
constexpr auto kDmPatch = QHttpServerRequest::Method::Patch;
constexpr auto kDmDelete = QHttpServerRequest::Method::Delete;
constexpr int kDmMaxContent = 4000;
constexpr int kDmMaxAttachments = 10;
constexpr qint64 kDmSecondUser = 1200000000000000002;
// Older sample messages of the first conversation, so its history takes more than one page.
constexpr int kDmSampleHistory = 59;
constexpr qint64 kDmCallRecordsPartner = 1200000000000000005;

QString dmIso(const QDateTime &t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// The signed-in user's conversations: each partner's record, unread count and messages newest first.
struct DmBook {
    const SampleStore &store;
    DevContext &context;
    bool loaded = false;
    QList<qint64> partners; // in the order first known
    QHash<qint64, QJsonObject> recipients;
    QHash<qint64, qint64> unread;
    QHash<qint64, QJsonArray> messages;
    qint64 nextId = 1491000000000000001;
    bool junkOnce = false; // the next list carries elements that are not conversations

    void load()
    {
        if (loaded)
            return;
        loaded = true;
        for (const QJsonValue &v : store.array(QStringLiteral("dms"))) {
            const QJsonObject c = v.toObject();
            const qint64 partner = c.value(QStringLiteral("recipient_id")).toInteger();
            if (partner <= 0)
                continue;
            partners.append(partner);
            recipients.insert(partner, c.value(QStringLiteral("recipient")).toObject());
            unread.insert(partner, c.value(QStringLiteral("unread_count")).toInteger());
            QJsonArray list;
            const QJsonObject last = c.value(QStringLiteral("last_message")).toObject();
            if (!last.isEmpty())
                list.append(last);
            messages.insert(partner, list);
        }
        seedHistory();
        seedCallRecords();
    }

    // Call records of each status, voice and video, placed by either side, a minute apart below
    // the last message of one conversation whose history no test counts.
    void seedCallRecords()
    {
        const qint64 partner = kDmCallRecordsPartner;
        if (!partners.contains(partner) || messages.value(partner).isEmpty())
            return;
        QJsonArray &list = messages[partner];
        const QJsonObject newest = list.first().toObject();
        const QDateTime at = QDateTime::fromString(newest.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
        const qint64 newestId = newest.value(QStringLiteral("id")).toInteger();
        struct CallRecord {
            const char *content;
            bool placedBySelf;
        };
        static constexpr CallRecord records[] = {
            {"[call:voice|ended|65]", false},  {"[call:video|ended|0]", true},   {"[call:voice|missed|0]", true},
            {"[call:video|missed|0]", false},  {"[call:voice|declined|0]", true}, {"[call:video|declined|0]", false},
        };
        int i = 0;
        for (const CallRecord &record : records) {
            ++i;
            const qint64 author = record.placedBySelf ? context.profile.id() : partner;
            const QString when = dmIso(at.addSecs(-60 * i));
            list.append(QJsonObject{{QStringLiteral("id"), newestId - 100 - i},
                                    {QStringLiteral("channel_id"), 0},
                                    {QStringLiteral("recipient_id"), author == partner ? context.profile.id() : partner},
                                    {QStringLiteral("user_id"), author},
                                    {QStringLiteral("user"), userRecord(author)},
                                    {QStringLiteral("content"), QString::fromLatin1(record.content)},
                                    {QStringLiteral("reply_to_id"), QJsonValue::Null},
                                    {QStringLiteral("attachments"), QJsonArray()},
                                    {QStringLiteral("reactions"), QJsonArray()},
                                    {QStringLiteral("is_edited"), false},
                                    {QStringLiteral("created_at"), when},
                                    {QStringLiteral("updated_at"), when}});
        }
    }

    // Older messages below the first conversation's last one, alternating authors, a minute apart.
    void seedHistory()
    {
        if (partners.isEmpty() || messages.value(partners.first()).isEmpty())
            return;
        const qint64 partner = partners.first();
        QJsonArray &list = messages[partner];
        const QJsonObject newest = list.first().toObject();
        const QDateTime at = QDateTime::fromString(newest.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs);
        const qint64 newestId = newest.value(QStringLiteral("id")).toInteger();
        for (int i = 1; i <= kDmSampleHistory; ++i) {
            const qint64 author = i % 2 ? context.profile.id() : partner;
            const QString when = dmIso(at.addSecs(-60 * i));
            list.append(QJsonObject{{QStringLiteral("id"), newestId - 200 - i},
                                    {QStringLiteral("channel_id"), 0},
                                    {QStringLiteral("recipient_id"), author == partner ? context.profile.id() : partner},
                                    {QStringLiteral("user_id"), author},
                                    {QStringLiteral("user"), userRecord(author)},
                                    {QStringLiteral("content"), QStringLiteral("Earlier message %1").arg(kDmSampleHistory + 1 - i)},
                                    {QStringLiteral("reply_to_id"), QJsonValue::Null},
                                    {QStringLiteral("attachments"), QJsonArray()},
                                    {QStringLiteral("reactions"), QJsonArray()},
                                    {QStringLiteral("is_edited"), false},
                                    {QStringLiteral("created_at"), when},
                                    {QStringLiteral("updated_at"), when}});
        }
    }

    QJsonObject userRecord(qint64 userId)
    {
        if (userId == context.profile.id())
            return context.profile.user();
        return recipients.value(userId, QJsonObject{{QStringLiteral("id"), userId},
                                                    {QStringLiteral("username"), QStringLiteral("user%1").arg(userId)}});
    }

    // Partner and row of a message; partner 0 when unknown.
    std::pair<qint64, qsizetype> find(qint64 messageId)
    {
        load();
        for (qint64 partner : std::as_const(partners)) {
            const QJsonArray &list = messages[partner];
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (list[i].toObject().value(QStringLiteral("id")).toInteger() == messageId)
                    return {partner, i};
            }
        }
        return {0, -1};
    }

    QJsonObject post(qint64 partner, qint64 author, const QJsonObject &body)
    {
        load();
        if (!partners.contains(partner)) {
            partners.append(partner);
            recipients.insert(partner, userRecord(partner));
        }
        const qint64 recipient = author == partner ? context.profile.id() : partner;
        const QString now = dmIso(context.now());
        QJsonObject m{{QStringLiteral("id"), nextId++},
                      {QStringLiteral("channel_id"), 0},
                      {QStringLiteral("recipient_id"), recipient},
                      {QStringLiteral("user_id"), author},
                      {QStringLiteral("user"), userRecord(author)},
                      {QStringLiteral("content"), body.value(QStringLiteral("content")).toString().left(kDmMaxContent)},
                      {QStringLiteral("reply_to_id"), QJsonValue::Null},
                      {QStringLiteral("attachments"), body.value(QStringLiteral("attachments")).toArray()},
                      {QStringLiteral("reactions"), QJsonArray()},
                      {QStringLiteral("is_edited"), false},
                      {QStringLiteral("created_at"), now},
                      {QStringLiteral("updated_at"), now}};
        const qint64 replyTo = body.value(QStringLiteral("reply_to_id")).toInteger();
        if (replyTo > 0) {
            m.insert(QStringLiteral("reply_to_id"), replyTo);
            const auto [replyPartner, row] = find(replyTo);
            if (replyPartner)
                m.insert(QStringLiteral("reply_to"), messages[replyPartner][row].toObject());
        }
        messages[partner].prepend(m);
        unread[partner] = author == partner ? unread.value(partner) + 1 : 0;
        return m;
    }

    // The conversation list, most recent first.
    QJsonArray list()
    {
        load();
        QList<std::pair<QString, QJsonObject>> rows;
        for (qint64 partner : std::as_const(partners)) {
            const QJsonArray &list = messages[partner];
            const QJsonObject last = list.isEmpty() ? QJsonObject() : list.first().toObject();
            const QString at = last.value(QStringLiteral("created_at")).toString();
            rows.append({at, QJsonObject{{QStringLiteral("recipient_id"), partner},
                                         {QStringLiteral("recipient"), recipients.value(partner)},
                                         {QStringLiteral("last_message"), last.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(last)},
                                         {QStringLiteral("last_message_at"), at.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(at)},
                                         {QStringLiteral("unread_count"), unread.value(partner)}}});
        }
        std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QJsonArray out;
        for (const auto &row : std::as_const(rows))
            out.append(row.second);
        if (std::exchange(junkOnce, false)) {
            out.insert(1, 5);
            out.insert(2, QStringLiteral("x"));
            out.insert(3, QJsonObject{{QStringLiteral("unread_count"), 9}});
        }
        return out;
    }

    // Adds or removes one user's reaction; the message after the change, or none when unknown.
    std::optional<QJsonObject> react(qint64 messageId, qint64 userId, const QString &emoji, bool add, QJsonObject *reaction)
    {
        const auto [partner, row] = find(messageId);
        if (!partner)
            return std::nullopt;
        QJsonObject m = messages[partner][row].toObject();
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
        m.insert(QStringLiteral("updated_at"), dmIso(context.now()));
        messages[partner][row] = m;
        return m;
    }
};

QJsonObject dmBodyOf(const DevRequest &r)
{
    return DevJson::objectBody(r.http.body()).value_or(QJsonObject());
}

// The user the request's token belongs to; the sample user without one.
qint64 dmCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : context.profile.id();
}


QHttpServerResponse dmMissing()
{
    return DevJson::error(DmStatus::NotFound, QStringLiteral("Unknown message"));
}
} // namespace

void DmRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode)
{
    auto book = std::make_shared<DmBook>(DmBook{store, context});

    router.get(QStringLiteral("/api/v1/dms"), [book](const DevRequest &) { return DevJson::reply(book->list()); });

    router.get(QStringLiteral("/api/v1/dms/{id}/messages"), [book](const DevRequest &r) {
        book->load();
        return DevJson::reply(devMessagePage(book->messages.value(r.idParam(QStringLiteral("id"))), r.query));
    });

    router.add(kDmPost, QStringLiteral("/api/v1/dms/{id}/messages"), [book, &context, &socket](const DevRequest &r) {
        const QJsonObject body = dmBodyOf(r);
        const qint64 partner = r.idParam(QStringLiteral("id"));
        if (partner <= 0)
            return DevJson::error(DmStatus::BadRequest, QStringLiteral("Unknown user"));
        if (body.value(QStringLiteral("attachments")).toArray().size() > kDmMaxAttachments)
            return DevJson::error(DmStatus::BadRequest, QStringLiteral("Attach up to 10 files"));
        if (body.value(QStringLiteral("content")).toString().trimmed().size() > kDmMaxContent)
            return DevJson::error(DmStatus::BadRequest, QStringLiteral("Message cannot exceed 4000 characters"));
        const QJsonObject m = book->post(partner, dmCallerOf(context, r), body);
        socket.deliver(QStringLiteral("DM_CREATE"), m);
        return DevJson::reply(m, DmStatus::Created);
    });

    router.add(kDmPatch, QStringLiteral("/api/v1/dms/{id}"), [book, &context, &socket](const DevRequest &r) {
        const auto [partner, row] = book->find(r.idParam(QStringLiteral("id")));
        if (!partner)
            return dmMissing();
        QJsonObject m = book->messages[partner][row].toObject();
        if (m.value(QStringLiteral("user_id")).toInteger() != dmCallerOf(context, r))
            return DevJson::error(DmStatus::Forbidden, QStringLiteral("Only the author can edit a message"));
        m.insert(QStringLiteral("content"), dmBodyOf(r).value(QStringLiteral("content")).toString().left(kDmMaxContent));
        m.insert(QStringLiteral("is_edited"), true);
        m.insert(QStringLiteral("updated_at"), dmIso(context.now()));
        book->messages[partner][row] = m;
        socket.deliver(QStringLiteral("MESSAGE_UPDATE"), m);
        return DevJson::reply(m);
    });

    router.add(kDmDelete, QStringLiteral("/api/v1/dms/{id}"), [book, &context, &socket](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const auto [partner, row] = book->find(id);
        if (!partner)
            return dmMissing();
        if (book->messages[partner][row].toObject().value(QStringLiteral("user_id")).toInteger() != dmCallerOf(context, r))
            return DevJson::error(DmStatus::Forbidden, QStringLiteral("Only the author can delete a message"));
        book->messages[partner].removeAt(row);
        socket.deliver(QStringLiteral("MESSAGE_DELETE"), {{QStringLiteral("message_id"), id}});
        return QHttpServerResponse(DmStatus::NoContent);
    });

    auto reaction = [book, &context, &socket](bool add) {
        return [book, &context, &socket, add](const DevRequest &r) {
            QString emoji = dmBodyOf(r).value(QStringLiteral("emoji")).toString();
            if (!add && r.query.hasQueryItem(QStringLiteral("emoji")))
                emoji = r.query.queryItemValue(QStringLiteral("emoji"), QUrl::FullyDecoded);
            if (emoji.trimmed().isEmpty())
                return DevJson::error(DmStatus::BadRequest, QStringLiteral("An emoji is needed"));
            QJsonObject created;
            const auto m = book->react(r.idParam(QStringLiteral("id")), dmCallerOf(context, r), emoji, add, &created);
            if (!m)
                return dmMissing();
            socket.deliver(QStringLiteral("MESSAGE_UPDATE"), *m);
            return add ? DevJson::reply(created) : QHttpServerResponse(DmStatus::NoContent);
        };
    };
    router.add(kDmPost, QStringLiteral("/api/v1/dms/{id}/reactions"), reaction(true));
    router.add(kDmDelete, QStringLiteral("/api/v1/dms/{id}/reactions"), reaction(false));

    if (!testMode)
        return;
    router.add(kDmPost, QStringLiteral("/__test__/community/dm"), [book, &socket](const DevRequest &r) {
        const QJsonObject body = dmBodyOf(r);
        const qint64 sender = body.value(QStringLiteral("user_id")).toInteger(kDmSecondUser);
        const QJsonObject m = book->post(sender, sender, body);
        socket.deliver(QStringLiteral("DM_CREATE"), m);
        return DevJson::reply(m);
    });
    router.add(kDmPost, QStringLiteral("/__test__/community/dm-junk"), [book](const DevRequest &) {
        book->junkOnce = true;
        return DevJson::reply(QJsonObject{{QStringLiteral("armed"), true}});
    });
    router.add(kDmPost, QStringLiteral("/__test__/community/dm-typing"), [&socket](const DevRequest &r) {
        const QJsonObject body = dmBodyOf(r);
        socket.deliver(QStringLiteral("TYPING_START"),
                       {{QStringLiteral("user_id"), body.value(QStringLiteral("user_id")).toInteger(kDmSecondUser)}});
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), true}});
    });
}
