// The deep-link handlers, the teaching link and the teaching hub. Each link begins a session: a
// newer link cancels the older one's waiting sheet and stops it at its next check. Log lines
// carry the link's kind and ids only; invite, gift and voice-invite codes never reach them.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/deep_link_service.h"
#include "views/links/deep_link_fetch_result.h"
#include "views/links/deep_link_resolver.h"
#include "views/links/deep_link_resolver_cancel_token.h"
#include "views/links/event_details_sheet_stand_in.h"
#include "views/links/gift_redeem_dialog_stand_in.h"
#include "views/links/group_details_sheet_stand_in.h"
#include "views/chat/embeds/invite_embed_card.h"
#include "views/links/invite_embed_card_stand_in.h"
#include "views/links/open_assignment_by_id_stand_in.h"
#include "views/links/student_grades_sheet_stand_in.h"
#include "views/links/user_invite_accept_dialog_stand_in.h"

#include <QDebug>
#include <QJsonObject>
#include <QUrl>

namespace {
constexpr qint64 administratorBit = 0x80000000LL;
constexpr qint64 manageAcademyBit = 0x8;
constexpr qint64 manageAcademyEventsBit = 0x80000;

void logLink(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[MainWindowController] Deep link: ") + line;
}

QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The resolver's load for a link into an academy: reloads the academy list and finds whether
// the user is a member; a transient failure without the academy reads as connectivity.
std::function<QCoro::Task<DeepLinkFetchResult>()> academyMembershipLoad(AcademyProvider *provider, qint64 academyId)
{
    return [academies = QPointer<AcademyProvider>(provider), academyId]() -> QCoro::Task<DeepLinkFetchResult> {
        if (!academies) {
            DeepLinkFetchResult result = DeepLinkFetchResult::notFound();
            co_return result;
        }
        AcademyProvider::FetchOptions options;
        options.silent = true;
        options.bypassOfflineGate = true;
        options.maxTransientRetries = 3;
        const std::optional<ApiResponse> response = co_await academies->fetchAcademies(options);
        if (!academies) {
            DeepLinkFetchResult result = DeepLinkFetchResult::notFound();
            co_return result;
        }
        const QList<Academy> &list = academies->academies();
        const bool member = std::any_of(list.cbegin(), list.cend(), [academyId](const Academy &a) { return a.id == academyId; });
        if (!member && response && response->isConnectivityOrTransientError()) {
            DeepLinkFetchResult result = DeepLinkFetchResult::connectivity(std::nullopt, response->statusCode() >= 500);
            co_return result;
        }
        DeepLinkFetchResult result = DeepLinkFetchResult::success(member);
        co_return result;
    };
}

} // namespace

DeepLinkService &MainWindowController::links() const
{
    return m_deps.links ? *m_deps.links : DeepLinkService::instance();
}

// ---------------------------------------------------------------------------------------------
// Sessions

MainWindowController::DeepLinkSession MainWindowController::beginDeepLinkSession(bool claimNavigation)
{
    if (claimNavigation)
        m_deepLinkClaimedNavigation = true;
    if (m_deepLinkCancelToken)
        m_deepLinkCancelToken->cancel();
    ++m_deepLinkGeneration;
    m_deepLinkCancelToken = std::make_shared<DeepLinkResolverCancelToken>();
    return {m_deepLinkGeneration, m_deepLinkCancelToken};
}

void MainWindowController::finishDeepLinkToken(const std::shared_ptr<DeepLinkResolverCancelToken> &token)
{
    if (token && token == m_deepLinkCancelToken)
        m_deepLinkCancelToken.reset();
}

QCoro::Task<bool> MainWindowController::resolveLinkAcademy(DeepLinkSession session, qint64 academyId, QString waiting,
                                                          bool askServer)
{
    if (!askServer) {
        finishDeepLinkToken(session.token);
        co_return true;
    }
    const Life l = life();
    const QString notFound = AppLocalizations::current().invalidInviteDesc();
    const std::optional<QVariant> value =
        co_await resolveLink(session, std::move(waiting), notFound, academyMembershipLoad(m_academyProvider, academyId));
    finishDeepLinkToken(session.token);
    co_return alive(l) && isDeepLinkCurrent(session.generation) && value.has_value();
}

