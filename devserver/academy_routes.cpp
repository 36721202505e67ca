#include "academy_routes.h"

#include "access_rule.h"
#include "dev_context.h"
#include "dev_json.h"
#include "dev_router.h"
#include "sample_store.h"
#include "socket_server.h"
#include "token_registry.h"

#include <QHttpServerRequest>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {
using AcademyStatus = QHttpServerResponder::StatusCode;
constexpr auto kAcademyPost = QHttpServerRequest::Method::Post;
constexpr auto kAcademyPatch = QHttpServerRequest::Method::Patch;
constexpr auto kAcademyDelete = QHttpServerRequest::Method::Delete;
constexpr int kAcademyNameMax = 100;
constexpr int kAcademyDescriptionMax = 1000;

// The signed-in user's memberships and every academy the server knows (joined and discoverable).
struct AcademyBook {
    DevContext &context;
    const SampleStore &store;
    bool loaded = false;
    QJsonArray memberships; // membership objects, each without its "academy" (read from `academies`)
    QList<qint64> order;
    QHash<qint64, QJsonObject> academies;
    QJsonArray categories;
    qint64 nextId = 1100000000000000100;

    // The sample data is read on first use: it is loaded after the routes are installed.
    AcademyBook &ready()
    {
        if (loaded)
            return *this;
        loaded = true;
        for (const QJsonValue &m : store.array(QStringLiteral("academies"))) {
            QJsonObject membership = m.toObject();
            add(membership.take(QStringLiteral("academy")).toObject());
            memberships.append(membership);
        }
        const QJsonObject discoverable = store.object(QStringLiteral("discover"));
        for (const QJsonValue &a : discoverable.value(QStringLiteral("academies")).toArray())
            add(a.toObject());
        categories = discoverable.value(QStringLiteral("categories")).toArray();
        return *this;
    }

    void add(const QJsonObject &academy)
    {
        const qint64 id = academy.value(QStringLiteral("id")).toInteger();
        if (!academies.contains(id))
            order.append(id);
        academies.insert(id, academy);
    }

    int membershipRow(qint64 academyId) const
    {
        for (int i = 0; i < memberships.size(); ++i) {
            if (memberships[i].toObject().value(QStringLiteral("academy_id")).toInteger() == academyId)
                return i;
        }
        return -1;
    }

    QJsonArray joinedList() const
    {
        QJsonArray out;
        for (const QJsonValue &m : memberships) {
            QJsonObject membership = m.toObject();
            const qint64 id = membership.value(QStringLiteral("academy_id")).toInteger();
            if (!academies.contains(id))
                continue;
            membership.insert(QStringLiteral("academy"), academies.value(id));
            out.append(membership);
        }
        return out;
    }

    QJsonObject join(qint64 academyId, qint64 userId)
    {
        const QJsonObject membership{{QStringLiteral("academy_id"), academyId},
                                     {QStringLiteral("user_id"), userId},
                                     {QStringLiteral("nickname"), QString()},
                                     {QStringLiteral("joined_at"), context.now().toUTC().toString(Qt::ISODateWithMs)},
                                     {QStringLiteral("role_ids"), QJsonArray()}};
        memberships.append(membership);
        bump(academyId, +1);
        return membership;
    }

    void bump(qint64 academyId, int delta)
    {
        QJsonObject a = academies.value(academyId);
        a.insert(QStringLiteral("member_count"), std::max<qint64>(0, a.value(QStringLiteral("member_count")).toInteger() + delta));
        academies.insert(academyId, a);
    }

    bool isPublic(const QJsonObject &a) const { return a.value(QStringLiteral("is_public")).toBool(true); }
};

// The caller of a request; 0 without a known token.
qint64 academyCallerOf(DevContext &context, const DevRequest &r)
{
    const QString token = AccessRule::bearerToken(r.http);
    const TokenRegistry::Grant *grant = token.isEmpty() ? nullptr : context.tokens.find(TokenRegistry::Kind::BackendAccess, token);
    return grant ? grant->userId : 0;
}

