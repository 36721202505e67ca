// Live notices: short toasts for live happenings, most with an action that opens the thing
// concerned. Each record is judged and shown or dropped at once; an action re-checks the window.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "services/websocket_service.h"
#include "views/common/toast.h"
#include "views/home/live_notice_rules.h"
#include "views/links/open_assignment_by_id_stand_in.h"
#include "views/links/student_grades_sheet_stand_in.h"

using LiveNoticeRules::number;

namespace {
constexpr int kNoticeShortMs = 3000;
constexpr int kNoticeMediumMs = 4000;
constexpr int kNoticeLongMs = 5000;
constexpr int kNoticeRateMs = 7000;
} // namespace

void MainWindowController::showNotice(const QString &message, ToastType type, int durationMs, const QString &actionLabel,
                                      std::function<void()> action)
{
    // The action holds the window weakly: a tap after teardown does nothing.
    std::function<void()> guarded;
    if (action) {
        guarded = [self = QPointer<MainWindowController>(this), action = std::move(action)] {
            if (self && self->m_mounted)
                action();
        };
    }
    if (m_deps.notice) {
        m_deps.notice(message, type, durationMs, actionLabel, guarded);
        return;
    }
    if (m_deps.toast) {
        m_deps.toast(message, type);
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (!item || !item->window())
        return;
    ToastOptions options;
    options.durationMs = durationMs;
    if (guarded) {
        options.actionLabel = actionLabel;
        options.onAction = guarded;
    }
    AppToast::show(item->window(), message, type, options);
}

void MainWindowController::subscribeLiveNotices(WebSocketService *socket)
{
    unsubscribeLiveNotices();
    if (socket)
        m_noticeConnections.append(connect(socket, &WebSocketService::events, this, &MainWindowController::onSupportCaseEvent));
    m_noticeConnections.append(connect(m_eventProvider, &EventProvider::onLiveEventStarted, this, &MainWindowController::onLiveEventStarted));
    m_noticeConnections.append(connect(m_eventProvider, &EventProvider::onLiveEventEnded, this, &MainWindowController::onLiveEventEnded));
    m_noticeConnections.append(
        connect(m_onboardingProvider, &OnboardingProvider::onStepCompleted, this, &MainWindowController::onOnboardingStepCompleted));
    m_noticeConnections.append(
        connect(m_onboardingProvider, &OnboardingProvider::onOnboardingCompleted, this, &MainWindowController::onOnboardingCompleted));
    m_noticeConnections.append(
        connect(m_teachingProvider, &TeachingProvider::onSubmissionUpdated, this, &MainWindowController::onSubmissionUpdated));
    m_noticeConnections.append(connect(m_teachingProvider, &TeachingProvider::onAssignmentUpsert, this, &MainWindowController::onAssignmentUpsert));
    m_noticeConnections.append(connect(m_teachingProvider, &TeachingProvider::onGradeUpsert, this, &MainWindowController::onGradeUpsert));
    m_noticeConnections.append(connect(m_teachingProvider, &TeachingProvider::onFeedbackUpdated, this, &MainWindowController::onFeedbackUpdated));
}

void MainWindowController::unsubscribeLiveNotices()
{
    for (const QMetaObject::Connection &c : std::as_const(m_noticeConnections))
        disconnect(c);
    m_noticeConnections.clear();
}

void MainWindowController::onSupportCaseEvent(const WsEvent &event)
{
    if (!m_mounted)
        return;
    if (event.t == QLatin1StringView("REPORT_UPDATE") || event.t == QLatin1StringView("RESTRICTION_APPEAL_UPDATE"))
        showNotice(AppLocalizations::current().supportCaseUpdated(), ToastType::info, kNoticeShortMs);
}

void MainWindowController::onLiveEventStarted(const QVariantMap &event)
{
    if (!m_mounted)
        return;
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    if (!LiveNoticeRules::announcesLiveStart(event, selected ? std::optional<qint64>(selected->id) : std::nullopt))
        return;
    const AppLocalizations l10n = AppLocalizations::current();
    const QString title = event.contains(QStringLiteral("title")) ? event.value(QStringLiteral("title")).toString() : l10n.liveEventBadge();
    showNotice(l10n.liveEventStarted(title), ToastType::info, kNoticeShortMs);
}

void MainWindowController::onLiveEventEnded(const QVariantMap &event)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> me = signedInUserId();
    const std::optional<LiveNoticeRules::EndedLesson> lesson =
        LiveNoticeRules::endedLessonPrompt(event, me, m_voiceProvider->currentVoiceChannelId);
    if (!lesson)
        return;
    if (LiveNoticeRules::alreadyReviewed(m_teachingProvider->getEventFeedbackMap(lesson->eventId), m_eventProvider->getEventMapById(lesson->eventId),
                                         lesson->sessionId, *me))
        return;
    const AppLocalizations l10n = AppLocalizations::current();
    const QString title = lesson->title.isEmpty() ? l10n.liveEventBadge() : lesson->title;
    showNotice(l10n.eventEndedFeedbackToast(title), ToastType::info, kNoticeRateMs, l10n.liveNoticeRate(),
               [this, eventId = lesson->eventId, session = lesson->sessionId] { onDeepLinkEventReceived(eventId, true, session, true); });
}