QCoro::Task<std::optional<QVariant>> MainWindowController::resolveLink(DeepLinkSession session, QString waiting, QString notFound,
                                                                        std::function<QCoro::Task<DeepLinkFetchResult>()> load)
{
    DeepLinkResolver::Request request;
    request.cancelToken = session.token;
    request.context = parent();
    // Without a session (not a link) only the window's own life counts.
    request.isStillCurrent = [self = QPointer<MainWindowController>(this), generation = session.generation] {
        return self && (generation == 0 ? self->m_mounted : self->isDeepLinkCurrent(generation));
    };
    request.loader = std::move(load);
    request.loadingTitle = waiting;
    request.notFoundMessage = notFound;
    QCoro::Task<std::optional<QVariant>> resolution = DeepLinkResolver::run(std::move(request));
    std::optional<QVariant> value = co_await std::move(resolution);
    co_return value;
}

bool MainWindowController::academyListFromServer() const
{
    // A list answered from the offline cache may lack an academy joined since.
    return m_academyProvider->hasLoaded() && m_academyProvider->loadedFromServer();
}

bool MainWindowController::mayManageTeaching(const Academy &academy) const
{
    const std::optional<qint64> userId = signedInUserId();
    if (!userId)
        return false;
    if (academy.ownerId == *userId)
        return true;
    const std::optional<Member> member = m_memberProvider->getMember(academy.id, *userId);
    return member && (member->hasPermission(administratorBit) || member->hasPermission(manageAcademyBit));
}

void MainWindowController::showAcademyPreview(std::optional<qint64> academyId, const QString &code, AcademyNavigation navigation)
{
    QPointer<MainWindowController> self(this);
    // The academy the card knows: the link's, else the one the cached preview of the code names.
    const auto target = [academyId, code]() -> std::optional<qint64> {
        if (academyId)
            return academyId;
        const std::optional<QJsonObject> cached = InviteEmbedCard::getCached(code);
        if (!cached)
            return std::nullopt;
        const std::optional<qint64> id = InviteEmbedCard::resolveAcademyId(*cached, std::nullopt);
        return id && *id >= 1 ? id : std::nullopt;
    };
    // Join pressed: the window posts the join itself, the card never does.
    const auto join = [self, target, code, navigation] {
        if (self && self->m_mounted)
            self->startDetached(self->joinFromPreview(target(), code, navigation));
    };
    const auto open = [self, target] {
        const std::optional<qint64> id = target();
        if (self && self->m_mounted && id)
            self->startDetached(self->navigateToAcademyId(*id));
    };
    InviteEmbedCardStandIn::show(parent(), academyId, code, join, open);
}

// ---------------------------------------------------------------------------------------------
// Academy

void MainWindowController::onDeepLinkAcademyReceived(qint64 academyId)
{
    startDetached(onDeepLinkAcademyTask(academyId));
}

QCoro::Task<void> MainWindowController::onDeepLinkAcademyTask(qint64 academyId)
{
    if (!m_mounted || academyId <= 0)
        co_return;
    const DeepLinkSession session = beginDeepLinkSession(true);
    logLink(QStringLiteral("academy %1").arg(academyId));
    if (!co_await resolveLinkAcademy(session, academyId, AppLocalizations::current().deepLinkOpeningAcademy(),
                                     !joinedAcademy(academyId) && !academyListFromServer()))
        co_return;
    const std::optional<Academy> academy = joinedAcademy(academyId);
    if (!academy) {
        showAcademyPreview(academyId, QString());
        co_return;
    }
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    if (!selected || selected->id != academyId || m_isDmMode || m_isProfileOpen || m_isDiscoverOpen) {
        m_academyProvider->selectAcademy(*academy);
        co_await onAcademySelectedTask(*academy);
    }
}

// ---------------------------------------------------------------------------------------------
// Event

void MainWindowController::onDeepLinkEventReceived(qint64 eventId)
{
    onDeepLinkEventReceived(eventId, false, std::nullopt, false);
}

void MainWindowController::onDeepLinkEventReceived(qint64 eventId, bool scrollToFeedback, std::optional<qint64> sessionId,
                                                   bool autoOpenFeedback)
{
    startDetached(onDeepLinkEventTask(eventId, scrollToFeedback, sessionId, autoOpenFeedback));
}

