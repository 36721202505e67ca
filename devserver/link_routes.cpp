#include "link_routes.h"

#include "dev_router.h"
#include "embed_group_fixtures.h"
#include "sample_store.h"

#include "dev_json.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace {
using Status = QHttpServerResponder::StatusCode;

constexpr qint64 kSampleEvent = 1500000000000000001;
constexpr qint64 kOpenGroup = 1600000000000000001;
constexpr qint64 kHiddenGroup = 1600000000000000002;
constexpr qint64 kSamplePost = 1700000000000000001;
const QString kHiddenGroupInvite = QStringLiteral("Grp_Hidden");
constexpr qint64 kHiddenPost = 1700000000000000002;
constexpr qint64 kRemovedPost = 1700000000000000003;

// Events the cards show, one for each status: 1500000000000000002 live and recurring (2 of 6
// held, a streak of 3), ...03 cancelled, ...04 completed with a full room and ratings.
std::optional<QJsonObject> embedEvent(qint64 id)
{
    const auto base = [](qint64 eventId, const char *title, const char *status) {
        return QJsonObject{{QStringLiteral("id"), eventId},
                           {QStringLiteral("academy_id"), qint64(1100000000000000001)},
                           {QStringLiteral("channel_id"), qint64(1300000000000000005)},
                           {QStringLiteral("channel"), QJsonObject{{QStringLiteral("id"), qint64(1300000000000000005)},
                                                                  {QStringLiteral("name"), QStringLiteral("Study hall")},
                                                                  {QStringLiteral("type"), QStringLiteral("voice")}}},
                           {QStringLiteral("teacher_id"), qint64(1200000000000000002)},
                           {QStringLiteral("teacher"), QJsonObject{{QStringLiteral("id"), qint64(1200000000000000002)},
                                                                  {QStringLiteral("username"), QStringLiteral("dilnoza")},
                                                                  {QStringLiteral("display_name"), QStringLiteral("Dilnoza")}}},
                           {QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("description"), QStringLiteral("Bring your notebook.")},
                           {QStringLiteral("status"), QString::fromLatin1(status)},
                           {QStringLiteral("starts_at"), QStringLiteral("2026-06-02T15:00:00.000Z")},
                           {QStringLiteral("duration_minutes"), 90}};
    };
    QJsonObject e;
    if (id == 1500000000000000002) {
        e = base(id, "Olympiad practice", "live");
        e.insert(QStringLiteral("is_recurring"), true);
        e.insert(QStringLiteral("planned_occurrences"), 6);
        e.insert(QStringLiteral("completed_occurrences"), 2);
        e.insert(QStringLiteral("host_streak"), 3);
        e.insert(QStringLiteral("attendee_count"), 8);
        e.insert(QStringLiteral("max_attendees"), 10);
    } else if (id == 1500000000000000003) {
        e = base(id, "Geometry review", "cancelled");
        e.insert(QStringLiteral("is_paid"), true);
        e.insert(QStringLiteral("price_emeralds"), 40);
    } else if (id == 1500000000000000004) {
        e = base(id, "Mock exam", "completed");
        e.insert(QStringLiteral("attendee_count"), 10);
        e.insert(QStringLiteral("max_attendees"), 10);
        e.insert(QStringLiteral("rating_average"), 4.5);
        e.insert(QStringLiteral("rating_count"), 12);
    } else {
        return std::nullopt;
    }
    return e;
}

