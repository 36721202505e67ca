// The call glue: devices, the screen share with its quality, minimising and returning to the
// call, participants' users, and what the voice, stage and queue panes need of the window.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "services/connectivity_service.h"
#include "utils/preference_store.h"
#include "views/home/call_dialogs_stand_in.h"

#include <QDebug>

namespace {
constexpr qint64 callConnectVoiceBit = 0x200;

std::optional<qint64> callIdFromText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}
} // namespace

// ---- Devices

void MainWindowController::selectCallMicrophone(const QString &deviceId)
{
    startDetached(selectCallDevice(CallDevice::microphone, deviceId));
}

void MainWindowController::selectCallOutput(const QString &deviceId)
{
    startDetached(selectCallDevice(CallDevice::output, deviceId));
}

void MainWindowController::selectCallCamera(const QString &deviceId)
{
    startDetached(selectCallDevice(CallDevice::camera, deviceId));
}

QCoro::Task<void> MainWindowController::selectCallDevice(CallDevice kind, QString deviceId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    QPointer<VoiceProvider> voice = m_voiceProvider;
    bool switched = false;
    switch (kind) {
    case CallDevice::microphone:
        switched = co_await voice->setAudioDevice(deviceId);
        break;
    case CallDevice::output:
        switched = co_await voice->setAudioOutputDevice(deviceId);
        break;
    case CallDevice::camera:
        switched = co_await voice->setCameraDevice(deviceId);
        break;
    }
    if (!alive(l))
        co_return;
    if (!switched) {
        const AppLocalizations l10n = AppLocalizations::current();
        showToast(kind == CallDevice::camera ? l10n.cameraErrorMessage() : l10n.audioDeviceChangeFailed(), ToastType::error);
        co_return;
    }
    (kind == CallDevice::microphone ? m_selectedMicrophoneId : kind == CallDevice::output ? m_selectedOutputId : m_selectedCameraId) = deviceId;
    emit devicesChanged();
}

// ---- Screen share

void MainWindowController::handleToggleScreenShare()
{
    startDetached(handleToggleScreenShareTask());
}

QCoro::Task<void> MainWindowController::handleToggleScreenShareTask()
{
    VoiceProvider *voice = m_voiceProvider;
    // A second press while a picker is open or a share is starting does nothing.
    if (!m_mounted || m_isTogglingScreenShare || voice->isSwitchingScreenShare)
        co_return;
    const Life l = life();
    const AppLocalizations l10n = AppLocalizations::current();
    if (CallDialogsStandIn::studioLive()) {
        m_isTogglingScreenShare = true;
        const QPointer<MainWindowController> self(this);
        std::function<void(QString, int)> onQuality = [self](QString resolution, int fps) {
            if (!self || !self->m_mounted)
                return;
            self->m_screenShareResolution = resolution;
            self->m_screenShareFps = fps;
            emit self->devicesChanged();
        };
        QCoro::Task<void> picking = CallDialogsStandIn::openUnifiedDesktopModal(m_screenShareFps, m_screenShareResolution, onQuality);
        co_await std::move(picking);
        if (alive(l))
            m_isTogglingScreenShare = false;
        co_return;
    }
    if (voice->isScreenSharing) {
        QCoro::Task<bool> stopping = voice->toggleScreenShare(std::nullopt);
        co_await std::move(stopping);
        co_return;
    }
    const std::optional<Channel> callChannel = voice->currentVoiceChannelId ? m_channelProvider->getChannelById(*voice->currentVoiceChannelId)
                                                                             : std::nullopt;
    const bool refused = !voice->screenShareAllowed || !voice->publishAllowed ||
                         (callChannel && callChannel->isStage() && !voice->isStageSpeaker) ||
                         (callChannel && callChannel->isQueue() && !voice->isQueueHostNow && !voice->isQueueSpeaker());
    if (refused) {
        showToast(l10n.screenSharePermissionDenied(), ToastType::warning);
        co_return;
    }
    m_isTogglingScreenShare = true;
    const std::optional<CallDialogsStandIn::Choice> choice =
        co_await CallDialogsStandIn::showScreenSharePicker(m_screenShareFps, m_screenShareResolution);
    if (!alive(l))
        co_return;
    if (choice) {
        m_screenShareResolution = choice->resolution;
        m_screenShareFps = choice->fps;
        emit devicesChanged();
        std::shared_ptr<PreferenceStore> preferences = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
        // Saved in the background; a failure to save is ignored.
        startDetached([](std::shared_ptr<PreferenceStore> p, QVariantMap values) -> QCoro::Task<void> { co_await p->write(values); }(
            preferences, QVariantMap{{screenShareResolutionKey, choice->resolution}, {screenShareFpsKey, choice->fps}}));
        const CallGlueRules::ScreenShareParams params = CallGlueRules::screenShareParams(choice->resolution, choice->fps);
        VoiceProvider::CaptureOptions options;
        options.sourceId = choice->sourceId;
        options.width = params.width;
        options.height = params.height;
        options.maxFrameRate = choice->fps;
        options.maxBitrate = params.maxBitrate;
        options.captureAudio = choice->captureAudio;
        const bool started = co_await voice->toggleScreenShare(options);
        if (!started) {
            qDebug() << "[MainWindowController] Screen share error:" << voice->lastError.value_or(QStringLiteral("refused"));
            if (alive(l))
                showToast(l10n.couldNotStartScreenShare(), ToastType::error);
        }
    }
    if (alive(l))
        m_isTogglingScreenShare = false;
}