// Loads the academy list when the link's academy is not known yet, then shows that academy.
// False when the window or the link's session ended meanwhile.
QCoro::Task<bool> MainWindowController::showLinkedAcademy(qint64 academyId, quint64 linkGeneration)
{
    const Life l = life();
    if (!academyListFromServer() && !joinedAcademy(academyId)) {
        co_await refreshAcademiesQuietly();
        if (!alive(l) || !isDeepLinkCurrent(linkGeneration))
            co_return false;
    }
    const std::optional<Academy> academy = joinedAcademy(academyId);
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    if (academy && (!selected || selected->id != academyId)) {
        m_academyProvider->selectAcademy(*academy);
        co_await onAcademySelectedTask(*academy);
    }
    co_return alive(l) && isDeepLinkCurrent(linkGeneration);
}

QCoro::Task<void> MainWindowController::onDeepLinkEventTask(qint64 eventId, bool scrollToFeedback, std::optional<qint64> sessionId,
                                                            bool autoOpenFeedback)
{
    if (!m_mounted || eventId <= 0)
        co_return;
    const DeepLinkSession session = beginDeepLinkSession(false);
    logLink(QStringLiteral("event %1").arg(eventId));
    const Life l = life();
    const AppLocalizations l10n = AppLocalizations::current();
    const QString notFound = l10n.eventNotFound();
    const QString waiting = l10n.deepLinkOpeningEvent();
    std::function<QCoro::Task<DeepLinkFetchResult>()> load = [eventId, notFound]() -> QCoro::Task<DeepLinkFetchResult> {
            ApiGetOptions options;
            options.bypassOfflineGate = true;
            options.maxTransientRetries = 3;
            const QString path = QStringLiteral("/api/v1/events/%1").arg(eventId);
            const ApiResponse response = co_await ApiClient::get(path, options);
            const std::function<std::optional<QVariant>(const ApiResponse &)> parse = [](const ApiResponse &r) -> std::optional<QVariant> {
                const QJsonObject event = r.json().value(QStringLiteral("event")).toObject();
                if (event.value(QStringLiteral("id")).toInteger() <= 0)
                    return std::nullopt;
                return QVariant(event);
            };
            DeepLinkFetchResult result = DeepLinkFetchResult::fromApiResponse(response, parse, notFound);
            co_return result;
        };
    const std::optional<QVariant> value = co_await resolveLink(session, waiting, notFound, std::move(load));
    finishDeepLinkToken(session.token);
    if (!alive(l) || !isDeepLinkCurrent(session.generation) || !value)
        co_return;
    const QJsonObject event = value->toJsonObject();
    const qint64 academyId = event.value(QStringLiteral("academy_id")).toInteger();
    const bool shown = co_await showLinkedAcademy(academyId, session.generation);
    if (!shown)
        co_return;
    const std::optional<Academy> academy = joinedAcademy(academyId);
    const std::optional<qint64> userId = signedInUserId();
    bool canManage = false;
    if (userId) {
        const std::optional<Member> member = academy ? m_memberProvider->getMember(academyId, *userId) : std::nullopt;
        canManage = (academy && academy->ownerId == *userId) || event.value(QStringLiteral("teacher_id")).toInteger() == *userId ||
                    (member && (member->hasPermission(administratorBit) || member->hasPermission(manageAcademyBit) ||
                                member->hasPermission(manageAcademyEventsBit)));
    }
    EventDetailsSheetStandIn::show(parent(), eventId, canManage, scrollToFeedback, sessionId, autoOpenFeedback);
}

// ---------------------------------------------------------------------------------------------
// Invites and gifts: a session only to cancel older ones; their token is never finished.

void MainWindowController::onDeepLinkInviteReceived(const QString &code)
{
    if (!m_mounted || code.isEmpty())
        return;
    beginDeepLinkSession(false);
    logLink(QStringLiteral("academy invite"));
    showAcademyPreview(std::nullopt, code);
}

void MainWindowController::onDeepLinkUserInviteReceived(const QString &code)
{
    if (!m_mounted || code.isEmpty())
        return;
    beginDeepLinkSession(false);
    logLink(QStringLiteral("personal invite"));
    UserInviteAcceptDialogStandIn::show(parent(), code, [self = QPointer<MainWindowController>(this)](qint64 userId) {
        if (self && self->m_mounted && userId > 0)
            self->openConversation(userId);
    });
}

void MainWindowController::onDeepLinkGiftReceived(const QString &code)
{
    if (!m_mounted || code.isEmpty())
        return;
    beginDeepLinkSession(false);
    logLink(QStringLiteral("gift"));
    GiftRedeemDialogStandIn::show(parent(), code);
}