// The feedback board of every event above: two sessions, the viewer reviewed the first.
QJsonObject embedFeedbackBoard(qint64 sessionId)
{
    const QJsonObject first{{QStringLiteral("id"), 501}, {QStringLiteral("session_number"), 1},
                            {QStringLiteral("started_at"), QStringLiteral("2026-05-26T15:00:00.000Z")},
                            {QStringLiteral("rating_count"), 5}, {QStringLiteral("average_rating"), 4.2},
                            {QStringLiteral("my_reviewed"), true}, {QStringLiteral("my_rating"), 4}, {QStringLiteral("my_feedback_id"), 77}};
    const QJsonObject second{{QStringLiteral("id"), 502}, {QStringLiteral("session_number"), 2},
                             {QStringLiteral("scheduled_start_at"), QStringLiteral("2026-06-02T15:00:00.000Z")}};
    return {{QStringLiteral("sessions"), QJsonArray{first, second}},
            {QStringLiteral("target_session"), sessionId == 501 ? first : second},
            {QStringLiteral("rating_count"), 5},
            {QStringLiteral("average_rating"), 4.2}};
}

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
        // Academies the sample user has not joined: the discoverable ones.
        for (const QJsonValue &academy : store.object(QStringLiteral("discover")).value(QStringLiteral("academies")).toArray()) {
            if (id > 0 && academy.toObject().value(QStringLiteral("id")).toInteger() == id)
                return DevJson::reply(academy.toObject());
        }
        return QHttpServerResponse(QByteArrayLiteral("application/json"), QByteArrayLiteral("{\"error\":\"not_found\"}"),
                                   QHttpServerResponder::StatusCode::NotFound);
    });

    router.get(QStringLiteral("/api/v1/events/{id}"), [](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (const std::optional<QJsonObject> event = embedEvent(id))
            return DevJson::reply(*event);
        if (id != kSampleEvent)
            return DevJson::error(Status::NotFound, QStringLiteral("Event not found"));
        return wrapped("event", {{QStringLiteral("id"), kSampleEvent},
                                 {QStringLiteral("academy_id"), qint64(1100000000000000002)},
                                 {QStringLiteral("channel_id"), qint64(1300000000000000010)},
                                 {QStringLiteral("teacher_id"), qint64(1200000000000000002)},
                                 {QStringLiteral("title"), QStringLiteral("Speaking club")},
                                 {QStringLiteral("starts_at"), QStringLiteral("2026-06-02T15:00:00.000Z")}});
    });
    router.get(QStringLiteral("/api/v1/events/{id}/feedback"), [](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        if (!embedEvent(id) && id != kSampleEvent)
            return DevJson::error(Status::NotFound, QStringLiteral("Event not found"));
        return DevJson::reply(embedFeedbackBoard(r.query.queryItemValue(QStringLiteral("session_id")).toLongLong()));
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
        if (const std::optional<QJsonObject> group = EmbedGroupFixtures::byInvite(r.param(QStringLiteral("code"))))
            return wrapped("group", *group);
        if (r.param(QStringLiteral("code")) != kHiddenGroupInvite)
            return DevJson::error(Status::NotFound, QStringLiteral("Invite not found"));
        return wrapped("group", sampleGroup(kHiddenGroup));
    });
    router.get(QStringLiteral("/api/v1/forum/posts/{id}"), [](const DevRequest &r) {
        const qint64 id = r.idParam(QStringLiteral("id"));
        // Posts the cards meet gone: one the caller may not see, one removed for good.
        if (id == kHiddenPost)
            return DevJson::error(Status::Forbidden, QStringLiteral("You cannot see this post"));
        if (id == kRemovedPost)
            return DevJson::error(Status::Gone, QStringLiteral("This post was removed"));
        if (id != kSamplePost)
            return DevJson::error(Status::NotFound, QStringLiteral("Post not found"));
        return wrapped("post", {{QStringLiteral("id"), kSamplePost},
                                {QStringLiteral("academy_id"), qint64(1100000000000000001)},
                                {QStringLiteral("channel_id"), qint64(1300000000000000004)},
                                {QStringLiteral("title"), QStringLiteral("How do I use the present perfect?")},
                                {QStringLiteral("content"), QStringLiteral("I keep mixing it up with the **past simple**.")},
                                {QStringLiteral("upvote_count"), 1250},
                                {QStringLiteral("reply_count"), 4},
                                {QStringLiteral("is_solved"), true},
                                {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), qint64(1200000000000000002)},
                                                                    {QStringLiteral("username"), QStringLiteral("dilnoza")},
                                                                    {QStringLiteral("display_name"), QStringLiteral("Dilnoza")}}},
                                {QStringLiteral("tags"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), QStringLiteral("grammar")}, {QStringLiteral("color"), QStringLiteral("#3B82F6")}},
                                                                   QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("name"), QStringLiteral("tenses")}},
                                                                   QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("b1")}},
                                                                   QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("name"), QStringLiteral("extra")}}}}});
    });
}
