#include "views/chat/embeds/event_embed_rules.h"

namespace EventEmbedRules {

std::optional<EventSessionRun> targetSession(const EventFeedbackBoard &board, std::optional<qint64> sessionId)
{
    if (sessionId && *sessionId >= 1) {
        for (const EventSessionRun &s : board.sessions)
            if (s.id == *sessionId)
                return s;
    }
    return board.targetSession;
}

bool boardCovers(const EventFeedbackBoard &board, std::optional<qint64> sessionId)
{
    if (!sessionId)
        return true;
    if (board.targetSession && board.targetSession->id == *sessionId)
        return true;
    for (const EventSessionRun &s : board.sessions)
        if (s.id == *sessionId)
            return true;
    return false;
}

bool reviewed(bool isFeedback, bool isHost, const std::optional<EventFeedbackBoard> &board, std::optional<qint64> sessionId)
{
    if (!isFeedback || isHost || !board)
        return false;
    if (const std::optional<EventSessionRun> target = targetSession(*board, sessionId))
        if (target->myFeedbackId || target->myReviewed)
            return true;
    return !sessionId && board->myFeedbackId.has_value();
}

Status status(const AcademyEvent &event, bool isFeedback, bool isHost, bool isReviewed, const QDateTime &now, const AppLocalizations &l10n)
{
    if (isFeedback)
        return {l10n.eventFeedbackEmbedTitle(), isHost ? Tint::Accent : (isReviewed ? Tint::Success : Tint::Warning)};
    if (event.status == QLatin1String("live"))
        return {l10n.live(), Tint::Live};
    if (event.status == QLatin1String("cancelled"))
        return {l10n.eventCancelled(), Tint::Error};
    if (event.isCompleted(now))
        return {l10n.completed(), Tint::Tertiary};
    return {l10n.upcoming(), Tint::Accent};
}

Ratings ratings(const AcademyEvent &event, const std::optional<EventFeedbackBoard> &board, std::optional<qint64> sessionId, bool isReviewed)
{
    Ratings out;
    const std::optional<EventSessionRun> target = board ? targetSession(*board, sessionId) : std::nullopt;
    if (target && target->ratingCount >= 1) {
        out.count = target->ratingCount;
        out.average = target->averageRating;
    } else if (board && board->ratingCount >= 1) {
        out.count = board->ratingCount;
        out.average = board->averageRating;
    } else {
        out.count = event.ratingCount;
        out.average = event.ratingAverage;
    }
    if (isReviewed) {
        if (target && target->myRating >= 1)
            out.mine = target->myRating;
        else if (board)
            out.mine = board->myFeedbackRating;
    }
    return out;
}

QString heldText(const AcademyEvent &event, const AppLocalizations &l10n)
{
    if (event.isRecurring) {
        qint64 total = 0;
        if (event.plannedOccurrences >= 1)
            total = event.plannedOccurrences;
        else if (event.recurrenceCount >= 1)
            total = event.recurrenceCount + event.completedOccurrences + event.missedOccurrences;
        if (total >= 1 && event.completedOccurrences >= 1)
            return l10n.eventHeldOfTotalShort(int(event.completedOccurrences), int(total));
    }
    if (event.completedOccurrences >= 1)
        return l10n.eventHeldCountShort(int(event.completedOccurrences));
    return l10n.recurring();
}

std::optional<Chip> streakOrMissed(const AcademyEvent &event, const AppLocalizations &l10n)
{
    if (event.hostStreak >= 2)
        return Chip{l10n.eventHostStreakValue(int(event.hostStreak)), Tint::Warning};
    if (event.missedOccurrences >= 1)
        return Chip{l10n.eventMissedCountBadge(int(event.missedOccurrences)), Tint::Error};
    return std::nullopt;
}

bool showsRecurrence(const AcademyEvent &event)
{
    return event.isRecurring || event.completedOccurrences >= 2 || event.hostStreak >= 2;
}

std::optional<Chip> attendance(const AcademyEvent &event)
{
    if (event.attendeeCount < 1 && event.maxAttendees < 1)
        return std::nullopt;
    if (event.maxAttendees < 1)
        return Chip{QString::number(event.attendeeCount), Tint::None};
    Chip chip{QString::number(event.attendeeCount) + u'/' + QString::number(event.maxAttendees), Tint::None};
    if (event.attendeeCount >= event.maxAttendees)
        chip.tint = Tint::Error;
    else if (double(event.attendeeCount) / double(event.maxAttendees) >= 0.8)
        chip.tint = Tint::Warning;
    return chip;
}

QString ratingText(const Ratings &r)
{
    return QString::number(r.average, 'f', 1) + QStringLiteral(" (") + QString::number(r.count) + u')';
}

Button button(const AcademyEvent &event, bool isFeedback, bool isHost, bool isReviewed, const Ratings &r, const AppLocalizations &l10n)
{
    if (isFeedback && isHost) {
        return {r.count < 1 ? l10n.eventFeedbackEmbedViewReviews() : l10n.eventFeedbackEmbedViewReviewsCount(int(r.count)), Tint::Accent,
                QStringLiteral("feedback")};
    }
    if (isFeedback && isReviewed) {
        const QString mine = r.mine >= 1 ? QString::number(r.mine) + QStringLiteral("★ · ") : QString();
        return {mine + l10n.eventSessionReviewedBadge(), Tint::Success, QStringLiteral("reviewed")};
    }
    if (isFeedback)
        return {l10n.eventFeedbackEmbedCta(), Tint::Warning, QStringLiteral("feedback")};
    if (event.status == QLatin1String("live"))
        return {l10n.joinLive(), Tint::Accent, QStringLiteral("live")};
    return {l10n.viewEvent(), Tint::Accent, QStringLiteral("date")};
}

bool canManage(std::optional<qint64> viewerId, const AcademyEvent &event, std::optional<qint64> academyOwnerId,
               std::optional<quint64> memberPermissions)
{
    if (!viewerId || *viewerId < 1)
        return false;
    if (event.teacherId == *viewerId)
        return true;
    if (academyOwnerId && *academyOwnerId == *viewerId)
        return true;
    return memberPermissions && (*memberPermissions & kManageEventBits) != 0;
}

} // namespace EventEmbedRules