// ---------------------------------------------------------------------------------------------
// Channels, messages and forum posts: their sessions belong to the openers.

void MainWindowController::onDeepLinkChannelReceived(qint64 channelId)
{
    if (!m_mounted || channelId <= 0)
        return;
    logLink(QStringLiteral("channel %1").arg(channelId));
    startDetached(openChannelById(channelId, true));
}

void MainWindowController::onDeepLinkMessageReceived(qint64 channelId, qint64 messageId)
{
    if (!m_mounted || channelId <= 0 || messageId <= 0)
        return;
    logLink(QStringLiteral("message %1/%2").arg(channelId).arg(messageId));
    startDetached(jumpToMessageInChannelTask(channelId, messageId, true));
}

void MainWindowController::onDeepLinkForumPostReceived(qint64 channelId, qint64 postId, std::optional<qint64> replyId)
{
    logLink(QStringLiteral("forum post %1/%2").arg(channelId).arg(postId));
    startDetached(jumpToForumPostInChannel(channelId, postId, replyId, true));
}

// ---------------------------------------------------------------------------------------------
// Groups

void MainWindowController::onDeepLinkGroupInviteReceived(qint64 groupId, const std::optional<QString> &inviteCode)
{
    startDetached(onDeepLinkGroupTask(groupId, inviteCode.value_or(QString()).trimmed()));
}

QCoro::Task<void> MainWindowController::onDeepLinkGroupTask(qint64 groupId, QString inviteCode)
{
    if (!m_mounted)
        co_return;
    const DeepLinkSession session = beginDeepLinkSession(false);
    logLink(QStringLiteral("group %1").arg(groupId));
    const Life l = life();
    const AppLocalizations l10n = AppLocalizations::current();
    const QString notFound = l10n.groupNotFound();
    std::function<QCoro::Task<DeepLinkFetchResult>()> load = [groupId, inviteCode, notFound]() -> QCoro::Task<DeepLinkFetchResult> {
        const auto groupOf = [](const ApiResponse &r) -> std::optional<QJsonObject> {
            const QJsonValue group = r.json().value(QStringLiteral("group"));
            if (!r.isSuccess() || !group.isObject() || group.toObject().value(QStringLiteral("id")).toInteger() <= 0)
                return std::nullopt;
            return group.toObject();
        };
        ApiGetOptions options;
        options.bypassOfflineGate = true;
        if (groupId > 0) {
            ApiGetOptions byId = options;
            byId.maxTransientRetries = 3;
            QString path = QStringLiteral("/api/v1/groups/%1").arg(groupId);
            if (!inviteCode.isEmpty())
                path += QStringLiteral("?invite=") + segment(inviteCode);
            const ApiResponse response = co_await ApiClient::get(path, byId);
            if (const auto group = groupOf(response)) {
                DeepLinkFetchResult result = DeepLinkFetchResult::success(*group);
                co_return result;
            }
            if (response.isConnectivityOrTransientError()) {
                DeepLinkFetchResult result = DeepLinkFetchResult::connectivity(response.errorMessage(), response.statusCode() >= 500);
                co_return result;
            }
        }
        if (!inviteCode.isEmpty()) {
            const QString path = QStringLiteral("/api/v1/group-invites/") + segment(inviteCode);
            const ApiResponse response = co_await ApiClient::get(path, options);
            if (const auto group = groupOf(response)) {
                DeepLinkFetchResult result = DeepLinkFetchResult::success(*group);
                co_return result;
            }
            if (response.isSuccess())
                qDebug() << "[MainWindowController] Deep link: group invite answer did not parse";
            if (response.isConnectivityOrTransientError()) {
                DeepLinkFetchResult result = DeepLinkFetchResult::connectivity(response.errorMessage(), response.statusCode() >= 500);
                co_return result;
            }
        }
        DeepLinkFetchResult result = DeepLinkFetchResult::notFound(notFound);
        co_return result;
    };
    const QString waiting = l10n.deepLinkOpeningGroup();
    const std::optional<QVariant> value = co_await resolveLink(session, waiting, notFound, std::move(load));
    finishDeepLinkToken(session.token);
    if (!alive(l) || !isDeepLinkCurrent(session.generation) || !value)
        co_return;
    const QJsonObject group = value->toJsonObject();
    const qint64 academyId = group.value(QStringLiteral("academy_id")).toInteger();
    const bool shown = co_await showLinkedAcademy(academyId, session.generation);
    if (!shown)
        co_return;
    const std::optional<Academy> academy = joinedAcademy(academyId);
    GroupDetailsSheetStandIn::show(parent(), group.value(QStringLiteral("id")).toInteger(), inviteCode);
}

