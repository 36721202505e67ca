// Notification routing and in-app action URLs: a tapped notification, an official notice's
// action or an action link ends in a place to show.
#include "views/home/main_window_controller.h"

#include "services/local_notification_service.h"
#include "services/safe_url_launcher.h"
#include "services/system_notification_service.h"
#include "views/home/internal_action_url.h"
#include "views/home/notification_route.h"

#include <QDebug>

namespace {
std::optional<qint64> atLeastOneOrNone(const std::optional<qint64> &id)
{
    return id && *id >= 1 ? id : std::nullopt;
}
} // namespace

void MainWindowController::wireNotificationServices()
{
    if (!m_deps.wireNotificationServices)
        return;
    QPointer<MainWindowController> self(this);
    LocalNotificationService::instance().setOnNotificationPayloadTapped([self](const QVariantMap &payload) {
        if (self)
            self->handleNotificationPayload(payload);
    });
    SystemNotificationService::instance().onOpenNotices = [self] {
        if (self && self->m_mounted)
            self->startDetached(self->navigateToNotificationTargetTask({QStringLiteral("system_notification"), qint64(0)}));
    };
}

void MainWindowController::unwireNotificationServices()
{
    // A later window that took over keeps its callbacks.
    if (!m_deps.wireNotificationServices || current())
        return;
    // Without a main window a tapped payload waits in the service for the next one.
    LocalNotificationService::instance().setOnNotificationPayloadTapped(nullptr);
    SystemNotificationService::instance().onOpenNotices = nullptr;
}

void MainWindowController::handleNotificationPayload(const QVariantMap &payload)
{
    startDetached(handleNotificationPayloadTask(payload));
}

QCoro::Task<void> MainWindowController::handleNotificationPayloadTask(QVariantMap payload)
{
    if (!m_mounted)
        co_return;
    emit notificationPayloadRouted(payload);
    const Life l = life();
    const NotificationPayload p = NotificationPayload::read(payload);
    // The type and ids only: an action URL may carry an invite code.
    qDebug().noquote() << QStringLiteral("[MainWindowController] notification type=%1 channel=%2 partner=%3")
                              .arg(p.type, QString::number(p.channelId.value_or(0)), QString::number(p.partnerId.value_or(0)));
    if (!p.actionUrl.isEmpty()) {
        const bool handled = co_await tryHandleInternalActionUrl(p.actionUrl);
        if (handled || !alive(l))
            co_return;
    }
    const NotificationRoute route = NotificationRoute::decide(p);
    switch (route.kind) {
    case NotificationRoute::Kind::forumPost:
        co_await jumpToForumPostInChannel(*p.channelId, *p.postId, p.replyId, false);
        co_return;
    case NotificationRoute::Kind::teaching: {
        TeachingLinkRequest request;
        request.academyId = *p.academyId;
        request.assignmentId = p.assignmentId;
        request.groupId = p.groupId;
        request.initialTab = route.initialTab;
        request.initialReviewSubmissionId = p.submissionId;
        request.isFeedback = route.isFeedback;
        request.eventId = p.eventId;
        // The assignment form carries the reply; the type form carries the tab and the feedback flag.
        if (p.assignmentId && *p.assignmentId >= 1)
            request.replyId = p.replyId;
        startDetached(onDeepLinkTeachingTask(request));
        co_return;
    }
    case NotificationRoute::Kind::eventFeedback:
        onDeepLinkEventReceived(*p.eventId, true, p.sessionId, true);
        co_return;
    case NotificationRoute::Kind::profile:
        navigateToProfileSection(QStringLiteral("profile"));
        co_return;
    case NotificationRoute::Kind::event:
        onDeepLinkEventReceived(*p.eventId);
        co_return;
    case NotificationRoute::Kind::notices: {
        NotificationTarget notices{QStringLiteral("system_notification"), qint64(0)};
        co_await navigateToNotificationTargetTask(std::move(notices));
        co_return;
    }
    case NotificationRoute::Kind::target: {
        NotificationTarget target{p.type, p.partnerId, p.academyId, p.channelId, p.messageId, p.postId, p.replyId};
        co_await navigateToNotificationTargetTask(std::move(target));
        co_return;
    }
    }
}

