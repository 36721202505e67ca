#include "group_routes.h"

#include "access_rule.h"
#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "embed_group_fixtures.h"
#include "sample_store.h"
#include "socket_server.h"
#include "token_registry.h"

#include <QHttpServerRequest>
#include <QUrl>
#include <memory>

namespace {
using GroupStatus = QHttpServerResponder::StatusCode;

// The groups as answered: the sample records with the picture changes made since, and per
// caller whether they manage the group.
struct GroupBook {
    const SampleStore &store;
    QHash<qint64, QString> icons; // group id to its changed picture
    QHash<qint64, QJsonObject> embedGroups; // the card fixtures as changed by joins

    QJsonObject answerFor(QJsonObject group, qint64 userId) const
    {
        const qint64 id = group.value(QStringLiteral("id")).toInteger();
        if (icons.contains(id))
            group.insert(QStringLiteral("icon_url"), icons.value(id));
        bool manages = false;
        for (const QJsonValue &m : group.value(QStringLiteral("manager_ids")).toArray())
            manages = manages || (userId > 0 && m.toInteger() == userId);
        group.insert(QStringLiteral("can_manage"), manages);
        group.remove(QStringLiteral("manager_ids"));
        return group;
    }

    std::optional<QJsonObject> find(qint64 id) const
    {
        const QJsonObject byAcademy = store.object(QStringLiteral("groups"));
        for (auto it = byAcademy.begin(); it != byAcademy.end(); ++it) {
            for (const QJsonValue &g : it.value().toArray()) {
                if (g.toObject().value(QStringLiteral("id")).toInteger() == id)
                    return g.toObject();
            }
        }
        return embedGroup(id);
    }

    std::optional<QJsonObject> embedGroup(qint64 id) const
    {
        if (embedGroups.contains(id))
            return embedGroups.value(id);
        return EmbedGroupFixtures::byId(id);
    }

    // The caller joins: 409 when already in, 403 when the rule refuses.
    std::pair<GroupStatus, QJsonObject> joinEmbedGroup(qint64 id, const QString &code)
    {
        std::optional<QJsonObject> group = embedGroup(id);
        if (!group)
            return {GroupStatus::NotFound, {{QStringLiteral("error"), QStringLiteral("Group not found")}}};
        QJsonObject g = *group;
        const auto error = [](GroupStatus status, const char *text) {
            return std::make_pair(status, QJsonObject{{QStringLiteral("error"), QString::fromUtf8(text)}});
        };
        if (g.value(QStringLiteral("is_member")).toBool())
            return error(GroupStatus::Conflict, "You are already a member of this group");
        const qint64 cap = g.value(QStringLiteral("max_members")).toInteger();
        const qint64 members = g.value(QStringLiteral("member_count")).toInteger();
        if (cap >= 1 && members >= cap)
            return error(GroupStatus::Forbidden, "This group is full");
        if (g.value(QStringLiteral("join_mode")).toString() == QLatin1String("invite_only") && code != g.value(QStringLiteral("invite_code")).toString())
            return error(GroupStatus::Forbidden, "This group is invite only");
        if (g.value(QStringLiteral("price_emeralds")).toInteger() > 0)
            return error(GroupStatus::PaymentRequired, "Subscribe to join this group");
        g.insert(QStringLiteral("is_member"), true);
        g.insert(QStringLiteral("member_count"), members + 1);
        embedGroups.insert(id, g);
        return {GroupStatus::Ok, QJsonObject{{QStringLiteral("group"), g}}};
    }
};

qint64 groupCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}

// A picture is a web address of this server's uploads or an empty text (no picture).
bool acceptablePicture(const QString &url)
{
    if (url.isEmpty())
        return true;
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && (parsed.scheme() == QLatin1String("http") || parsed.scheme() == QLatin1String("https"))
        && url.size() <= 2048;
}
} // namespace

void GroupRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket)
{
    auto book = std::make_shared<GroupBook>(GroupBook{store, {}});

    router.get(QStringLiteral("/api/v1/academies/{id}/groups"), [book, &context](const DevRequest &r) {
        const qint64 caller = groupCallerOf(context, r);
        if (!caller)
            return DevJson::error(GroupStatus::Unauthorized, QStringLiteral("Sign in first"));
        QJsonArray out;
        for (const QJsonValue &g : book->store.listFor(QStringLiteral("groups"), r.idParam(QStringLiteral("id"))))
            out.append(book->answerFor(g.toObject(), caller));
        return DevJson::reply(out);
    });

    router.get(QStringLiteral("/api/v1/groups/{id}"), [book, &context](const DevRequest &r) {
        const qint64 caller = groupCallerOf(context, r);
        if (!caller)
            return DevJson::error(GroupStatus::Unauthorized, QStringLiteral("Sign in first"));
        const std::optional<QJsonObject> group = book->find(r.idParam(QStringLiteral("id")));
        if (!group)
            return DevJson::error(GroupStatus::NotFound, QStringLiteral("Not found"));
        // An invite-only group shows only with its invite to those outside it.
        if (group->value(QStringLiteral("join_mode")).toString() == QLatin1String("invite_only")
            && !group->value(QStringLiteral("is_member")).toBool()
            && r.query.queryItemValue(QStringLiteral("invite"), QUrl::FullyDecoded) != group->value(QStringLiteral("invite_code")).toString())
            return DevJson::error(GroupStatus::Forbidden, QStringLiteral("This group is invite only"));
        return DevJson::reply(book->answerFor(*group, caller));
    });

    router.add(QHttpServerRequest::Method::Patch, QStringLiteral("/api/v1/groups/{id}"), [book, &context, &socket](const DevRequest &r) {
        const qint64 caller = groupCallerOf(context, r);
        if (!caller)
            return DevJson::error(GroupStatus::Unauthorized, QStringLiteral("Sign in first"));
        const std::optional<QJsonObject> group = book->find(r.idParam(QStringLiteral("id")));
        if (!group)
            return DevJson::error(GroupStatus::NotFound, QStringLiteral("Not found"));
        if (!book->answerFor(*group, caller).value(QStringLiteral("can_manage")).toBool())
            return DevJson::error(GroupStatus::Forbidden, QStringLiteral("Only the group's managers can change it"));
        const QJsonObject body = DevJson::objectBody(r.http.body()).value_or(QJsonObject());
        if (!body.contains(QLatin1StringView("icon_url")) || !body.value(QStringLiteral("icon_url")).isString())
            return DevJson::error(GroupStatus::BadRequest, QStringLiteral("Nothing to change"));
        const QString icon = body.value(QStringLiteral("icon_url")).toString().trimmed();
        if (!acceptablePicture(icon))
            return DevJson::error(GroupStatus::BadRequest, QStringLiteral("Not a picture address"));
        const qint64 id = group->value(QStringLiteral("id")).toInteger();
        book->icons.insert(id, icon);
        const qint64 academy = group->value(QStringLiteral("academy_id")).toInteger();
        QJsonObject pushed = book->answerFor(*group, 0);
        pushed.remove(QStringLiteral("can_manage"));
        socket.deliver(QStringLiteral("GROUP_UPDATE"), pushed, 0, academy);
        return DevJson::reply(book->answerFor(*group, caller));
    });

    router.get(QStringLiteral("/api/v1/academies/{id}/voice-states"), [&store, &context](const DevRequest &r) {
        if (!groupCallerOf(context, r))
            return DevJson::error(GroupStatus::Unauthorized, QStringLiteral("Sign in first"));
        return DevJson::reply(store.listFor(QStringLiteral("voice_states"), r.idParam(QStringLiteral("id"))));
    });

    // Joins of the card fixtures: by id (with the group's invite for an invite-only group) and
    // by invite code.
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/groups/{id}/join"), [book, &socket](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        const auto [status, answer] = book->joinEmbedGroup(id, r.query.queryItemValue(QStringLiteral("invite"), QUrl::FullyDecoded));
        if (status == GroupStatus::Ok)
            socket.deliver(QStringLiteral("GROUP_MEMBER_ADD"), {{QStringLiteral("group_id"), id}});
        return DevJson::reply(answer, status);
    });
    router.add(QHttpServerRequest::Method::Post, QStringLiteral("/api/v1/group-invites/{code}/accept"), [book, &socket](const DevRequest &r) {
        const QString code = r.param(QStringLiteral("code"));
        const std::optional<QJsonObject> group = EmbedGroupFixtures::byInvite(code);
        if (!group)
            return DevJson::error(GroupStatus::NotFound, QStringLiteral("Invite not found"));
        const qint64 id = group->value(QStringLiteral("id")).toInteger();
        const auto [status, answer] = book->joinEmbedGroup(id, code);
        if (status == GroupStatus::Ok)
            socket.deliver(QStringLiteral("GROUP_MEMBER_ADD"), {{QStringLiteral("group_id"), id}});
        return DevJson::reply(answer, status);
    });
}
