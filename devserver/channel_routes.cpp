#include "channel_routes.h"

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
using ChannelStatus = QHttpServerResponder::StatusCode;
constexpr auto kChannelPost = QHttpServerRequest::Method::Post;
constexpr auto kChannelPatch = QHttpServerRequest::Method::Patch;
constexpr auto kChannelDelete = QHttpServerRequest::Method::Delete;

// Each academy's groups as the channel list answers them: [{"category": {...} | null, "channels": [...]}].
struct ChannelBook {
    const SampleStore &store;
    bool loaded = false;
    QHash<qint64, QJsonArray> groups;
    qint64 nextId = 1390000000000000001;
    int refuseReorderWith = 0; // 0: order requests work
    QString answerForm = QStringLiteral("number"); // one channel's academy id: "number", "text", "nested" or "empty"

    QHash<qint64, QJsonArray> &all()
    {
        if (!loaded) {
            loaded = true;
            const QJsonObject byAcademy = store.object(QStringLiteral("channels"));
            for (auto it = byAcademy.begin(); it != byAcademy.end(); ++it)
                groups.insert(it.key().toLongLong(), it.value().toArray());
        }
        return groups;
    }

    // The academy holding the category or channel; 0 when none does.
    qint64 academyOf(qint64 id, bool category)
    {
        for (auto it = all().cbegin(); it != all().cend(); ++it) {
            for (const QJsonValue &g : it.value()) {
                const QJsonObject group = g.toObject();
                if (category && group.value(QStringLiteral("category")).toObject().value(QStringLiteral("id")).toInteger() == id)
                    return it.key();
                if (category)
                    continue;
                for (const QJsonValue &c : group.value(QStringLiteral("channels")).toArray()) {
                    if (c.toObject().value(QStringLiteral("id")).toInteger() == id)
                        return it.key();
                }
            }
        }
        return 0;
    }
};

// Manage channels (bit 0x2) or administrator: the academy's owner or a member whose sample roles
// grant it. Moves are refused without it.
bool channelCallerMayManage(const SampleStore &store, qint64 academyId, qint64 userId)
{
    if (userId <= 0)
        return false;
    for (const QJsonValue &m : store.array(QStringLiteral("academies"))) {
        const QJsonObject academy = m.toObject().value(QStringLiteral("academy")).toObject();
        if (academy.value(QStringLiteral("id")).toInteger() == academyId && academy.value(QStringLiteral("owner_id")).toInteger() == userId)
            return true;
    }
    const QJsonArray members = store.object(QStringLiteral("members")).value(QString::number(academyId)).toArray();
    for (const QJsonValue &m : members) {
        const QJsonObject member = m.toObject();
        if (member.value(QStringLiteral("user_id")).toInteger() != userId)
            continue;
        qint64 bits = 0;
        for (const QJsonValue &role : member.value(QStringLiteral("roles")).toArray())
            bits |= role.toObject().value(QStringLiteral("permissions")).toInteger();
        return (bits & 0x80000000LL) || (bits & 0x2);
    }
    return false;
}

qint64 channelCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}

// The learning group of the sample data that lists the caller among its managers.
bool channelGroupManagedBy(const SampleStore &store, qint64 groupId, qint64 userId)
{
    if (groupId <= 0 || userId <= 0)
        return false;
    const QJsonObject byAcademy = store.object(QStringLiteral("groups"));
    for (auto it = byAcademy.begin(); it != byAcademy.end(); ++it) {
        for (const QJsonValue &g : it.value().toArray()) {
            const QJsonObject group = g.toObject();
            if (group.value(QStringLiteral("id")).toInteger() != groupId)
                continue;
            for (const QJsonValue &m : group.value(QStringLiteral("manager_ids")).toArray())
                if (m.toInteger() == userId)
                    return true;
        }
    }
    return false;
}

// A group's announcements and assignments channels go only with the group.
bool channelIsProtected(const SampleStore &store, qint64 channelId)
{
    const QJsonObject byAcademy = store.object(QStringLiteral("groups"));
    for (auto it = byAcademy.begin(); it != byAcademy.end(); ++it) {
        for (const QJsonValue &g : it.value().toArray()) {
            const QJsonObject group = g.toObject();
            if (group.value(QStringLiteral("announcements_channel_id")).toInteger() == channelId
                || group.value(QStringLiteral("assignments_channel_id")).toInteger() == channelId)
                return true;
        }
    }
    return false;
}