// ---------------------------------------------------------------------------------------------
// Voice invites: the channel's lobby at most, never a join of the academy or the room.

void MainWindowController::onDeepLinkVoiceInviteReceived(const VoiceChannelInvite &invite)
{
    startDetached(onDeepLinkVoiceInviteTask(invite));
}

QCoro::Task<void> MainWindowController::onDeepLinkVoiceInviteTask(VoiceChannelInvite invite)
{
    if (!m_mounted)
        co_return;
    const DeepLinkSession session = beginDeepLinkSession(true);
    logLink(QStringLiteral("voice invite %1/%2").arg(invite.academyId).arg(invite.channelId));
    const qint64 academyId = invite.academyId;
    if (!co_await resolveLinkAcademy(session, academyId, AppLocalizations::current().deepLinkOpeningChannel(),
                                     !joinedAcademy(academyId)))
        co_return;
    if (joinedAcademy(academyId)) {
        std::optional<qint64> channelId;
        if (invite.channelId > 0)
            channelId = invite.channelId;
        co_await navigateToAcademyId(academyId, channelId);
        co_return;
    }
    // Not a member: the preview, whose Join is the user's own.
    const QString code = invite.invite.value_or(QString()).trimmed();
    showAcademyPreview(code.isEmpty() ? std::optional<qint64>(academyId) : std::nullopt, code);
}

// ---------------------------------------------------------------------------------------------
// Teaching links and the teaching hub

void MainWindowController::onDeepLinkTeachingReceived(qint64 academyId, std::optional<qint64> groupId, int initialTab, bool isFeedback,
                                                      std::optional<qint64> eventId, std::optional<qint64> sessionId)
{
    TeachingLinkRequest request;
    request.academyId = academyId;
    request.groupId = groupId;
    request.initialTab = initialTab;
    request.isFeedback = isFeedback;
    request.eventId = eventId;
    request.sessionId = sessionId;
    startDetached(onDeepLinkTeachingTask(request));
}

QCoro::Task<void> MainWindowController::onDeepLinkTeachingTask(TeachingLinkRequest request)
{
    if (!m_mounted)
        co_return;
    if (request.isFeedback && request.eventId && *request.eventId >= 1) {
        onDeepLinkEventReceived(*request.eventId, true, request.sessionId, true);
        co_return;
    }
    const DeepLinkSession session = beginDeepLinkSession(true);
    logLink(QStringLiteral("teaching %1").arg(request.academyId));
    const Life l = life();
    const auto stillCurrent = [&] { return alive(l) && isDeepLinkCurrent(session.generation); };
    const qint64 academyId = request.academyId;
    if (academyId <= 0) {
        finishDeepLinkToken(session.token);
        navigateToProfileSection(QStringLiteral("profile"));
        co_return;
    }
    std::optional<Academy> academy = joinedAcademy(academyId);
    if (!academy) {
        AcademyProvider::FetchOptions options;
        options.silent = true;
        co_await m_academyProvider->fetchAcademies(options);
        if (!stillCurrent()) {
            if (alive(l))
                finishDeepLinkToken(session.token);
            co_return;
        }
        academy = joinedAcademy(academyId);
    }
    if (!academy) {
        finishDeepLinkToken(session.token);
        if (request.assignmentId && *request.assignmentId > 0)
            OpenAssignmentByIdStandIn::openAssignmentById(parent(), academyId, *request.assignmentId, request.replyId, request.groupId);
        else
            navigateToProfileSection(QStringLiteral("profile"));
        co_return;
    }
    m_isDmMode = false;
    m_isProfileOpen = false;
    m_isDiscoverOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    emit changed();
    m_academyProvider->selectAcademy(*academy);
    co_await onAcademySelectedTask(*academy);
    if (stillCurrent() && !m_groupProvider->hasLoaded(academyId))
        co_await m_groupProvider->fetchGroups(academyId, true);
    if (!stillCurrent()) {
        if (alive(l))
            finishDeepLinkToken(session.token);
        co_return;
    }
    finishDeepLinkToken(session.token);
    if (request.isFeedback) {
        if (mayManageTeaching(*academy))
            emit academySettingsRequested(QString::number(academyId), true);
        else
            emit eventsDialogRequested(QString::number(academyId));
        co_return;
    }
    // An assignment's post needs the teaching store's assignment records, not built yet: the
    // hub opens instead, as the Part does for an assignment without a known post.
    frames().afterFrame([l, academy = *academy, grades = request.initialTab == 3, groupId = request.groupId] {
        if (l.self && l.self->m_mounted)
            l.self->openTeachingHub(academy, grades, groupId);
    });
}

