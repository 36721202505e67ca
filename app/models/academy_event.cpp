#include "models/academy_event.h"

#include "models/json_read.h"
#include "models/timestamp.h"

#include <algorithm>

namespace {
QDateTime eventTimeOf(const QJsonValue &value)
{
    const std::optional<Timestamp> t = Timestamp::tryFromJson(value);
    return t ? t->toDateTime() : QDateTime();
}
qint64 eventIdOf(const QJsonValue &value)
{
    return JsonRead::int64OrText(value).value_or(0);
}
} // namespace

AcademyEvent AcademyEvent::fromJson(const QJsonObject &json)
{
    const QJsonObject e = json.value(QStringLiteral("event")).isObject() ? json.value(QStringLiteral("event")).toObject() : json;
    AcademyEvent out;
    out.id = eventIdOf(e.value(QStringLiteral("id")));
    if (out.id <= 0)
        throw std::invalid_argument("event without an id");
    out.academyId = eventIdOf(e.value(QStringLiteral("academy_id")));
    out.channelId = eventIdOf(e.value(QStringLiteral("channel_id")));
    out.groupId = eventIdOf(e.value(QStringLiteral("group_id")));
    if (e.value(QStringLiteral("group")).isObject())
        out.group = AcademyGroup::fromJson(e.value(QStringLiteral("group")).toObject());
    out.teacherId = eventIdOf(e.value(QStringLiteral("teacher_id")));
    if (e.value(QStringLiteral("teacher")).isObject())
        out.teacher = User::fromJson(e.value(QStringLiteral("teacher")).toObject());
    if (e.value(QStringLiteral("channel")).isObject()) {
        const QJsonObject channel = e.value(QStringLiteral("channel")).toObject();
        out.hasChannel = true;
        out.channelName = JsonRead::string(channel.value(QStringLiteral("name")), QString());
        out.channelType = JsonRead::string(channel.value(QStringLiteral("type")), QStringLiteral("text"));
    }
    out.title = JsonRead::string(e.value(QStringLiteral("title")), QString());
    out.description = JsonRead::string(e.value(QStringLiteral("description")), QString());
    out.bannerUrl = JsonRead::string(e.value(QStringLiteral("banner_url")), QString());
    out.status = JsonRead::string(e.value(QStringLiteral("status")), QStringLiteral("scheduled"));
    out.startsAt = eventTimeOf(e.value(QStringLiteral("starts_at")));
    out.endsAt = eventTimeOf(e.value(QStringLiteral("ends_at")));
    out.durationMinutes = int(std::clamp<qint64>(JsonRead::int64(e.value(QStringLiteral("duration_minutes")), 60), 0, 1000000));
    out.isPaid = JsonRead::boolean(e.value(QStringLiteral("is_paid")), false);
    out.price = JsonRead::int64(e.value(QStringLiteral("price_emeralds"))).value_or(JsonRead::int64(e.value(QStringLiteral("price_cents")), 0));
    out.maxAttendees = JsonRead::int64(e.value(QStringLiteral("max_attendees")), 0);
    out.attendeeCount = JsonRead::int64(e.value(QStringLiteral("attendee_count")), 0);
    out.isEnrolled = JsonRead::boolean(json.value(QStringLiteral("is_enrolled")), JsonRead::boolean(e.value(QStringLiteral("is_enrolled")), false));
    out.isRecurring = JsonRead::boolean(e.value(QStringLiteral("is_recurring")), false);
    out.recurrenceCount = JsonRead::int64(e.value(QStringLiteral("recurrence_count")), -1);
    out.plannedOccurrences = JsonRead::int64(e.value(QStringLiteral("planned_occurrences")), 0);
    out.completedOccurrences = JsonRead::int64(e.value(QStringLiteral("completed_occurrences")), 0);
    out.missedOccurrences = JsonRead::int64(e.value(QStringLiteral("missed_occurrences")), 0);
    out.hostStreak = JsonRead::int64(e.value(QStringLiteral("host_streak")), 0);
    out.ratingAverage = JsonRead::number(e.value(QStringLiteral("rating_average")), 0);
    out.ratingCount = JsonRead::int64(e.value(QStringLiteral("rating_count")), 0);
    return out;
}

bool AcademyEvent::isCompleted(const QDateTime &now) const
{
    if (status == QLatin1String("cancelled") || status == QLatin1String("completed"))
        return true;
    if (status == QLatin1String("live"))
        return false;
    if (isRecurring && recurrenceCount >= 0)
        return false;
    const QDateTime end = endsAt.isValid() ? endsAt : (startsAt.isValid() ? startsAt.addSecs(qint64(durationMinutes) * 60) : QDateTime());
    return end.isValid() && end < now;
}

EventSessionRun EventSessionRun::fromJson(const QJsonObject &json)
{
    EventSessionRun s;
    s.id = eventIdOf(json.value(QStringLiteral("id")));
    s.sessionNumber = int(JsonRead::int64(json.value(QStringLiteral("session_number")), 1));
    s.scheduledStartAt = eventTimeOf(json.value(QStringLiteral("scheduled_start_at")));
    s.startedAt = eventTimeOf(json.value(QStringLiteral("started_at")));
    s.ratingCount = JsonRead::int64(json.value(QStringLiteral("rating_count")), 0);
    s.averageRating = JsonRead::number(json.value(QStringLiteral("average_rating")), 0);
    s.myReviewed = JsonRead::boolean(json.value(QStringLiteral("my_reviewed")), false);
    s.myRating = int(JsonRead::int64(json.value(QStringLiteral("my_rating")), 0));
    s.myFeedbackId = JsonRead::int64OrText(json.value(QStringLiteral("my_feedback_id")));
    return s;
}

EventFeedbackBoard EventFeedbackBoard::fromJson(const QJsonObject &json)
{
    EventFeedbackBoard b;
    for (const QJsonValue &v : JsonRead::array(json.value(QStringLiteral("sessions"))))
        if (v.isObject())
            b.sessions.append(EventSessionRun::fromJson(v.toObject()));
    if (json.value(QStringLiteral("target_session")).isObject())
        b.targetSession = EventSessionRun::fromJson(json.value(QStringLiteral("target_session")).toObject());
    if (json.value(QStringLiteral("my_feedback")).isObject()) {
        const QJsonObject mine = json.value(QStringLiteral("my_feedback")).toObject();
        b.myFeedbackId = JsonRead::int64OrText(mine.value(QStringLiteral("id")));
        b.myFeedbackRating = int(JsonRead::int64(mine.value(QStringLiteral("rating")), 0));
        if (!b.myFeedbackId)
            b.myFeedbackId = 0;
    }
    b.ratingCount = JsonRead::int64(json.value(QStringLiteral("rating_count")), 0);
    b.averageRating = JsonRead::number(json.value(QStringLiteral("average_rating")), 0);
    return b;
}