void MainWindowController::navigateToNotificationTarget(const QVariantMap &target)
{
    const NotificationPayload p = NotificationPayload::read(target);
    startDetached(navigateToNotificationTargetTask({p.type, p.partnerId, p.academyId, p.channelId, p.messageId, p.postId, p.replyId}));
}

void MainWindowController::setNoticesState()
{
    m_isDmMode = true;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    m_isChannelSearchOpen = false;
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    emit changed();
}

void MainWindowController::setChannelState()
{
    m_isDmMode = false;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_isChannelSearchOpen = false;
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    m_mobileChannelPaneOpen = true;
    emit changed();
}

void MainWindowController::showNotices()
{
    setNoticesState();
    m_messageProvider->clearActiveChannel();
    selectDm(std::optional<qint64>(0));
    SystemNotificationService::instance().markAllAsRead();
}

void MainWindowController::afterNotificationDelay(int delayMs, std::function<bool()> stillTarget, std::function<void()> step)
{
    timer().schedule(delayMs, [l = life(), navigation = m_notificationNavigation, stillTarget = std::move(stillTarget),
                               step = std::move(step)] {
        // A newer navigation, or a selection that moved on, drops the step.
        if (!alive(l) || l.self->m_notificationNavigation != navigation || !stillTarget())
            return;
        step();
    });
}

QCoro::Task<void> MainWindowController::navigateToNotificationTargetTask(NotificationTarget target)
{
    if (!m_mounted)
        co_return;
    const quint64 navigation = ++m_notificationNavigation;
    const Life l = life();
    switch (notificationTargetKind(target.type, target.partnerId, target.channelId)) {
    case NotificationTargetKind::none:
        co_return;
    case NotificationTargetKind::notices:
        showNotices();
        co_return;
    case NotificationTargetKind::conversation: {
        const qint64 partnerId = *target.partnerId;
        setNoticesState();
        m_messageProvider->clearActiveChannel();
        selectDm(std::optional<qint64>(partnerId));
        if (target.messageId && *target.messageId > 0) {
            const QString messageId = QString::number(*target.messageId);
            afterNotificationDelay(
                dmJumpDelayMs, [this, partnerId] { return m_isDmMode && m_selectedDmId == partnerId; },
                [this, messageId] { jumpToDmMessage(messageId); });
        }
        co_return;
    }
    case NotificationTargetKind::channel:
        break;
    }
    const qint64 channelId = *target.channelId;
    const std::optional<Channel> channel = co_await showChannelById(channelId, atLeastOneOrNone(target.academyId));
    if (!channel || !alive(l) || m_notificationNavigation != navigation)
        co_return;
    if (channel->isForum() && target.postId && *target.postId > 0) {
        m_openForumReplyId = atLeastOneOrNone(target.replyId);
        m_openForumPostId = target.postId;
        emit changed();
    }
    // A voice, stage or queue notice opens the channel's lobby: joining waits for the user's Join.
    if (target.messageId && *target.messageId > 0) {
        const QString messageId = QString::number(*target.messageId);
        afterNotificationDelay(
            messageJumpDelayMs,
            [this, channelId] {
                const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
                return !m_isDmMode && selected && selected->id == channelId;
            },
            [this, messageId] { jumpToMessage(messageId); });
    }
}

QCoro::Task<std::optional<Channel>> MainWindowController::showChannelById(qint64 channelId, std::optional<qint64> academyHint)
{
    const Life l = life();
    setChannelState();
    qint64 academyId = academyHint.value_or(0);
    if (academyId < 1) {
        const QList<Channel> &all = m_channelProvider->allChannels();
        const auto it = std::find_if(all.cbegin(), all.cend(), [channelId](const Channel &c) { return c.id == channelId; });
        academyId = it != all.cend() ? it->academyId : 0;
    }
    if (academyId > 0) {
        const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
        const std::optional<Academy> academy = joinedAcademy(academyId);
        if (academy && (!selected || selected->id != academyId)) {
            m_openedAcademyId = academyId;
            m_academyProvider->selectAcademy(*academy);
            co_await onAcademySelectedTask(*academy, true, channelId);
            if (!alive(l))
                co_return std::nullopt;
        }
    }
    std::optional<Channel> channel = m_channelProvider->getChannelById(channelId);
    if (!channel && academyId > 0) {
        co_await m_channelProvider->fetchChannels(academyId);
        if (!alive(l))
            co_return std::nullopt;
        channel = m_channelProvider->getChannelById(channelId);
    }
    if (!channel)
        co_return std::nullopt;
    selectChannel(*channel);
    co_return channel;
}