void MainWindowController::handleScreenShareQualityChanged(const QString &resolution, int fps)
{
    startDetached(handleScreenShareQualityChangedTask(resolution, fps));
}

QCoro::Task<void> MainWindowController::handleScreenShareQualityChangedTask(QString resolution, int fps)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const CallGlueRules::ScreenShareParams params = CallGlueRules::screenShareParams(resolution, fps);
    VoiceProvider::CaptureOptions options;
    options.width = params.width;
    options.height = params.height;
    options.maxFrameRate = params.frameRate;
    options.maxBitrate = params.maxBitrate;
    co_await m_voiceProvider->updateScreenShareEncoding(options);
    if (!alive(l))
        co_return;
    m_screenShareResolution = resolution;
    m_screenShareFps = fps;
    emit devicesChanged();
    std::shared_ptr<PreferenceStore> preferences = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    // A failure to save is ignored.
    const QVariantMap values{{screenShareResolutionKey, resolution}, {screenShareFpsKey, fps}};
    QCoro::Task<QString> saving = preferences->write(values);
    co_await std::move(saving);
}

// ---- Where the call shows

CallGlueRules::Presentation MainWindowController::resolveCallPresentation(double windowWidth, double windowHeight, double sidebarWidth) const
{
    CallGlueRules::PresentationInput in;
    in.windowWidth = windowWidth;
    in.windowHeight = windowHeight;
    in.isMobile = isMobileWindow();
    in.sidebarCollapsed = m_isChannelSidebarCollapsed;
    in.sidebarWidth = sidebarWidth;
    in.isDmMode = m_isDmMode;
    in.isDiscoverOpen = m_isDiscoverOpen;
    in.isProfileOpen = m_isProfileOpen;
    in.mobileChannelPaneOpen = m_mobileChannelPaneOpen;
    in.showDmCallStage = m_showDmCallStage;
    in.selectedDmId = m_selectedDmId;
    if (const std::optional<Academy> &a = m_academyProvider->selectedAcademy())
        in.selectedAcademyId = a->id;
    if (const std::optional<Channel> &c = m_channelProvider->selectedChannel())
        in.selectedChannelId = c->id;
    const VoiceProvider &voice = *m_voiceProvider;
    in.voiceChannelId = voice.currentVoiceChannelId;
    in.connectingChannelId = voice.connectingChannelId;
    in.callAcademyId = voice.callAcademyId;
    in.dmCallId = voice.directCallUserId;
    if (voice.outgoingCall)
        in.outgoingCallId = voice.outgoingCall->peerId;
    return CallGlueRules::resolvePresentation(in);
}

void MainWindowController::minimizeActiveCall(const QString &targetChannelId)
{
    if (!m_mounted)
        return;
    if (m_isDmMode && m_showDmCallStage) {
        m_showDmCallStage = false;
        emit changed();
        return;
    }
    // The size class decides, not a width: phones go back to the explorer.
    if (isMobileWindow()) {
        m_mobileChannelPaneOpen = false;
        emit changed();
        return;
    }
    std::optional<Channel> target = callIdFromText(targetChannelId) ? m_channelProvider->getChannelById(*callIdFromText(targetChannelId))
                                                                  : std::nullopt;
    if (!target) {
        const std::optional<Academy> &academy = m_academyProvider->selectedAcademy();
        for (const Channel &c : m_channelProvider->allChannels()) {
            if (academy && c.academyId == academy->id && (c.isText() || c.isForum())) {
                target = c;
                break;
            }
        }
    }
    if (target)
        selectChannel(*target);
}

void MainWindowController::returnToActiveCall()
{
    startDetached(returnToActiveCallTask());
}

QCoro::Task<void> MainWindowController::returnToActiveCallTask()
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    VoiceProvider *voice = m_voiceProvider;
    const std::optional<qint64> dmId = voice->directCallUserId ? voice->directCallUserId
                                       : voice->outgoingCall ? std::optional<qint64>(voice->outgoingCall->peerId)
                                                             : std::nullopt;
    if (dmId) {
        setNoticesState();
        m_showDmCallStage = true;
        emit changed();
        m_messageProvider->clearActiveChannel();
        selectDm(dmId);
        co_return;
    }
    const std::optional<qint64> channelId = voice->currentVoiceChannelId ? voice->currentVoiceChannelId : voice->connectingChannelId;
    if (!channelId)
        co_return;
    const std::optional<qint64> academyId = voice->callAcademyId;
    m_isDmMode = false;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = true;
    m_isVoiceChatOpen = false;
    emit changed();
    const std::optional<Academy> &selected = m_academyProvider->selectedAcademy();
    if (academyId && (!selected || selected->id != *academyId)) {
        if (const std::optional<Academy> academy = joinedAcademy(*academyId)) {
            co_await onAcademySelectedTask(*academy, true, channelId);
        } else {
            ChannelProvider::FetchOptions options;
            options.preferredChannelId = channelId;
            co_await m_channelProvider->fetchChannels(*academyId, options);
        }
        if (!alive(l))
            co_return;
    }
    std::optional<Channel> channel = m_channelProvider->getChannelById(*channelId);
    if (!channel && academyId) {
        co_await m_channelProvider->fetchChannels(*academyId);
        if (!alive(l))
            co_return;
        channel = m_channelProvider->getChannelById(*channelId);
    }
    if (channel)
        selectChannel(*channel);
}