void MainWindowController::onOnboardingStepCompleted(const QVariantMap &, const QVariantMap &step)
{
    if (!m_mounted)
        return;
    const QVariantMap progress = step.value(QStringLiteral("progress")).toMap();
    showNotice(AppLocalizations::current().onboardingStepCompletedToast(step.value(QStringLiteral("title")).toString(),
                                                                        number(progress.value(QStringLiteral("completed"))),
                                                                        number(progress.value(QStringLiteral("total")))),
               ToastType::success, kNoticeShortMs);
}

void MainWindowController::onOnboardingCompleted(const QVariantMap &state)
{
    if (!m_mounted)
        return;
    const QVariantMap configuration = state.value(QStringLiteral("configuration")).toMap();
    const qint64 academyId = number(configuration.value(QStringLiteral("academy_id")));
    const QString role = configuration.value(QStringLiteral("completion_role_name")).toString();
    const bool granted = state.value(QStringLiteral("progress")).toMap().value(QStringLiteral("completion_role_granted")).toBool();
    const AppLocalizations l10n = AppLocalizations::current();
    showNotice(granted && !role.isEmpty() ? l10n.onboardingCompletionRoleUnlocked(role) : l10n.liveNoticeOnboardingComplete(),
               ToastType::success, kNoticeShortMs);
    if (!granted || academyId <= 0)
        return;
    startDetached(m_memberProvider->fetchMembers(academyId));
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    if (selected && selected->id == academyId) {
        ChannelProvider::FetchOptions options;
        options.silent = true;
        startDetached(m_channelProvider->fetchChannels(academyId, options));
    }
}

void MainWindowController::onSubmissionUpdated(const QVariantMap &record)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> me = signedInUserId();
    if (!me)
        return;
    const qint64 academyId = number(record.value(QStringLiteral("academyId")));
    const qint64 assignmentId = number(record.value(QStringLiteral("assignmentId")));
    const qint64 studentId = number(record.value(QStringLiteral("studentId")));
    const QString action = record.value(QStringLiteral("action")).toString();
    const QVariantMap submission = record.value(QStringLiteral("submission")).toMap();
    const std::optional<QVariantMap> assignment = m_teachingProvider->findCachedAssignmentById(academyId, assignmentId);
    const AppLocalizations l10n = AppLocalizations::current();
    const QString cachedTitle = assignment ? assignment->value(QStringLiteral("title")).toString() : QString();
    const QString title = cachedTitle.isEmpty() ? l10n.teachingTabHomework() : cachedTitle;
    const qint64 replyId = number(submission.value(QStringLiteral("forum_reply_id")));
    const auto open = [this, academyId, assignmentId, replyId] {
        OpenAssignmentByIdStandIn::openAssignmentById(parent(), academyId, assignmentId,
                                                      replyId > 0 ? std::optional<qint64>(replyId) : std::nullopt, std::nullopt);
    };
    if ((action == QLatin1StringView("submit") || action == QLatin1StringView("resubmit")) && studentId != *me) {
        const QVariantMap student = submission.value(QStringLiteral("student")).toMap();
        QString name = student.value(QStringLiteral("display_name")).toString();
        if (name.isEmpty())
            name = student.value(QStringLiteral("username")).toString();
        if (name.isEmpty())
            name = l10n.userWithId(studentId);
        showNotice(l10n.liveHomeworkSubmittedToast(name, title), ToastType::info, kNoticeMediumMs, l10n.homeworkReviewAction(), open);
    } else if (action == QLatin1StringView("request_revision") && studentId == *me) {
        showNotice(l10n.liveHomeworkRevisionToast(title), ToastType::warning, kNoticeLongMs, l10n.liveNoticeOpen(), open);
    } else if (action == QLatin1StringView("grade") && studentId == *me) {
        // A graded submission is told by the grade notice, unless the scale grades nothing.
        const bool ungraded = assignment && assignment->value(QStringLiteral("grading_scale")).toString() == QLatin1StringView("ungraded");
        if (number(submission.value(QStringLiteral("grade_id"))) > 0 && !ungraded)
            return;
        showNotice(l10n.liveHomeworkReviewedToast(title), ToastType::success, kNoticeMediumMs, l10n.onboardingOpenAction(), open);
    }
}