std::optional<Academy> MainWindowController::joinedAcademy(qint64 academyId) const
{
    for (const Academy &academy : m_academyProvider->academies()) {
        if (academy.id == academyId)
            return academy;
    }
    return std::nullopt;
}

QCoro::Task<bool> MainWindowController::tryHandleInternalActionUrl(QString url)
{
    const InternalActionUrl action = InternalActionUrl::parse(url);
    using K = InternalActionUrl::Kind;
    using L = ParsedLink::Kind;
    switch (action.kind) {
    case K::none:
        co_return false;
    case K::profileSection:
        navigateToProfileSection(action.profileSection);
        co_return true;
    case K::teachingHub:
        if (const std::optional<Academy> &selected = m_academyProvider->selectedAcademy())
            openTeachingHub(*selected, action.gradesMode);
        else
            navigateToProfileSection(QStringLiteral("profile"));
        co_return true;
    case K::academyHome: {
        const QList<Academy> academies = m_academyProvider->academies();
        if (academies.isEmpty()) {
            openDiscover();
            co_return true;
        }
        m_isDmMode = false;
        m_isDiscoverOpen = false;
        m_isProfileOpen = false;
        m_mobileProfileDetailOpen = false;
        emit changed();
        m_openedAcademyId = academies.constFirst().id;
        m_academyProvider->selectAcademy(academies.constFirst());
        co_await onAcademySelectedTask(academies.constFirst());
        co_return true;
    }
    case K::link:
        break;
    }
    const ParsedLink &link = action.link;
    switch (link.kind) {
    case L::teaching: {
        const TeachingLink &t = link.teaching;
        onDeepLinkTeachingReceived(t.academyId, t.groupId, t.tab, t.feedback, t.eventId, t.sessionId);
        break;
    }
    case L::forumPost: {
        const ForumPostLink post = link.forumPost;
        co_await jumpToForumPostInChannel(post.channelId, post.postId, post.replyId, false);
        break;
    }
    case L::message: {
        const MessageLink message = link.message;
        co_await jumpToMessageInChannelTask(message.channelId, message.messageId, false);
        break;
    }
    case L::voiceInvite:
        onDeepLinkVoiceInviteReceived(link.voiceInvite);
        break;
    case L::group:
        onDeepLinkGroupInviteReceived(link.group.groupId, link.group.inviteCode.isEmpty() ? std::nullopt
                                                                                         : std::optional<QString>(link.group.inviteCode));
        break;
    case L::gift:
        onDeepLinkGiftReceived(link.code);
        break;
    case L::userInvite:
        onDeepLinkUserInviteReceived(link.code);
        break;
    case L::event:
        onDeepLinkEventReceived(link.id);
        break;
    case L::academy:
        onDeepLinkAcademyReceived(link.id);
        break;
    case L::channel:
        onDeepLinkChannelReceived(link.id);
        break;
    case L::academyInvite:
        onDeepLinkInviteReceived(link.code);
        break;
    case L::none:
    case L::signInCallback:
        co_return false;
    }
    co_return true;
}

void MainWindowController::handleSystemNotificationAction(const QString &action)
{
    startDetached(handleSystemNotificationActionTask(action));
}

QCoro::Task<void> MainWindowController::handleSystemNotificationActionTask(QString action)
{
    const QString trimmed = action.trimmed();
    if (trimmed.isEmpty() || !m_mounted)
        co_return;
    const Life l = life();
    if (co_await tryHandleInternalActionUrl(trimmed))
        co_return;
    if (!alive(l))
        co_return;
    // Only web addresses leave the client; the launcher checks them once more.
    const QString lower = trimmed.toLower();
    if (!lower.startsWith(QLatin1StringView("http://")) && !lower.startsWith(QLatin1StringView("https://")))
        co_return;
    if (m_deps.openExternal)
        co_await m_deps.openExternal(trimmed);
    else
        co_await SafeUrlLauncher::openExternal(trimmed);
}