std::optional<User> MainWindowController::getParticipantUser(qint64 participantId, const QList<Member> &members) const
{
    if (m_auth && m_auth->currentUser() && m_auth->currentUser()->id == participantId)
        return m_auth->currentUser();
    for (const Member &m : members) {
        if (m.userId == participantId && m.user)
            return m.user;
    }
    for (const DmConversation &c : m_dmProvider->conversations()) {
        if (c.recipient && (c.partnerId == participantId || c.recipient->id == participantId))
            return c.recipient;
    }
    const std::optional<qint64> me = signedInUserId();
    for (const Friendship &f : m_friendshipProvider->friends()) {
        if (f.status != QLatin1StringView("accepted"))
            continue;
        if (f.friendId == participantId && f.friendUser && f.userId == me.value_or(0))
            return f.friendUser;
        if (f.userId == participantId && f.user)
            return f.user;
        if (f.friendId == participantId && f.friendUser)
            return f.friendUser;
    }
    return std::nullopt;
}

// ---- The panes

QString MainWindowController::voiceChannelIdText() const
{
    const std::optional<qint64> id = m_voiceProvider ? m_voiceProvider->currentVoiceChannelId : std::nullopt;
    return id ? QString::number(*id) : QString();
}

double MainWindowController::effectiveVcSideChatWidth(double windowWidth) const
{
    return CallGlueRules::effectiveSideChatWidth(m_vcSideChatWidth, windowWidth);
}

void MainWindowController::setVcSideChatWidth(double width)
{
    m_vcSideChatWidth = width;
    emit changed();
}

void MainWindowController::resetVcSideChatWidth()
{
    m_vcSideChatWidth.reset();
    emit changed();
}

void MainWindowController::showChannelVoiceInviteModal(const QVariant &channel)
{
    const std::optional<Channel> chosen = channelFrom(channel);
    if (!m_mounted || !chosen)
        return;
    // Only the channel's own academy: an invite never goes out under another academy's name.
    if (!joinedAcademy(chosen->academyId))
        return;
    CallDialogsStandIn::showChannelVoiceInvite(chosen->academyId, chosen->id);
}

void MainWindowController::messageUserFromCall(const QString &userId)
{
    const std::optional<qint64> id = callIdFromText(userId);
    if (!m_mounted || !id)
        return;
    m_isDmMode = true;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    emit changed();
    m_messageProvider->clearActiveChannel();
    selectDm(id);
}

void MainWindowController::joinVoiceFromBanner(const QVariant &channel)
{
    if (const std::optional<Channel> chosen = channelFrom(channel))
        startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(joinVoiceFromBannerTask(*chosen)));
}

QCoro::Task<bool> MainWindowController::joinVoiceFromBannerTask(Channel channel)
{
    if (!m_mounted)
        co_return false;
    const AppLocalizations l10n = AppLocalizations::current();
    const bool offline = m_deps.isOffline ? m_deps.isOffline() : [] {
        const ConnectivityStatus status = ConnectivityService::instance().status();
        return status == ConnectivityStatus::offline || status == ConnectivityStatus::serverDown;
    }();
    if (offline) {
        showToast(l10n.offlineActionUnavailable(), ToastType::info);
        co_return false;
    }
    const Life l = life();
    const std::optional<Academy> academy = joinedAcademy(channel.academyId);
    const std::optional<qint64> me = signedInUserId();
    const std::optional<Member> member = me ? m_memberProvider->getMember(channel.academyId, *me) : std::nullopt;
    const bool owner = academy && me && academy->ownerId == *me;
    if (!channel.hasPermission(callConnectVoiceBit, member ? &*member : nullptr, owner))
        co_return false;
    VoiceProvider::JoinRequest request;
    request.channelId = channel.id;
    request.academyId = channel.academyId;
    if (academy) {
        request.academyName = academy->name;
        request.avatarUrl = academy->iconUrl;
    }
    request.channelName = channel.name;
    request.isQueue = channel.isQueue();
    request.isStage = channel.isStage();
    if (channel.isQueue())
        request.isQueueHost = CallGlueRules::isQueueHost(owner, member ? &*member : nullptr);
    QPointer<VoiceProvider> voice = m_voiceProvider;
    const bool joined = co_await voice->joinVoiceChannel(request);
    if (!joined && alive(l) && voice) {
        // The engine's own words, else the general failure.
        failureToast(voice->lastError);
    }
    co_return joined;
}
