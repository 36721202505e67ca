#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QVariantMap>
#include <optional>

// The pure judgements of the live notices over the records the socket and the stores emit.
namespace LiveNoticeRules {

// Numbers may arrive as integers, reals or decimal text; truncated, a missing one is 0.
KORVEL_APP_EXPORT qint64 number(const QVariant &value);

// A started lesson is announced with no academy selected, in its own academy, or without one.
KORVEL_APP_EXPORT bool announcesLiveStart(const QVariantMap &event, std::optional<qint64> selectedAcademyId);

struct EndedLesson {
    qint64 eventId = 0;
    std::optional<qint64> sessionId;
    QString title; // trimmed; empty when none was given
};
// An ended lesson that may ask `me` for a rating (before the already-reviewed test): a real
// event, held, not mine to teach, and mine to attend or heard from its voice channel.
KORVEL_APP_EXPORT std::optional<EndedLesson> endedLessonPrompt(const QVariantMap &event, std::optional<qint64> me,
                                                               std::optional<qint64> currentVoiceChannelId);

// Whether `me` already reviewed the lesson. The board: "feedback" [{"id","user_id",
// "session_id"}], "sessions" [{"id","reviewed_by":[ids],"feedback_ids":[ids]}],
// "target_session_id". The event: "rating", "is_recurring", "completed_occurrences".
KORVEL_APP_EXPORT bool alreadyReviewed(const std::optional<QVariantMap> &board, const std::optional<QVariantMap> &event,
                                       std::optional<qint64> sessionId, qint64 me);

// Stars of a new review: its rating, else the board's review's, else the rounded average held
// within 1..5, else 0.
KORVEL_APP_EXPORT int newReviewStars(qint64 rating, std::optional<qint64> boardRating, double average);

} // namespace LiveNoticeRules