// A form-encoded query value: "+" is a space, percent escapes decoded ("c%2B%2B" is "c++").
QString academyQueryValue(const DevRequest &r, const QString &key)
{
    const QString query = r.http.url().query(QUrl::FullyEncoded);
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(pair.left(eq).toUtf8());
        if (name != key)
            continue;
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1).toUtf8();
        value.replace('+', ' ');
        return QUrl::fromPercentEncoding(value);
    }
    return {};
}

bool academyMatches(const QJsonObject &a, const QString &q)
{
    if (q.isEmpty())
        return true;
    for (const char *key : {"name", "description", "tags"}) {
        if (a.value(QLatin1StringView(key)).toString().contains(q, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QJsonArray academyDiscover(const AcademyBook &book, const DevRequest &r)
{
    const QString q = academyQueryValue(r, QStringLiteral("q")).trimmed();
    const QString category = academyQueryValue(r, QStringLiteral("category")).trimmed();
    const QString sort = academyQueryValue(r, QStringLiteral("sort")).trimmed();
    bool ok = false;
    int limit = academyQueryValue(r, QStringLiteral("limit")).toInt(&ok);
    if (!ok || limit <= 0)
        limit = 50;
    limit = std::min(limit, 100);
    QList<QJsonObject> found;
    for (qint64 id : book.order) {
        const QJsonObject a = book.academies.value(id);
        if (!book.isPublic(a) || !academyMatches(a, q))
            continue;
        if (!category.isEmpty() && a.value(QStringLiteral("category")).toString().compare(category, Qt::CaseInsensitive) != 0)
            continue;
        found.append(a);
    }
    const auto number = [](const QJsonObject &a, const char *key) { return a.value(QLatin1StringView(key)).toInteger(); };
    std::stable_sort(found.begin(), found.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        if (sort == QLatin1StringView("members"))
            return number(a, "member_count") > number(b, "member_count");
        if (sort == QLatin1StringView("newest"))
            return a.value(QStringLiteral("created_at")).toString() > b.value(QStringLiteral("created_at")).toString();
        if (sort == QLatin1StringView("name"))
            return a.value(QStringLiteral("name")).toString().compare(b.value(QStringLiteral("name")).toString(), Qt::CaseInsensitive) < 0;
        return number(a, "popularity_score") > number(b, "popularity_score"); // "recommended", "popular"
    });
    QJsonArray out;
    for (const QJsonObject &a : found) {
        if (out.size() >= limit)
            break;
        out.append(a);
    }
    return out;
}

QHttpServerResponse academyCategoriesReply(const AcademyBook &book)
{
    QHash<QString, qint64> counts;
    qint64 total = 0;
    for (const QJsonObject &a : book.academies) {
        if (!book.isPublic(a))
            continue;
        ++total;
        ++counts[a.value(QStringLiteral("category")).toString()];
    }
    QJsonArray out;
    for (const QJsonValue &c : book.categories) {
        QJsonObject category = c.toObject();
        category.insert(QStringLiteral("academy_count"), counts.value(category.value(QStringLiteral("slug")).toString()));
        out.append(category);
    }
    QHttpServerResponse response = DevJson::reply(out);
    response.addHeader(QByteArrayLiteral("x-total-public-academies"), QByteArray::number(total));
    return response;
}

// Sample invite codes, reserved characters included so a client that splices a code into a
// path unencoded reaches the wrong route.
struct SampleInvite {
    const char *code;
    qint64 academyId;
    int refusal; // 0: accepted
    const char *message;
};
constexpr SampleInvite kSampleInvites[] = {
    {"C++/Circle?x=1#a b", 1100000000000000011, 0, ""},
    {"Chess&Club%20", 1100000000000000014, 0, ""},
    {"Old/Invite+", 1100000000000000012, 410, "This invite has expired"},
    {"Banned?Room", 1100000000000000013, 403, "You are banned from this academy"},
    // For the embed cards: the second sample academy, one the sample user has not joined, and
    // an expired code.
    {"EnglishClub", 1100000000000000002, 0, ""},
    {"ChessClub", 1100000000000000014, 0, ""},
    {"OldInvite", 1100000000000000012, 404, "This invite has expired"},
};

const SampleInvite *sampleInvite(const QString &code)
{
    const auto invite = std::find_if(std::begin(kSampleInvites), std::end(kSampleInvites),
                                     [&code](const SampleInvite &i) { return code == QString::fromUtf8(i.code); });
    return invite == std::end(kSampleInvites) ? nullptr : invite;
}

QHttpServerResponse academyNotFound()
{
    return DevJson::error(AcademyStatus::NotFound, QStringLiteral("Academy not found"));
}
} // namespace

void AcademyRoutes::install(DevRouter &router, DevContext &context, const SampleStore &store, SocketServer &socket)
{
    auto shared = std::make_shared<AcademyBook>(AcademyBook{context, store});

    router.get(QStringLiteral("/api/v1/users/@me/academies"), [shared](const DevRequest &) { return DevJson::reply(shared->ready().joinedList()); });
    router.get(QStringLiteral("/api/v1/academies/discover"), [shared](const DevRequest &r) { return DevJson::reply(academyDiscover(shared->ready(), r)); });
    router.get(QStringLiteral("/api/v1/academies/categories"), [shared](const DevRequest &) { return academyCategoriesReply(shared->ready()); });

    router.add(kAcademyPost, QStringLiteral("/api/v1/academies"), [shared, &context](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const QJsonObject body = DevJson::objectBody(r.http.body()).value_or(QJsonObject());
        const QString name = body.value(QStringLiteral("name")).toString().trimmed();
        if (name.size() < 2 || name.size() > kAcademyNameMax)
            return DevJson::error(AcademyStatus::BadRequest, QStringLiteral("Name must be 2 to 100 characters"));
        const QString description = body.value(QStringLiteral("description")).toString();
        if (description.size() > kAcademyDescriptionMax)
            return DevJson::error(AcademyStatus::BadRequest, QStringLiteral("Description is too long"));
        const qint64 caller = academyCallerOf(context, r);
        const QString now = context.now().toUTC().toString(Qt::ISODateWithMs);
        const QString category = body.value(QStringLiteral("category")).toString().trimmed();
        const QJsonObject academy{{QStringLiteral("id"), book->nextId++},
                                  {QStringLiteral("name"), name},
                                  {QStringLiteral("description"), description},
                                  {QStringLiteral("owner_id"), caller},
                                  {QStringLiteral("category"), category.isEmpty() ? QStringLiteral("study-groups") : category},
                                  {QStringLiteral("is_public"), body.value(QStringLiteral("is_public")).toBool(true)},
                                  {QStringLiteral("member_count"), 0},
                                  {QStringLiteral("created_at"), now},
                                  {QStringLiteral("updated_at"), now}};
        book->add(academy);
        book->join(academy.value(QStringLiteral("id")).toInteger(), caller);
        return DevJson::reply(book->academies.value(academy.value(QStringLiteral("id")).toInteger()), AcademyStatus::Created);
    });

    router.add(kAcademyPost, QStringLiteral("/api/v1/academies/{id}/members"), [shared, &context, &socket](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (!book->academies.contains(id))
            return academyNotFound();
        if (book->membershipRow(id) >= 0)
            return DevJson::error(AcademyStatus::Conflict, QStringLiteral("You are already a member of this academy"));
        if (!book->isPublic(book->academies.value(id)))
            return DevJson::error(AcademyStatus::Forbidden, QStringLiteral("This academy is invite only"));
        const qint64 caller = academyCallerOf(context, r);
        const QJsonObject membership = book->join(id, caller);
        socket.deliver(QStringLiteral("MEMBER_JOIN"), {{QStringLiteral("academy_id"), id}, {QStringLiteral("user_id"), caller}});
        return DevJson::reply(membership, AcademyStatus::Created);
    });

    router.add(kAcademyPost, QStringLiteral("/api/v1/invites/{code}/accept"), [shared, &context, &socket](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const SampleInvite *invite = sampleInvite(r.param(QStringLiteral("code")));
        if (!invite || !book->academies.contains(invite->academyId))
            return DevJson::error(AcademyStatus::NotFound, QStringLiteral("Invite not found"));
        if (invite->refusal != 0)
            return DevJson::error(QHttpServerResponder::StatusCode(invite->refusal), QString::fromUtf8(invite->message));
        if (book->membershipRow(invite->academyId) >= 0)
            return DevJson::error(AcademyStatus::Conflict, QStringLiteral("You are already a member of this academy"));
        const qint64 caller = academyCallerOf(context, r);
        QJsonObject membership = book->join(invite->academyId, caller);
        socket.deliver(QStringLiteral("MEMBER_JOIN"), {{QStringLiteral("academy_id"), invite->academyId}, {QStringLiteral("user_id"), caller}});
        membership.insert(QStringLiteral("academy"), book->academies.value(invite->academyId));
        return DevJson::reply(membership);
    });

    router.add(kAcademyDelete, QStringLiteral("/api/v1/academies/{id}/members/@me"), [shared, &context, &socket](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const qint64 id = r.idParam(QStringLiteral("id"));
        const int row = book->membershipRow(id);
        if (row < 0)
            return academyNotFound();
        const qint64 caller = academyCallerOf(context, r);
        if (book->academies.value(id).value(QStringLiteral("owner_id")).toInteger() == caller)
            return DevJson::error(AcademyStatus::BadRequest, QStringLiteral("Transfer ownership before leaving"));
        book->memberships.removeAt(row);
        book->bump(id, -1);
        socket.deliver(QStringLiteral("MEMBER_LEAVE"), {{QStringLiteral("academy_id"), id}, {QStringLiteral("user_id"), caller}});
        return QHttpServerResponse(AcademyStatus::NoContent);
    });

    // The owner's changes reach every member as ACADEMY_UPDATE, a deletion as ACADEMY_DELETE.
    router.add(kAcademyPatch, QStringLiteral("/api/v1/academies/{id}"), [shared, &context, &socket](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (!book->academies.contains(id))
            return academyNotFound();
        QJsonObject academy = book->academies.value(id);
        if (academy.value(QStringLiteral("owner_id")).toInteger() != academyCallerOf(context, r))
            return DevJson::error(AcademyStatus::Forbidden, QStringLiteral("Only the owner can change the academy"));
        const QJsonObject body = DevJson::objectBody(r.http.body()).value_or(QJsonObject());
        QJsonObject changed{{QStringLiteral("id"), id}};
        for (const char *key : {"name", "description", "category", "tags", "is_public"}) {
            const QLatin1StringView k(key);
            if (body.contains(k)) {
                academy.insert(k, body.value(k));
                changed.insert(k, body.value(k));
            }
        }
        academy.insert(QStringLiteral("updated_at"), context.now().toUTC().toString(Qt::ISODateWithMs));
        book->academies.insert(id, academy);
        socket.deliver(QStringLiteral("ACADEMY_UPDATE"), changed);
        return DevJson::reply(academy);
    });

    router.add(kAcademyDelete, QStringLiteral("/api/v1/academies/{id}"), [shared, &context, &socket](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (!book->academies.contains(id))
            return academyNotFound();
        if (book->academies.value(id).value(QStringLiteral("owner_id")).toInteger() != academyCallerOf(context, r))
            return DevJson::error(AcademyStatus::Forbidden, QStringLiteral("Only the owner can delete the academy"));
        book->academies.remove(id);
        book->order.removeAll(id);
        if (const int row = book->membershipRow(id); row >= 0)
            book->memberships.removeAt(row);
        socket.deliver(QStringLiteral("ACADEMY_DELETE"), {{QStringLiteral("academy_id"), id}});
        return QHttpServerResponse(AcademyStatus::NoContent);
    });

    router.get(QStringLiteral("/api/v1/invites/{code}"), [shared](const DevRequest &r) {
        AcademyBook *book = &shared->ready();
        const QString code = r.param(QStringLiteral("code"));
        const SampleInvite *invite = sampleInvite(code);
        if (!invite || !book->academies.contains(invite->academyId))
            return DevJson::error(AcademyStatus::NotFound, QStringLiteral("Invite not found"));
        if (invite->refusal != 0)
            return DevJson::error(QHttpServerResponder::StatusCode(invite->refusal), QString::fromUtf8(invite->message));
        return DevJson::reply(QJsonObject{{QStringLiteral("code"), code},
                                          {QStringLiteral("academy_id"), invite->academyId},
                                          {QStringLiteral("academy"), book->academies.value(invite->academyId)}});
    });
}
