#include "member_routes.h"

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
using MemberStatus = QHttpServerResponder::StatusCode;
constexpr qint64 kMemberSecondUser = 1200000000000000002;
constexpr qint64 kMemberKickRight = 0x10;
constexpr qint64 kMemberBanRight = 0x20;
constexpr qint64 kMemberAdministrator = 0x80000000LL;

// Each academy's members in the sample order, and its owner.
struct MemberBook {
    const SampleStore &store;
    bool loaded = false;
    QHash<qint64, QJsonArray> byAcademy;
    QHash<qint64, qint64> owners;
    qint64 nextId = 1910000000000000001;

    QHash<qint64, QJsonArray> &all()
    {
        if (loaded)
            return byAcademy;
        loaded = true;
        const QJsonObject members = store.object(QStringLiteral("members"));
        for (auto it = members.begin(); it != members.end(); ++it)
            byAcademy.insert(it.key().toLongLong(), it.value().toArray());
        for (const QJsonValue &entry : store.array(QStringLiteral("academies"))) {
            const QJsonObject academy = entry.toObject().value(QStringLiteral("academy")).toObject();
            owners.insert(academy.value(QStringLiteral("id")).toInteger(), academy.value(QStringLiteral("owner_id")).toInteger());
        }
        return byAcademy;
    }

    qsizetype rowOf(qint64 academyId, qint64 userId)
    {
        const QJsonArray &list = all()[academyId];
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list[i].toObject().value(QStringLiteral("user_id")).toInteger() == userId)
                return i;
        }
        return -1;
    }

    // The owner, or a member whose roles grant the right (administrator grants every right).
    bool may(qint64 academyId, qint64 userId, qint64 right)
    {
        all();
        if (userId > 0 && owners.value(academyId) == userId)
            return true;
        const qsizetype row = rowOf(academyId, userId);
        if (row < 0)
            return false;
        qint64 bits = 0;
        for (const QJsonValue &role : byAcademy[academyId][row].toObject().value(QStringLiteral("roles")).toArray())
            bits |= role.toObject().value(QStringLiteral("permissions")).toInteger();
        return (bits & kMemberAdministrator) || (bits & right);
    }
};

qint64 memberCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}

QJsonObject memberBodyOf(const DevRequest &r)
{
    return DevJson::objectBody(r.http.body()).value_or(QJsonObject());
}

// Academy events reach the sample user's connections while that user is a member.
void announceToMembers(MemberBook &book, DevContext &context, SocketServer &socket, qint64 academyId, const QString &type,
                       const QJsonObject &data)
{
    if (book.rowOf(academyId, context.profile.id()) >= 0)
        socket.deliver(type, data);
}

QHttpServerResponse moderateMember(MemberBook &book, DevContext &context, SocketServer &socket, const DevRequest &r, bool ban)
{
    const qint64 academyId = r.idParam(QStringLiteral("id"));
    const qint64 userId = r.idParam(QStringLiteral("userId"));
    if (!book.all().contains(academyId))
        return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown academy"));
    if (ban && !memberBodyOf(r).value(QStringLiteral("is_banned")).toBool())
        return DevJson::error(MemberStatus::BadRequest, QStringLiteral("Only bans are supported here"));
    const qint64 caller = memberCallerOf(context, r);
    if (!book.may(academyId, caller, ban ? kMemberBanRight : kMemberKickRight) || book.owners.value(academyId) == userId
        || caller == userId)
        return DevJson::error(MemberStatus::Forbidden, QStringLiteral("Missing permission"));
    const qsizetype row = book.rowOf(academyId, userId);
    if (row < 0)
        return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown member"));
    QJsonObject member = book.byAcademy[academyId][row].toObject();
    // Announced while the sample user is still counted, then removed.
    if (ban) {
        member.insert(QStringLiteral("is_banned"), true);
        announceToMembers(book, context, socket, academyId, QStringLiteral("MEMBER_UPDATE"), member);
    } else {
        announceToMembers(book, context, socket, academyId, QStringLiteral("MEMBER_LEAVE"),
                          {{QStringLiteral("academy_id"), academyId}, {QStringLiteral("user_id"), userId}});
    }
    book.byAcademy[academyId].removeAt(row);
    return ban ? DevJson::reply(member) : QHttpServerResponse(MemberStatus::NoContent);
}
} // namespace

void MemberRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket, bool testMode)
{
    auto book = std::make_shared<MemberBook>(MemberBook{store});

    router.get(QStringLiteral("/api/v1/academies/{id}/members"), [book](const DevRequest &r) {
        const qint64 academyId = r.idParam(QStringLiteral("id"));
        if (!book->all().contains(academyId))
            return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown academy"));
        return DevJson::reply(book->byAcademy.value(academyId));
    });
    router.add(QHttpServerRequest::Method::Patch, QStringLiteral("/api/v1/academies/{id}/members/{userId}"),
               [book, &context, &socket](const DevRequest &r) { return moderateMember(*book, context, socket, r, true); });
    router.add(QHttpServerRequest::Method::Delete, QStringLiteral("/api/v1/academies/{id}/members/{userId}"),
               [book, &context, &socket](const DevRequest &r) { return moderateMember(*book, context, socket, r, false); });

    if (!testMode)
        return;
    constexpr auto post = QHttpServerRequest::Method::Post;
    // A user joins (the second user by default): listed at the end, then announced.
    router.add(post, QStringLiteral("/__test__/community/member-join"), [book, &context, &socket](const DevRequest &r) {
        const QJsonObject body = memberBodyOf(r);
        const qint64 academyId = body.value(QStringLiteral("academy_id")).toInteger();
        const qint64 userId = body.value(QStringLiteral("user_id")).toInteger(kMemberSecondUser);
        if (!book->all().contains(academyId))
            return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown academy"));
        if (book->rowOf(academyId, userId) < 0) {
            QJsonObject user = body.value(QStringLiteral("user")).toObject();
            user.insert(QStringLiteral("id"), userId);
            if (!user.contains(QStringLiteral("username")))
                user.insert(QStringLiteral("username"), QStringLiteral("user%1").arg(userId));
            book->byAcademy[academyId].append(QJsonObject{
                {QStringLiteral("id"), book->nextId++}, {QStringLiteral("academy_id"), academyId},
                {QStringLiteral("user_id"), userId}, {QStringLiteral("user"), user}, {QStringLiteral("nickname"), QString()},
                {QStringLiteral("is_banned"), false}, {QStringLiteral("joined_at"), context.now().toUTC().toString(Qt::ISODateWithMs)},
                {QStringLiteral("role_ids"), QJsonArray()}, {QStringLiteral("roles"), QJsonArray()}});
        }
        announceToMembers(*book, context, socket, academyId, QStringLiteral("MEMBER_JOIN"),
                          {{QStringLiteral("academy_id"), academyId}, {QStringLiteral("user_id"), userId}});
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), true}});
    });
    // The body's fields laid over a member (the second user by default), announced as the backend does.
    router.add(post, QStringLiteral("/__test__/community/member-update"), [book, &context, &socket](const DevRequest &r) {
        const QJsonObject body = memberBodyOf(r);
        const qint64 academyId = body.value(QStringLiteral("academy_id")).toInteger();
        const qint64 userId = body.value(QStringLiteral("user_id")).toInteger(kMemberSecondUser);
        const qsizetype row = book->all().contains(academyId) ? book->rowOf(academyId, userId) : -1;
        if (row < 0)
            return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown member"));
        QJsonObject member = book->byAcademy[academyId][row].toObject();
        for (auto it = body.begin(); it != body.end(); ++it)
            member.insert(it.key(), it.value());
        book->byAcademy[academyId][row] = member;
        announceToMembers(*book, context, socket, academyId, QStringLiteral("MEMBER_UPDATE"), member);
        return DevJson::reply(member);
    });
    router.add(post, QStringLiteral("/__test__/community/role-update"), [book, &context, &socket](const DevRequest &r) {
        const QJsonObject body = memberBodyOf(r);
        const qint64 academyId = body.value(QStringLiteral("academy_id")).toInteger();
        if (!book->all().contains(academyId))
            return DevJson::error(MemberStatus::NotFound, QStringLiteral("Unknown academy"));
        announceToMembers(*book, context, socket, academyId, QStringLiteral("ROLE_UPDATE"),
                          {{QStringLiteral("academy_id"), academyId}, {QStringLiteral("role"), body.value(QStringLiteral("role"))}});
        return DevJson::reply(QJsonObject{{QStringLiteral("sent"), true}});
    });
}
