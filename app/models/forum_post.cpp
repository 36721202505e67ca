#include "models/forum_post.h"

#include "models/json_read.h"
#include "models/timestamp.h"

namespace {
QDateTime forumTimeOf(const QJsonValue &value)
{
    const std::optional<Timestamp> t = Timestamp::tryFromJson(value);
    return t ? t->toDateTime() : QDateTime();
}
} // namespace

AcademyAssignment AcademyAssignment::fromJson(const QJsonObject &json)
{
    AcademyAssignment a;
    a.id = JsonRead::int64OrText(json.value(QStringLiteral("id"))).value_or(0);
    a.groupId = JsonRead::int64OrText(json.value(QStringLiteral("group_id"))).value_or(0);
    a.status = JsonRead::string(json.value(QStringLiteral("status")), QString());
    a.submissionVisibility = JsonRead::string(json.value(QStringLiteral("submission_visibility")), QString());
    a.answersRevealedAt = forumTimeOf(json.value(QStringLiteral("answers_revealed_at")));
    a.dueAt = forumTimeOf(json.value(QStringLiteral("due_at")));
    a.submittedCount = JsonRead::int64(json.value(QStringLiteral("submitted_count")), 0);
    a.pendingReviewCount = JsonRead::int64(json.value(QStringLiteral("pending_review_count")), 0);
    const QJsonObject mine = JsonRead::object(json.value(QStringLiteral("my_submission")));
    a.mySubmissionStatus = JsonRead::string(mine.value(QStringLiteral("status")), QString());
    const QJsonObject grade = JsonRead::object(mine.value(QStringLiteral("grade")));
    a.myScoreText = JsonRead::anyAsText(grade.value(QStringLiteral("score"))).value_or(QString());
    a.myPercent = JsonRead::number(grade.value(QStringLiteral("percent")));
    return a;
}

ForumPost ForumPost::fromJson(const QJsonObject &json)
{
    ForumPost p;
    p.id = JsonRead::int64OrText(json.value(QStringLiteral("id"))).value_or(0);
    p.channelId = JsonRead::int64OrText(json.value(QStringLiteral("channel_id"))).value_or(0);
    p.academyId = JsonRead::int64OrText(json.value(QStringLiteral("academy_id"))).value_or(0);
    if (json.value(QStringLiteral("user")).isObject())
        p.user = User::fromJson(json.value(QStringLiteral("user")).toObject());
    p.title = JsonRead::string(json.value(QStringLiteral("title")), QString());
    p.content = JsonRead::string(json.value(QStringLiteral("content")), QString());
    p.isPinned = JsonRead::boolean(json.value(QStringLiteral("is_pinned")), false);
    p.isLocked = JsonRead::boolean(json.value(QStringLiteral("is_locked")), false);
    p.isSolved = JsonRead::boolean(json.value(QStringLiteral("is_solved")), false);
    p.upvoteCount = JsonRead::int64(json.value(QStringLiteral("upvote_count")), 0);
    p.replyCount = JsonRead::int64(json.value(QStringLiteral("reply_count")), 0);
    p.hasUpvoted = JsonRead::boolean(json.value(QStringLiteral("has_upvoted")), false);
    for (const QJsonValue &t : JsonRead::array(json.value(QStringLiteral("tags"))))
        if (t.isObject())
            p.tags.append(ForumTag::fromJson(t.toObject()));
    p.assignmentId = JsonRead::int64OrText(json.value(QStringLiteral("assignment_id"))).value_or(0);
    if (json.value(QStringLiteral("assignment")).isObject())
        p.assignment = AcademyAssignment::fromJson(json.value(QStringLiteral("assignment")).toObject());
    return p;
}

ForumPost ForumPost::copyWith(const std::optional<AcademyAssignment> &replacement) const
{
    ForumPost out = *this;
    out.assignment = replacement;
    return out;
}