QHttpServerResponse channelRefused(const QString &message)
{
    return DevJson::error(ChannelStatus::Forbidden, message);
}

QJsonObject channelBodyOf(const DevRequest &r)
{
    return DevJson::objectBody(r.http.body()).value_or(QJsonObject());
}

QHttpServerResponse channelNoContent()
{
    return QHttpServerResponse(ChannelStatus::NoContent);
}

QHttpServerResponse channelMissing()
{
    return DevJson::error(ChannelStatus::NotFound, QStringLiteral("Not found"));
}

void sortChannelsByPosition(QJsonArray &channels)
{
    QList<QJsonValue> list(channels.begin(), channels.end());
    std::stable_sort(list.begin(), list.end(), [](const QJsonValue &a, const QJsonValue &b) {
        const qint64 pa = a.toObject().value(QStringLiteral("position")).toInteger();
        const qint64 pb = b.toObject().value(QStringLiteral("position")).toInteger();
        return pa != pb ? pa < pb : a.toObject().value(QStringLiteral("id")).toInteger() < b.toObject().value(QStringLiteral("id")).toInteger();
    });
    channels = QJsonArray();
    for (const QJsonValue &v : list)
        channels.append(v);
}

// Takes the channel out of whatever group holds it.
std::optional<QJsonObject> takeBookChannel(QJsonArray &groups, qint64 channelId)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QJsonObject group = groups[i].toObject();
        QJsonArray channels = group.value(QStringLiteral("channels")).toArray();
        for (qsizetype j = 0; j < channels.size(); ++j) {
            if (channels[j].toObject().value(QStringLiteral("id")).toInteger() != channelId)
                continue;
            const QJsonObject channel = channels.takeAt(j).toObject();
            group.insert(QStringLiteral("channels"), channels);
            groups[i] = group;
            return channel;
        }
    }
    return std::nullopt;
}

std::optional<QJsonObject> findBookChannel(const QJsonArray &groups, qint64 channelId)
{
    for (const QJsonValue &g : groups) {
        for (const QJsonValue &c : g.toObject().value(QStringLiteral("channels")).toArray()) {
            if (c.toObject().value(QStringLiteral("id")).toInteger() == channelId)
                return c.toObject();
        }
    }
    return std::nullopt;
}

void placeBookChannel(QJsonArray &groups, const QJsonObject &channel)
{
    const QJsonValue categoryId = channel.value(QStringLiteral("category_id"));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QJsonObject group = groups[i].toObject();
        const QJsonValue category = group.value(QStringLiteral("category"));
        const bool fits = categoryId.isNull() || categoryId.toInteger() == 0
            ? category.isNull()
            : category.toObject().value(QStringLiteral("id")).toInteger() == categoryId.toInteger();
        if (!fits)
            continue;
        QJsonArray channels = group.value(QStringLiteral("channels")).toArray();
        channels.append(channel);
        sortChannelsByPosition(channels);
        group.insert(QStringLiteral("channels"), channels);
        groups[i] = group;
        return;
    }
    groups.prepend(QJsonObject{{QStringLiteral("category"), QJsonValue::Null}, {QStringLiteral("channels"), QJsonArray{channel}}});
}

} // namespace

void ChannelRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode)
{
    auto book = std::make_shared<ChannelBook>(ChannelBook{store});

    router.get(QStringLiteral("/api/v1/academies/{id}/channels"), [book](const DevRequest &r) {
        const auto it = book->all().constFind(r.idParam(QStringLiteral("id")));
        return it == book->all().cend() ? channelMissing() : DevJson::reply(it.value());
    });

    const QString categoryRight = QStringLiteral("You need the Manage Channels permission to manage categories");
    router.add(kChannelPost, QStringLiteral("/api/v1/academies/{id}/categories"), [book, &socket, &context, &store, categoryRight](const DevRequest &r) {
        const qint64 academy = r.idParam(QStringLiteral("id"));
        if (!book->all().contains(academy))
            return channelMissing();
        if (!channelCallerMayManage(store, academy, channelCallerOf(context, r)))
            return channelRefused(categoryRight);
        const QJsonObject body = channelBodyOf(r);
        const QString name = body.value(QStringLiteral("name")).toString().trimmed();
        if (name.isEmpty())
            return DevJson::error(ChannelStatus::BadRequest, QStringLiteral("A category needs a name"));
        QJsonArray &groups = book->all()[academy];
        const QJsonObject category{{QStringLiteral("id"), book->nextId++}, {QStringLiteral("academy_id"), academy},
                                   {QStringLiteral("name"), name}, {QStringLiteral("position"), groups.size()},
                                   {QStringLiteral("is_private"), body.value(QStringLiteral("is_private")).toBool()}};
        groups.append(QJsonObject{{QStringLiteral("category"), category}, {QStringLiteral("channels"), QJsonArray()}});
        socket.deliver(QStringLiteral("CHANNELS_INVALIDATE"), {{QStringLiteral("academy_id"), academy}}, 0, academy);
        return DevJson::reply(category, ChannelStatus::Created);
    });

    router.add(kChannelPatch, QStringLiteral("/api/v1/categories/{id}"), [book, &socket, &context, &store, categoryRight](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const qint64 academy = book->academyOf(id, true);
        if (!academy)
            return channelMissing();
        if (!channelCallerMayManage(store, academy, channelCallerOf(context, r)))
            return channelRefused(categoryRight);
        const QJsonObject body = channelBodyOf(r);
        QJsonArray &groups = book->all()[academy];
        QJsonObject answer;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QJsonObject group = groups[i].toObject();
            QJsonObject category = group.value(QStringLiteral("category")).toObject();
            if (category.value(QStringLiteral("id")).toInteger() != id)
                continue;
            for (const char *key : {"name", "position", "is_private"}) {
                if (body.contains(QLatin1StringView(key)))
                    category.insert(QLatin1StringView(key), body.value(QLatin1StringView(key)));
            }
            group.insert(QStringLiteral("category"), category);
            groups[i] = group;
            answer = category;
        }
        socket.deliver(QStringLiteral("CHANNELS_INVALIDATE"), {{QStringLiteral("academy_id"), academy}}, 0, academy);
        return DevJson::reply(answer);
    });

    router.add(kChannelDelete, QStringLiteral("/api/v1/categories/{id}"), [book, &socket, &context, &store](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const qint64 academy = book->academyOf(id, true);
        if (!academy)
            return channelMissing();
        if (!channelCallerMayManage(store, academy, channelCallerOf(context, r)))
            return channelRefused(QStringLiteral("You need the Manage Channels permission to delete this category"));
        for (const QJsonValue &g : store.object(QStringLiteral("groups")).value(QString::number(academy)).toArray()) {
            if (g.toObject().value(QStringLiteral("category_id")).toInteger() == id)
                return channelRefused(QStringLiteral("This category belongs to a learning group"));
        }
        QJsonArray &groups = book->all()[academy];
        QJsonArray orphans;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups[i].toObject().value(QStringLiteral("category")).toObject().value(QStringLiteral("id")).toInteger() == id) {
                orphans = groups.takeAt(i).toObject().value(QStringLiteral("channels")).toArray();
                break;
            }
        }
        for (const QJsonValue &c : std::as_const(orphans)) {
            QJsonObject channel = c.toObject();
            channel.insert(QStringLiteral("category_id"), QJsonValue::Null);
            placeBookChannel(groups, channel);
        }
        socket.deliver(QStringLiteral("CHANNELS_INVALIDATE"), {{QStringLiteral("academy_id"), academy}}, 0, academy);
        return channelNoContent();
    });

    auto reorder = [book, &socket, &context, &store](bool categories) {
        return [book, &socket, &context, &store, categories](const DevRequest &r) {
            if (book->refuseReorderWith)
                return DevJson::error(ChannelStatus(book->refuseReorderWith), QStringLiteral("Not supported"));
            const qint64 academy = r.idParam(QStringLiteral("id"));
            if (!book->all().contains(academy))
                return channelMissing();
            if (!channelCallerMayManage(store, academy, channelCallerOf(context, r)))
                return channelRefused(QStringLiteral("You need the Manage Channels permission to reorder channels"));
            const QJsonArray ids = channelBodyOf(r).value(categories ? QStringLiteral("category_ids") : QStringLiteral("channel_ids")).toArray();
            QJsonArray &groups = book->all()[academy];
            if (categories) {
                QJsonArray loose, ordered;
                QHash<qint64, QJsonObject> byId;
                for (const QJsonValue &g : std::as_const(groups)) {
                    const QJsonValue category = g.toObject().value(QStringLiteral("category"));
                    if (category.isNull())
                        loose.append(g);
                    else
                        byId.insert(category.toObject().value(QStringLiteral("id")).toInteger(), g.toObject());
                }
                if (ids.size() != byId.size())
                    return DevJson::error(ChannelStatus::BadRequest, QStringLiteral("Every category must be listed once"));
                for (qsizetype i = 0; i < ids.size(); ++i) {
                    QJsonObject group = byId.take(ids[i].toInteger());
                    if (group.isEmpty())
                        return DevJson::error(ChannelStatus::BadRequest, QStringLiteral("Unknown category"));
                    QJsonObject category = group.value(QStringLiteral("category")).toObject();
                    category.insert(QStringLiteral("position"), i);
                    group.insert(QStringLiteral("category"), category);
                    ordered.append(group);
                }
                groups = loose;
                for (const QJsonValue &g : std::as_const(ordered))
                    groups.append(g);
            } else {
                for (qsizetype i = 0; i < ids.size(); ++i) {
                    auto channel = takeBookChannel(groups, ids[i].toInteger());
                    if (!channel)
                        return DevJson::error(ChannelStatus::BadRequest, QStringLiteral("Unknown channel"));
                    channel->insert(QStringLiteral("position"), i);
                    placeBookChannel(groups, *channel);
                }
            }
            socket.deliver(QStringLiteral("CHANNELS_INVALIDATE"), {{QStringLiteral("academy_id"), academy}}, 0, academy);
            return channelNoContent();
        };
    };
    router.add(kChannelPost, QStringLiteral("/api/v1/academies/{id}/categories/reorder"), reorder(true));
    router.add(kChannelPost, QStringLiteral("/api/v1/academies/{id}/channels/reorder"), reorder(false));

    // One channel by id; the test mode picks how its academy id is written.
    router.get(QStringLiteral("/api/v1/channels/{id}"), [book](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const qint64 academy = book->academyOf(id, false);
        if (!academy)
            return channelMissing();
        if (book->answerForm == QLatin1StringView("empty"))
            return DevJson::reply(QJsonObject());
        QJsonObject channel = *findBookChannel(book->all()[academy], id);
        if (book->answerForm == QLatin1StringView("text")) {
            channel.insert(QStringLiteral("academy_id"), QString::number(academy));
        } else if (book->answerForm == QLatin1StringView("nested")) {
            channel.remove(QStringLiteral("academy_id"));
            channel.insert(QStringLiteral("academy"), QJsonObject{{QStringLiteral("id"), QString::number(academy)}});
        }
        return DevJson::reply(channel);
    });

    // A stage's and a queue's state: its people by role, a guest who is no member included.
    router.get(QStringLiteral("/api/v1/channels/{id}/stage"), [book](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const std::optional<QJsonObject> channel = book->academyOf(id, false) ? findBookChannel(book->all()[book->academyOf(id, false)], id)
                                                                              : std::nullopt;
        if (!channel || channel->value(QStringLiteral("type")).toString() != QLatin1StringView("stage"))
            return channelMissing();
        return DevJson::reply(QJsonObject{{QStringLiteral("channel_id"), id},
                                          {QStringLiteral("speakers"), QJsonArray{qint64(1200000000000000002)}},
                                          {QStringLiteral("listeners"), QJsonArray{qint64(1200000000000000003), qint64(1200000000000000099)}}});
    });
    router.get(QStringLiteral("/api/v1/channels/{id}/queue"), [book](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const std::optional<QJsonObject> channel = book->academyOf(id, false) ? findBookChannel(book->all()[book->academyOf(id, false)], id)
                                                                              : std::nullopt;
        if (!channel || channel->value(QStringLiteral("type")).toString() != QLatin1StringView("queue"))
            return channelMissing();
        return DevJson::reply(QJsonObject{{QStringLiteral("channel_id"), id},
                                          {QStringLiteral("host_id"), qint64(1200000000000000001)},
                                          {QStringLiteral("current_speaker_id"), qint64(1200000000000000099)},
                                          {QStringLiteral("queue"), QJsonArray{qint64(1200000000000000003)}}});
    });

    router.add(kChannelPatch, QStringLiteral("/api/v1/channels/{id}"), [book, &socket, &context, &store](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const qint64 academy = book->academyOf(id, false);
        if (!academy)
            return channelMissing();
        const QJsonObject body = channelBodyOf(r);
        const bool moves = body.contains(QLatin1StringView("category_id")) || body.contains(QLatin1StringView("group_id"));
        const qint64 caller = channelCallerOf(context, r);
        const bool manager = channelCallerMayManage(store, academy, caller);
        if (moves && !manager)
            return channelRefused(QStringLiteral("You need the Manage Channels permission to move this channel"));
        QJsonArray &groups = book->all()[academy];
        const qint64 groupId = findBookChannel(groups, id)->value(QStringLiteral("group_id")).toInteger();
        if (!manager && !channelGroupManagedBy(store, groupId, caller))
            return channelRefused(QStringLiteral("You need the Manage Channels permission to edit this channel"));
        QJsonObject channel = *takeBookChannel(groups, id);
        static const char *const keys[] = {"name", "topic", "is_private", "slowmode_seconds", "position", "user_limit",
                                           "forum_layout", "forum_qa_mode", "forum_default_sort", "forum_require_tag",
                                           "forum_guidelines"};
        for (const char *key : keys) {
            if (body.contains(QLatin1StringView(key)))
                channel.insert(QLatin1StringView(key), body.value(QLatin1StringView(key)));
        }
        for (const char *key : {"category_id", "group_id"}) {
            if (!body.contains(QLatin1StringView(key)))
                continue;
            const qint64 v = body.value(QLatin1StringView(key)).toInteger();
            channel.insert(QLatin1StringView(key), v > 0 ? QJsonValue(v) : QJsonValue(QJsonValue::Null));
        }
        placeBookChannel(groups, channel);
        socket.deliver(QStringLiteral("CHANNEL_UPDATE"), channel, 0, academy);
        return DevJson::reply(channel);
    });

    router.add(kChannelDelete, QStringLiteral("/api/v1/channels/{id}"), [book, &socket, &context, &store](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const qint64 academy = book->academyOf(id, false);
        if (!academy)
            return channelMissing();
        if (channelIsProtected(store, id))
            return channelRefused(QStringLiteral("A group's announcements and assignments channels can't be deleted"));
        QJsonArray &groups = book->all()[academy];
        const qint64 groupId = findBookChannel(groups, id)->value(QStringLiteral("group_id")).toInteger();
        const qint64 caller = channelCallerOf(context, r);
        if (!channelCallerMayManage(store, academy, caller) && !channelGroupManagedBy(store, groupId, caller))
            return channelRefused(QStringLiteral("You need the Manage Channels permission to delete this channel"));
        takeBookChannel(groups, id);
        socket.deliver(QStringLiteral("CHANNEL_DELETE"), {{QStringLiteral("channel_id"), id}, {QStringLiteral("academy_id"), academy}},
                       0, academy);
        return channelNoContent();
    });

    if (!testMode)
        return;
    router.add(kChannelPost, QStringLiteral("/__test__/community/token"), [&context](const DevRequest &r) {
        TokenRegistry::Grant grant;
        grant.kind = TokenRegistry::Kind::BackendAccess;
        grant.userId = channelBodyOf(r).value(QStringLiteral("user_id")).toInteger(context.profile.id());
        const QDateTime now = context.now();
        grant.expiresAt = now.addSecs(3600);
        grant.family = TokenRegistry::newFamily();
        grant.familyExpiresAt = now.addSecs(7200);
        return DevJson::reply(QJsonObject{{QStringLiteral("access_token"), context.tokens.issue(grant, now)}});
    });
    router.add(kChannelPost, QStringLiteral("/__test__/community/channel-answer"), [book](const DevRequest &r) {
        const QString form = channelBodyOf(r).value(QStringLiteral("form")).toString();
        static const QStringList forms{QStringLiteral("number"), QStringLiteral("text"), QStringLiteral("nested"), QStringLiteral("empty")};
        book->answerForm = forms.contains(form) ? form : QStringLiteral("number");
        return DevJson::reply(QJsonObject{{QStringLiteral("form"), book->answerForm}});
    });
    router.add(kChannelPost, QStringLiteral("/__test__/community/reorder"), [book](const DevRequest &r) {
        const int status = channelBodyOf(r).value(QStringLiteral("refuse_with")).toInt();
        book->refuseReorderWith = status == 404 || status == 405 ? status : 0;
        return DevJson::reply(QJsonObject{{QStringLiteral("refuse_with"), book->refuseReorderWith}});
    });
}
