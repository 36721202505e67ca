#pragma once

#include "korvel_app_export.h"
#include "models/forum_tag.h"
#include "models/user.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// A homework assignment as a forum post card reads it.
struct KORVEL_APP_EXPORT AcademyAssignment {
    qint64 id = 0;
    qint64 groupId = 0;
    QString status;
    QString submissionVisibility;
    QDateTime answersRevealedAt;
    QDateTime dueAt;
    qint64 submittedCount = 0;
    qint64 pendingReviewCount = 0;
    QString mySubmissionStatus;
    QString myScoreText;
    std::optional<double> myPercent;

    static AcademyAssignment fromJson(const QJsonObject &json);
    bool operator==(const AcademyAssignment &) const = default;
};

// A forum post as the cards read it.
struct KORVEL_APP_EXPORT ForumPost {
    qint64 id = 0;
    qint64 channelId = 0;
    qint64 academyId = 0;
    std::optional<User> user;
    QString title;
    QString content;
    bool isPinned = false;
    bool isLocked = false;
    bool isSolved = false;
    qint64 upvoteCount = 0;
    qint64 replyCount = 0;
    bool hasUpvoted = false;
    QList<ForumTag> tags;
    qint64 assignmentId = 0;
    std::optional<AcademyAssignment> assignment;

    static ForumPost fromJson(const QJsonObject &json);
    ForumPost copyWith(const std::optional<AcademyAssignment> &assignment) const;
    bool isHomework() const { return assignmentId >= 1 || assignment.has_value(); }
};
