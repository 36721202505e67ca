// Opening academies, channels and forum posts by id. Nothing here joins an academy or a voice
// room on its own: an academy the user is not in shows its preview, whose Join is the user's;
// a voice room is joined later only when the caller carries the user's own Join.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "views/common/overlay_host.h"
#include "views/home/open_by_id_rules.h"
#include "views/links/deep_link_fetch_result.h"
#include "views/links/deep_link_resolver_cancel_token.h"
#include "views/links/invite_embed_card_stand_in.h"

#include <QDebug>
#include <QJsonObject>

namespace {
std::optional<qint64> openAtLeastOne(std::optional<qint64> id)
{
    return id && *id >= 1 ? id : std::nullopt;
}

QCoro::Task<bool> closeOverlayRoutes(QPointer<QObject> context)
{
    if (OverlayHost *host = context ? OverlayHost::forContext(context) : OverlayHost::current())
        host->dismissAll();
    co_return true;
}
} // namespace

QCoro::Task<void> MainWindowController::openAcademy(qint64 academyId, AcademyNavigation navigation)
{
    QPointer<MainWindowController> window = current();
    if (!window)
        co_return;
    // Pages holding unsaved input may keep the routes; the window then stays where it is.
    std::function<QCoro::Task<bool>()> close = window->m_deps.closeRoutes;
    QPointer<QObject> context = window->parent();
    QCoro::Task<bool> closing = close ? close() : closeOverlayRoutes(context);
    const bool closed = co_await std::move(closing);
    if (!closed || !window)
        co_return;
    co_await window->navigateToAcademyId(academyId, navigation);
}

bool MainWindowController::showsChannel(qint64 channelId) const
{
    const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
    return m_mounted && !m_isDmMode && !m_isDiscoverOpen && !m_isProfileOpen && selected && selected->id == channelId;
}

QCoro::Task<void> MainWindowController::navigateToAcademyId(qint64 academyId, AcademyNavigation navigation)
{
    if (!m_mounted || academyId <= 0)
        co_return;
    const Life l = life();
    const quint64 navigationId = ++m_notificationNavigation;
    const auto current = [&] { return alive(l) && m_notificationNavigation == navigationId; };
    std::optional<Academy> academy = joinedAcademy(academyId);
    if (!academy) {
        AcademyProvider::FetchOptions options;
        options.bypassOfflineGate = true;
        options.maxTransientRetries = 3;
        co_await m_academyProvider->fetchAcademies(options);
        if (!current())
            co_return;
        academy = joinedAcademy(academyId);
    }
    if (!academy) {
        // Not a member: the preview, whose Join the user presses (an invite code goes with it).
        showAcademyPreview(academyId, navigation.inviteCode.trimmed(), navigation);
        co_return;
    }
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    const QList<Channel> &loaded = m_channelProvider->allChannels();
    const bool holdsOther = std::any_of(loaded.cbegin(), loaded.cend(), [academyId](const Channel &c) { return c.academyId != academyId; });
    if (m_isDmMode || !selected || selected->id != academyId || holdsOther || loaded.isEmpty()) {
        co_await onAcademySelectedTask(*academy, false, openAtLeastOne(navigation.channelId));
        if (!current())
            co_return;
    }
    const std::optional<qint64> channelId = openAtLeastOne(navigation.channelId);
    if (!channelId)
        co_return;
    std::optional<Channel> channel = m_channelProvider->getChannelById(*channelId);
    if (!channel) {
        ChannelProvider::FetchOptions options;
        options.preferredChannelId = channelId;
        options.bypassOfflineGate = true;
        options.maxTransientRetries = 3;
        co_await m_channelProvider->fetchChannels(academyId, options);
        if (!current())
            co_return;
        channel = m_channelProvider->getChannelById(*channelId);
    }
    if (!channel)
        co_return;
    const std::optional<Channel> &now = m_channelProvider->selectedChannel();
    if (!now || now->id != channel->id)
        selectChannel(*channel);
    if (channel->isForum() && navigation.forumPostId && *navigation.forumPostId > 0) {
        m_openForumReplyId = openAtLeastOne(navigation.forumReplyId);
        m_openForumPostId = navigation.forumPostId;
        emit changed();
    }
    if (navigation.autoJoinVoice && channel->isVoiceOrStage())
        joinVoiceLater(*channel);
}

