#include "views/home/live_notice_rules.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace LiveNoticeRules {

qint64 number(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        return std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(std::trunc(d)) : 0;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 i = value.toString().toLongLong(&ok);
        if (ok)
            return i;
        const double d = value.toString().toDouble(&ok);
        return ok && std::isfinite(d) && std::abs(d) < 9.2e18 ? qint64(std::trunc(d)) : 0;
    }
    default: {
        bool ok = false;
        const qint64 i = value.toLongLong(&ok);
        return ok ? i : 0;
    }
    }
}

bool announcesLiveStart(const QVariantMap &event, std::optional<qint64> selectedAcademyId)
{
    const qint64 academyId = number(event.value(QStringLiteral("academy_id")));
    return !selectedAcademyId || academyId == 0 || academyId == *selectedAcademyId;
}

std::optional<EndedLesson> endedLessonPrompt(const QVariantMap &event, std::optional<qint64> me, std::optional<qint64> currentVoiceChannelId)
{
    if (!me)
        return std::nullopt;
    const qint64 eventId = number(event.value(QStringLiteral("event_id")));
    if (eventId <= 0)
        return std::nullopt;
    const QVariant held = event.value(QStringLiteral("verified_held"));
    if (held.typeId() == QMetaType::Bool && !held.toBool())
        return std::nullopt;
    if (number(event.value(QStringLiteral("teacher_id"))) == *me)
        return std::nullopt;
    const qint64 channelId = number(event.value(QStringLiteral("channel_id")));
    const bool enrolled = event.value(QStringLiteral("is_enrolled")).typeId() == QMetaType::Bool && event.value(QStringLiteral("is_enrolled")).toBool();
    if (!enrolled && !(channelId > 0 && currentVoiceChannelId == channelId))
        return std::nullopt;
    EndedLesson lesson;
    lesson.eventId = eventId;
    const qint64 session = number(event.value(QStringLiteral("session_id")));
    if (session >= 1)
        lesson.sessionId = session;
    lesson.title = event.value(QStringLiteral("title")).toString().trimmed();
    return lesson;
}

namespace {
bool listHas(const QVariant &list, qint64 id)
{
    const QVariantList values = list.toList();
    return std::any_of(values.cbegin(), values.cend(), [id](const QVariant &v) { return number(v) == id; });
}
} // namespace

bool alreadyReviewed(const std::optional<QVariantMap> &board, const std::optional<QVariantMap> &event, std::optional<qint64> sessionId, qint64 me)
{
    if (!board) {
        if (!event || number(event->value(QStringLiteral("rating"))) <= 0)
            return false;
        return !sessionId || (!event->value(QStringLiteral("is_recurring")).toBool() &&
                              number(event->value(QStringLiteral("completed_occurrences"))) <= 1);
    }
    std::optional<QVariantMap> mine;
    for (const QVariant &f : board->value(QStringLiteral("feedback")).toList()) {
        if (number(f.toMap().value(QStringLiteral("user_id"))) == me) {
            mine = f.toMap();
            break;
        }
    }
    if (!sessionId)
        return mine.has_value();
    for (const QVariant &s : board->value(QStringLiteral("sessions")).toList()) {
        const QVariantMap run = s.toMap();
        if (number(run.value(QStringLiteral("id"))) != *sessionId)
            continue;
        if (listHas(run.value(QStringLiteral("reviewed_by")), me))
            return true;
        if (mine && listHas(run.value(QStringLiteral("feedback_ids")), number(mine->value(QStringLiteral("id")))))
            return true;
    }
    if (!mine)
        return false;
    const qint64 feedbackSession = number(mine->value(QStringLiteral("session_id")));
    if (feedbackSession > 0)
        return feedbackSession == *sessionId;
    return number(board->value(QStringLiteral("target_session_id"))) == *sessionId;
}

int newReviewStars(qint64 rating, std::optional<qint64> boardRating, double average)
{
    if (rating >= 1)
        return int(rating);
    if (boardRating && *boardRating >= 1)
        return int(*boardRating);
    if (average > 0)
        return std::clamp(int(std::round(average)), 1, 5);
    return 0;
}

} // namespace LiveNoticeRules
