#pragma once

#include "korvel_app_export.h"
#include "models/academy_group.h"
#include "models/user.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>

// An academy event as the cards read it: from the event object, or from a wrapper that holds
// it under "event" beside enrolment extras.
struct KORVEL_APP_EXPORT AcademyEvent {
    qint64 id = 0;
    qint64 academyId = 0;
    qint64 channelId = 0;
    qint64 groupId = 0;
    std::optional<AcademyGroup> group;
    qint64 teacherId = 0;
    std::optional<User> teacher;
    QString channelName;
    QString channelType;
    bool hasChannel = false;
    QString title;
    QString description;
    QString bannerUrl;
    QString status = QStringLiteral("scheduled");
    QDateTime startsAt;
    QDateTime endsAt;
    int durationMinutes = 60;
    bool isPaid = false;
    qint64 price = 0;
    qint64 maxAttendees = 0;
    qint64 attendeeCount = 0;
    bool isEnrolled = false;
    bool isRecurring = false;
    qint64 recurrenceCount = -1;
    qint64 plannedOccurrences = 0;
    qint64 completedOccurrences = 0;
    qint64 missedOccurrences = 0;
    qint64 hostStreak = 0;
    double ratingAverage = 0;
    qint64 ratingCount = 0;

    // Throws std::invalid_argument for an object without a usable id.
    static AcademyEvent fromJson(const QJsonObject &json);

    bool isCompleted(const QDateTime &now) const;
    QDateTime effectiveStartsAt() const { return startsAt; }
};

// One session of a recurring event, with the viewer's review of it.
struct KORVEL_APP_EXPORT EventSessionRun {
    qint64 id = 0;
    int sessionNumber = 1;
    QDateTime scheduledStartAt;
    QDateTime startedAt;
    qint64 ratingCount = 0;
    double averageRating = 0;
    bool myReviewed = false;
    int myRating = 0;
    std::optional<qint64> myFeedbackId;

    static EventSessionRun fromJson(const QJsonObject &json);
};

// An event's feedback board as the teaching store caches it.
struct KORVEL_APP_EXPORT EventFeedbackBoard {
    QList<EventSessionRun> sessions;
    std::optional<EventSessionRun> targetSession;
    std::optional<qint64> myFeedbackId;
    int myFeedbackRating = 0;
    qint64 ratingCount = 0;
    double averageRating = 0;

    static EventFeedbackBoard fromJson(const QJsonObject &json);
};