void MainWindowController::openTeachingHub(const Academy &academy, bool gradesMode, std::optional<qint64> initialGroupId)
{
    const bool manage = mayManageTeaching(academy);
    const std::optional<qint64> userId = signedInUserId();
    const auto ownGrades = [&] { StudentGradesSheetStandIn::show(parent(), academy.id, userId.value_or(0), initialGroupId); };
    if (gradesMode && userId) {
        ownGrades();
        return;
    }
    // Whether others' work may be graded beyond the managers is the grading issue's rule.
    const bool mayGrade = manage;
    const QList<LearningGroupInfo> groups = m_groupProvider->groupsForAcademy(academy.id);
    const auto initialGroup = [&]() -> std::optional<LearningGroupInfo> {
        if (!initialGroupId || *initialGroupId < 1)
            return std::nullopt;
        for (const LearningGroupInfo &g : groups) {
            if (g.id == *initialGroupId)
                return g;
        }
        return std::nullopt;
    }();
    const bool learningGroups = initialGroupId && *initialGroupId >= 1
                                    ? initialGroup && initialGroup->educationEnabled
                                    : std::any_of(groups.cbegin(), groups.cend(), [](const LearningGroupInfo &g) { return g.educationEnabled; });
    const auto settingsOrEvents = [&] {
        if (manage)
            emit academySettingsRequested(QString::number(academy.id), true);
        else
            emit eventsDialogRequested(QString::number(academy.id));
    };
    if (!learningGroups && !academy.gradebookEnabled) {
        settingsOrEvents();
        return;
    }
    if (initialGroup && initialGroup->assignmentsChannelId > 0) {
        startDetached(navigateToAcademyId(academy.id, initialGroup->assignmentsChannelId));
        return;
    }
    if (mayGrade || !userId) {
        for (const LearningGroupInfo &g : groups) {
            if (g.educationEnabled && g.assignmentsChannelId > 0) {
                startDetached(navigateToAcademyId(academy.id, g.assignmentsChannelId));
                return;
            }
        }
        if (manage) {
            emit academySettingsRequested(QString::number(academy.id), true);
            return;
        }
        if (!userId)
            return;
    }
    ownGrades();
}

// ---------------------------------------------------------------------------------------------
// Opening by id

QCoro::Task<void> MainWindowController::jumpToMessageInChannelTask(qint64 channelId, qint64 messageId, bool isDeepLink)
{
    if (!m_mounted || channelId <= 0 || messageId <= 0)
        co_return;
    if (isDeepLink)
        beginDeepLinkSession(true);
    ++m_notificationNavigation;
    const Life l = life();
    const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
    if (selected && selected->id == channelId && !m_isDmMode) {
        co_await jumpToMessageTask(messageId);
        co_return;
    }
    const std::optional<Channel> channel = co_await showChannelById(channelId, std::nullopt);
    if (!channel || !alive(l))
        co_return;
    MessageProvider *store = m_messageProvider;
    if (!store->hasLoadedChannel(channelId))
        co_await store->fetchMessages(channelId);
    const std::optional<Channel> &now = alive(l) ? m_channelProvider->selectedChannel() : std::nullopt;
    if (now && now->id == channelId)
        co_await jumpToMessageTask(messageId);
}

void MainWindowController::navigateToProfileSection(const QString &section)
{
    if (!m_mounted)
        return;
    enterProfileSection(section);
    emit profileSectionRequested(section);
}

void MainWindowController::openDiscover()
{
    if (!m_mounted)
        return;
    m_isDiscoverOpen = true;
    m_isDmMode = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    m_isChannelSearchOpen = false;
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    m_composer->cancelReply();
    clearEditState();
    emit changed();
    selectDm(std::optional<qint64>());
    // Nothing stays active behind discovery: no channel, no forum channel, no open post.
    m_messageProvider->clearActiveChannel();
    m_forumProvider->clearActiveChannelQuietly();
    m_openForumPostId.reset();
    emit changed();
    emit discoverRequested();
}