void MainWindowController::joinVoiceLater(const Channel &channel)
{
    const std::optional<Academy> academy = joinedAcademy(channel.academyId);
    const qint64 channelId = channel.id;
    afterNotificationDelay(voiceJoinDelayMs, [this, channelId] { return showsChannel(channelId); },
                           [this, channel, academy] {
                               if (m_voiceProvider->currentVoiceChannelId == channel.id)
                                   return;
                               VoiceProvider::JoinRequest request;
                               request.channelId = channel.id;
                               request.academyId = channel.academyId;
                               if (academy)
                                   request.academyName = academy->name;
                               request.channelName = channel.name;
                               request.isQueue = channel.isQueue();
                               request.isStage = channel.isStage();
                               startDetached([](QPointer<VoiceProvider> voice, VoiceProvider::JoinRequest r) -> QCoro::Task<void> {
                                   if (voice)
                                       co_await voice->joinVoiceChannel(r);
                               }(m_voiceProvider, request));
                           });
}

QCoro::Task<void> MainWindowController::joinFromPreview(std::optional<qint64> academyId, QString inviteCode, AcademyNavigation navigation)
{
    if (!m_mounted)
        co_return;
    const QString code = inviteCode.trimmed();
    const std::optional<QString> path = OpenByIdRules::academyJoinPath(academyId.value_or(0), code);
    if (!path)
        co_return;
    const QString key = code.isEmpty() ? QStringLiteral("academy:%1").arg(academyId.value_or(0)) : QStringLiteral("code:") + code;
    if (m_refusedJoins.contains(key))
        co_return;
    const Life l = life();
    const QString requestPath = *path;
    QCoro::Task<ApiResponse> posting = ApiClient::post(requestPath);
    const ApiResponse response = co_await std::move(posting);
    if (!alive(l))
        co_return;
    const AppLocalizations l10n = AppLocalizations::current();
    switch (OpenByIdRules::joinOutcome(response.statusCode())) {
    case OpenByIdRules::JoinOutcome::refused: {
        m_refusedJoins.insert(key);
        const QString message = response.errorMessage();
        InviteEmbedCardStandIn::showRefusal(message.isEmpty() ? l10n.invalidInviteDesc() : message);
        co_return;
    }
    case OpenByIdRules::JoinOutcome::failed:
        failureToast(response.errorMessage().isEmpty() ? std::nullopt : std::optional<QString>(response.errorMessage()));
        co_return;
    case OpenByIdRules::JoinOutcome::joined:
        break;
    }
    // The accepted invite names its academy when the caller knew none.
    qint64 target = academyId.value_or(0);
    if (target <= 0)
        target = OpenByIdRules::channelAnswerAcademyId(response.json());
    AcademyProvider::FetchOptions options;
    options.bypassOfflineGate = true;
    co_await m_academyProvider->fetchAcademies(options);
    if (!alive(l) || target <= 0 || !joinedAcademy(target))
        co_return;
    navigation.inviteCode.clear();
    co_await navigateToAcademyId(target, navigation);
}

// ---------------------------------------------------------------------------------------------
// Channels and forum posts