void MainWindowController::onAssignmentUpsert(const QVariantMap &record)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> me = signedInUserId();
    const QString action = record.value(QStringLiteral("action")).toString();
    const QVariantMap assignment = record.value(QStringLiteral("assignment")).toMap();
    if (!me || (action != QLatin1StringView("create") && action != QLatin1StringView("publish")))
        return;
    if (!assignment.value(QStringLiteral("is_published")).toBool() || number(assignment.value(QStringLiteral("teacher_id"))) == *me)
        return;
    const qint64 academyId = number(record.value(QStringLiteral("academyId")));
    const qint64 assignmentId = number(assignment.value(QStringLiteral("id")));
    const AppLocalizations l10n = AppLocalizations::current();
    showNotice(l10n.liveAssignmentCreatedToast(assignment.value(QStringLiteral("title")).toString()), ToastType::info, kNoticeMediumMs,
               l10n.liveNoticeOpen(), [this, academyId, assignmentId] {
                   OpenAssignmentByIdStandIn::openAssignmentById(parent(), academyId, assignmentId, std::nullopt, std::nullopt);
               });
}

void MainWindowController::onGradeUpsert(const QVariantMap &record)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> me = signedInUserId();
    const QVariantMap grade = record.value(QStringLiteral("grade")).toMap();
    if (!me || number(grade.value(QStringLiteral("student_id"))) != *me)
        return;
    const qint64 academyId = number(record.value(QStringLiteral("academyId")));
    const qint64 groupId = number(grade.value(QStringLiteral("group_id")));
    // The grading records (scales and categories) are not built yet: their display texts come
    // with the grade until then.
    const QString score = grade.value(QStringLiteral("score_display")).toString();
    const QString category = grade.value(QStringLiteral("category_label")).toString();
    const AppLocalizations l10n = AppLocalizations::current();
    const QString text = record.value(QStringLiteral("isUpdate")).toBool() ? l10n.liveGradeUpdatedToast(score, category)
                                                                           : l10n.liveGradeReceivedToast(score, category);
    if (!joinedAcademy(academyId)) {
        showNotice(text, ToastType::success, kNoticeMediumMs);
        return;
    }
    showNotice(text, ToastType::success, kNoticeMediumMs, l10n.viewGradesShort(), [this, academyId, me, groupId] {
        StudentGradesSheetStandIn::show(parent(), academyId, *me, groupId > 0 ? std::optional<qint64>(groupId) : std::nullopt);
    });
}

void MainWindowController::onFeedbackUpdated(const QVariantMap &record)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> me = signedInUserId();
    const qint64 eventId = number(record.value(QStringLiteral("eventId")));
    if (!me || eventId <= 0)
        return;
    const QString action = record.value(QStringLiteral("action")).toString();
    const qint64 hostId = number(record.value(QStringLiteral("hostId")));
    const qint64 reviewerId = number(record.value(QStringLiteral("reviewerId")));
    const AppLocalizations l10n = AppLocalizations::current();
    const auto reviews = [this, eventId] { onDeepLinkEventReceived(eventId, true, std::nullopt, false); };
    if (action == QLatin1StringView("reply") && !record.value(QStringLiteral("hostReply")).toString().trimmed().isEmpty() &&
        reviewerId == *me && hostId != *me) {
        showNotice(l10n.feedbackReplyToastTitle(), ToastType::info, kNoticeLongMs, l10n.liveNoticeReviews(), reviews);
        return;
    }
    if (action != QLatin1StringView("create") || hostId != *me || reviewerId == *me)
        return;
    std::optional<qint64> boardRating;
    if (const std::optional<QVariantMap> board = m_teachingProvider->getEventFeedbackMap(eventId)) {
        const qint64 feedbackId = number(record.value(QStringLiteral("feedbackId")));
        for (const QVariant &f : board->value(QStringLiteral("feedback")).toList()) {
            if (number(f.toMap().value(QStringLiteral("id"))) == feedbackId)
                boardRating = number(f.toMap().value(QStringLiteral("rating")));
        }
    }
    const int stars = LiveNoticeRules::newReviewStars(number(record.value(QStringLiteral("rating"))), boardRating,
                                                      record.value(QStringLiteral("avg")).toDouble());
    showNotice(stars == 0 ? l10n.liveNoticeEventHostReviews() : l10n.feedbackNewReviewToastTitle(stars), ToastType::success, kNoticeLongMs,
               l10n.liveNoticeReviews(), reviews);
}
