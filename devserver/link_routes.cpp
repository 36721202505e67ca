#include "link_routes.h"

#include "dev_router.h"
#include "sample_store.h"

#include "dev_json.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Status = QHttpServerResponder::StatusCode;

constexpr qint64 kSampleEvent = 1500000000000000001;
constexpr qint64 kOpenGroup = 1600000000000000001;
constexpr qint64 kHiddenGroup = 1600000000000000002;
constexpr qint64 kSamplePost = 1700000000000000001;
const QString kHiddenGroupInvite = QStringLiteral("Grp_Hidden");

QJsonObject sampleGroup(qint64 id)
{
    const bool hidden = id == kHiddenGroup;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("academy_id"), qint64(hidden ? 1100000000000000002 : 1100000000000000001)},
            {QStringLiteral("name"), hidden ? QStringLiteral("Evening readers") : QStringLiteral("Morning grammar")},
            {QStringLiteral("education_enabled"), true}};
}

QHttpServerResponse wrapped(const char *key, const QJsonObject &value)
{
    return DevJson::reply(QJsonObject{{QString::fromLatin1(key), value}});
}
} // namespace

void LinkRoutes::install(DevRouter &router, const SampleStore &store)
{
    router.get(QStringLiteral("/api/v1/academies/{id}"), [&store](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        for (const QJsonValue &academy : store.array(QStringLiteral("academies"))) {
            if (id > 0 && academy.toObject().value(QStringLiteral("id")).toInteger() == id)
                return QHttpServerResponse(QByteArrayLiteral("application/json"),
                                           QJsonDocument(academy.toObject()).toJson(QJsonDocument::Compact));
        }
        return QHttpServerResponse(QByteArrayLiteral("application/json"), QByteArrayLiteral("{\"error\":\"not_found\"}"),
                                   QHttpServerResponder::StatusCode::NotFound);
    });

    router.get(QStringLiteral("/api/v1/events/{id}"), [](const DevRequest &r) {
        if (r.idParam(QStringLiteral("id")) != kSampleEvent)
            return DevJson::error(Status::NotFound, QStringLiteral("Event not found"));
        return wrapped("event", {{QStringLiteral("id"), kSampleEvent},
                                 {QStringLiteral("academy_id"), qint64(1100000000000000002)},
                                 {QStringLiteral("channel_id"), qint64(1300000000000000010)},
                                 {QStringLiteral("teacher_id"), qint64(1200000000000000002)},
                                 {QStringLiteral("title"), QStringLiteral("Speaking club")},
                                 {QStringLiteral("starts_at"), QStringLiteral("2026-06-02T15:00:00.000Z")}});
    });
    router.get(QStringLiteral("/api/v1/groups/{id}"), [](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (id != kOpenGroup && id != kHiddenGroup)
            return DevJson::error(Status::NotFound, QStringLiteral("Group not found"));
        if (id == kHiddenGroup && r.query.queryItemValue(QStringLiteral("invite")) != kHiddenGroupInvite)
            return DevJson::error(Status::Forbidden, QStringLiteral("This group is private"));
        return wrapped("group", sampleGroup(id));
    });
    router.get(QStringLiteral("/api/v1/group-invites/{code}"), [](const DevRequest &r) {
        if (r.param(QStringLiteral("code")) != kHiddenGroupInvite)
            return DevJson::error(Status::NotFound, QStringLiteral("Invite not found"));
        return wrapped("group", sampleGroup(kHiddenGroup));
    });
    router.get(QStringLiteral("/api/v1/forum/posts/{id}"), [](const DevRequest &r) {
        if (r.idParam(QStringLiteral("id")) != kSamplePost)
            return DevJson::error(Status::NotFound, QStringLiteral("Post not found"));
        return wrapped("post", {{QStringLiteral("id"), kSamplePost},
                                {QStringLiteral("academy_id"), qint64(1100000000000000001)},
                                {QStringLiteral("channel_id"), qint64(1300000000000000004)},
                                {QStringLiteral("title"), QStringLiteral("How do I use the present perfect?")}});
    });
}