QCoro::Task<void> MainWindowController::openChannelById(qint64 channelId, bool isDeepLink, std::optional<qint64> messageId)
{
    if (!m_mounted || channelId <= 0)
        co_return;
    const Life l = life();
    DeepLinkSession session;
    if (isDeepLink)
        session = beginDeepLinkSession(true);
    const auto stillCurrent = [&] { return alive(l) && (!isDeepLink || isDeepLinkCurrent(session.generation)); };
    const quint64 navigationId = ++m_notificationNavigation;
    if (const std::optional<Channel> channel = m_channelProvider->getChannelById(channelId)) {
        if (isDeepLink)
            finishDeepLinkToken(session.token);
        if (m_isDmMode || m_isDiscoverOpen || m_isProfileOpen || m_mobileProfileDetailOpen || !m_mobileChannelPaneOpen)
            setChannelState();
        const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
        if (!selected || selected->id != channelId)
            selectChannel(*channel);
        if (messageId && *messageId > 0) {
            const QString id = QString::number(*messageId);
            afterNotificationDelay(messageJumpDelayMs, [this, channelId] { return showsChannel(channelId); },
                                   [this, id] { jumpToMessage(id); });
        }
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::current();
    const QString notFound = l10n.channelNotAccessible();
    std::function<QCoro::Task<DeepLinkFetchResult>()> load = [channelId, notFound]() -> QCoro::Task<DeepLinkFetchResult> {
        ApiGetOptions options;
        options.bypassOfflineGate = true;
        options.maxTransientRetries = 3;
        const QString path = QStringLiteral("/api/v1/channels/%1").arg(channelId);
        const ApiResponse response = co_await ApiClient::get(path, options);
        const std::function<std::optional<QVariant>(const ApiResponse &)> parse = [](const ApiResponse &r) -> std::optional<QVariant> {
            const qint64 academyId = OpenByIdRules::channelAnswerAcademyId(r.json());
            if (academyId <= 0)
                return std::nullopt;
            return QVariant(academyId);
        };
        DeepLinkFetchResult result = DeepLinkFetchResult::fromApiResponse(response, parse, notFound);
        co_return result;
    };
    const QString waiting = l10n.deepLinkOpeningChannel();
    const std::optional<QVariant> value = co_await resolveLink(session, waiting, notFound, std::move(load));
    if (isDeepLink && alive(l))
        finishDeepLinkToken(session.token);
    if (!stillCurrent() || !value)
        co_return;
    const qint64 academyId = value->toLongLong();
    if (academyId <= 0)
        co_return;
    if (!joinedAcademy(academyId)) {
        co_await refreshAcademiesQuietly();
        if (!stillCurrent())
            co_return;
    }
    // A user's own navigation meanwhile wins over this one.
    if (m_notificationNavigation != navigationId)
        co_return;
    NotificationTarget target;
    target.type = QStringLiteral("channel");
    target.academyId = academyId;
    target.channelId = channelId;
    target.messageId = messageId;
    co_await navigateToNotificationTargetTask(std::move(target));
}

QCoro::Task<void> MainWindowController::jumpToForumPostInChannel(qint64 channelId, qint64 postId, std::optional<qint64> replyId,
                                                                 bool isDeepLink)
{
    if (!m_mounted || postId <= 0)
        co_return;
    const Life l = life();
    DeepLinkSession session;
    if (isDeepLink)
        session = beginDeepLinkSession(true);
    const auto stillCurrent = [&] { return alive(l) && (!isDeepLink || isDeepLinkCurrent(session.generation)); };
    const quint64 navigationId = ++m_notificationNavigation;
    if (const std::optional<Channel> channel = channelId > 0 ? m_channelProvider->getChannelById(channelId) : std::nullopt) {
        if (isDeepLink)
            finishDeepLinkToken(session.token);
        if (m_isDmMode || m_isDiscoverOpen || m_isProfileOpen || m_mobileProfileDetailOpen || !m_mobileChannelPaneOpen)
            setChannelState();
        const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
        if (!selected || selected->id != channelId)
            selectChannel(*channel);
        // The reply first, so that the opened post finds it.
        m_openForumReplyId = openAtLeastOne(replyId);
        m_openForumPostId = postId;
        emit changed();
        co_return;
    }
    const AppLocalizations l10n = AppLocalizations::current();
    const QString notFound = l10n.channelNotAccessible();
    std::function<QCoro::Task<DeepLinkFetchResult>()> load = [channelId, postId, notFound]() -> QCoro::Task<DeepLinkFetchResult> {
        ApiGetOptions options;
        options.bypassOfflineGate = true;
        options.maxTransientRetries = 3;
        const QString path = QStringLiteral("/api/v1/forum/posts/%1").arg(postId);
        const ApiResponse response = co_await ApiClient::get(path, options);
        const std::function<std::optional<QVariant>(const ApiResponse &)> parse = [channelId](const ApiResponse &r) -> std::optional<QVariant> {
            const QJsonObject post = r.json().value(QStringLiteral("post")).toObject();
            if (post.value(QStringLiteral("id")).toInteger() <= 0)
                return std::nullopt;
            const qint64 channel = channelId >= 1 ? channelId : post.value(QStringLiteral("channel_id")).toInteger();
            if (channel <= 0)
                return std::nullopt;
            return QVariant(QVariantList{post.value(QStringLiteral("academy_id")).toInteger(), channel});
        };
        DeepLinkFetchResult result = DeepLinkFetchResult::fromApiResponse(response, parse, notFound);
        co_return result;
    };
    const QString waiting = l10n.deepLinkOpeningLink();
    const std::optional<QVariant> value = co_await resolveLink(session, waiting, notFound, std::move(load));
    if (isDeepLink && alive(l))
        finishDeepLinkToken(session.token);
    if (!stillCurrent() || !value)
        co_return;
    const QVariantList pair = value->toList();
    const qint64 academyId = pair.value(0).toLongLong();
    const qint64 channel = pair.value(1).toLongLong();
    if (channel <= 0)
        co_return;
    if (academyId > 0 && !joinedAcademy(academyId)) {
        co_await refreshAcademiesQuietly();
        if (!stillCurrent())
            co_return;
    }
    if (m_notificationNavigation != navigationId)
        co_return;
    NotificationTarget target;
    target.type = QStringLiteral("forum_post");
    target.academyId = academyId >= 1 ? std::optional<qint64>(academyId) : std::nullopt;
    target.channelId = channel;
    target.postId = postId;
    target.replyId = replyId;
    co_await navigateToNotificationTargetTask(std::move(target));
}

QCoro::Task<void> MainWindowController::refreshAcademiesQuietly()
{
    // A link or notice may name an academy joined elsewhere: the list is fetched again, quietly
    // and past the offline gate.
    AcademyProvider::FetchOptions options;
    options.silent = true;
    options.bypassOfflineGate = true;
    co_await m_academyProvider->fetchAcademies(options);
}
