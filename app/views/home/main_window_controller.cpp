#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "services/auto_presence_service.h"
#include "services/deep_link_service.h"
#include "services/local_notification_service.h"
#include "views/links/deep_link_resolver_cancel_token.h"
#include "services/file_download_service.h"
#include "services/native_pip_service_stand_in.h"
#include "services/update_service.h"
#include "services/websocket_service.h"
#include "utils/preference_store.h"
#include "views/common/toast.h"

#include <QDebug>
#include <QCoroSignal>
#include <QGuiApplication>

namespace {

QPointer<MainWindowController> &currentMainWindow()
{
    static QPointer<MainWindowController> current;
    return current;
}

// Emits currentChanged when the live main window changes.
class MainWindowRegistry : public QObject {
    Q_OBJECT
public:
    void announce() { emit currentChanged(); }
signals:
    void currentChanged();
};

MainWindowRegistry &mainWindowRegistry()
{
    static auto *registry = new MainWindowRegistry;
    return *registry;
}

// Hash folding for the voice signatures: any change of a folded value changes the result.
qint64 foldHash(qint64 h, qint64 value)
{
    return qint64(qHashMulti(size_t(h), value));
}

} // namespace

MainWindowController::MainWindowController(QObject *parent) : MainWindowController(Dependencies{}, parent) {}

MainWindowController::MainWindowController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    MessageComposerState::Dependencies composer = MessageComposerState::systemDependencies();
    if (m_deps.isOffline)
        composer.isOffline = m_deps.isOffline;
    composer.view.notify = [this](const QString &message, ToastType type, int) { showToast(message, type); };
    m_composer = new MessageComposerState(std::move(composer), this);
    connect(m_composer, &MessageComposerState::changed, this, &MainWindowController::composerChanged);

    StagedAttachments::Dependencies staging = StagedAttachments::systemDependencies();
    staging.view.notify = [this](const QString &message, ToastType type, int) { showToast(message, type); };
    if (m_deps.upload) {
        staging.upload = m_deps.upload;
    } else {
        // The window is read when the upload starts: the progress dialog shows over it.
        staging.upload = [this](QStringList files, std::optional<qint64> channelId, int freeSlots,
                                bool cleanup) -> QCoro::Task<QList<QJsonObject>> {
            AttachmentUploadView view;
            if (auto *item = qobject_cast<QQuickItem *>(this->parent()))
                view.window = item->window();
            AttachmentUploads::Options options;
            options.channelId = channelId;
            options.freeSlots = freeSlots;
            options.cleanupSourceFiles = cleanup;
            co_return co_await AttachmentUploads::uploadLocalFiles(view, files, options);
        };
    }
    m_staging = new StagedAttachments(std::move(staging), this);
    connect(m_staging, &StagedAttachments::changed, this, [this] {
        ++m_stagingRevision;
        emit composerChanged();
        emit stagedAttachmentsChanged();
    });

    m_highlight = new MessageHighlight(this);
    connect(m_highlight, &MessageHighlight::changed, this, &MainWindowController::highlightChanged);

    m_channelList = new ChatListFollower(this);
    connect(m_channelList, &ChatListFollower::scrolled, this, &MainWindowController::onScroll);
    connect(m_channelList, &ChatListFollower::stateChanged, this, &MainWindowController::listStateChanged);
    m_dmList = new ChatListFollower(this);
    connect(m_dmList, &ChatListFollower::scrolled, this, &MainWindowController::onDmScroll);
    connect(m_dmList, &ChatListFollower::stateChanged, this, &MainWindowController::dmListStateChanged);
    // The side chat has no scroll listener of its own: arrivals and jumps only move it.
    m_sideChatList = new ChatListFollower(this);
}

MainWindowController::~MainWindowController()
{
    teardown();
}

MainWindowController *MainWindowController::current()
{
    return currentMainWindow().data();
}

QObject *MainWindowController::registry()
{
    return &mainWindowRegistry();
}

void MainWindowController::componentComplete()
{
    m_completed = true;
    start();
}

void MainWindowController::setAuthProvider(AuthProvider *auth)
{
    if (m_auth == auth || m_started)
        return;
    m_auth = auth;
    emit authProviderChanged();
    if (m_completed)
        start();
}

void MainWindowController::trace(const QString &step) const
{
    if (m_deps.trace)
        m_deps.trace(step);
}

AppTimer &MainWindowController::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

std::optional<qint64> MainWindowController::signedInUserId() const
{
    if (m_auth && m_auth->currentUser())
        return m_auth->currentUser()->id;
    return std::nullopt;
}

void MainWindowController::startDetached(QCoro::Task<void> task)
{
    startDetachedStatic(std::move(task));
}

void MainWindowController::startDetachedStatic(QCoro::Task<void> task)
{
    [](QCoro::Task<void> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task));
}

// ---------------------------------------------------------------------------------------------
// Start

void MainWindowController::start()
{
    if (m_started || !m_auth)
        return;
    m_started = true;
    m_mounted = true;
    m_sessionUserId = signedInUserId();

    currentMainWindow() = this;
    mainWindowRegistry().announce();
    trace(QStringLiteral("current"));
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::applicationStateChanged, this, &MainWindowController::onApplicationStateChanged);
    trace(QStringLiteral("lifecycleObserver"));

    NativePipServiceStandIn::initialize();
    startDetached(FileDownloadService::instance().ensureInitialized());
    trace(QStringLiteral("prepareServices"));

    if (!m_deps.frames) {
        m_ownFrames = std::make_unique<QuickFrameSeam>();
        if (auto *item = qobject_cast<QQuickItem *>(parent()))
            m_ownFrames->setWindow(item->window());
    }

    m_selectedDmId = -1;
    trace(QStringLiteral("selectedDm"));

    WebSocketService *socket = &m_auth->socket();
    createStores(socket);

    m_academySidebarVoiceSignature = computeAcademySidebarVoiceSignature();
    m_channelSidebarVoiceSignature = computeChannelSidebarVoiceSignature();
    trace(QStringLiteral("voiceSignatures"));

    buildListenables();
    trace(QStringLiteral("listenables"));

    const std::optional<qint64> userId = signedInUserId();
    m_voiceProvider->setCurrentUserId(userId);
    m_eventProvider->setCurrentUserId(userId);
    m_forumProvider->setCurrentUserId(userId);
    trace(QStringLiteral("userIds"));

    subscribeLiveNotices(socket);
    trace(QStringLiteral("storeStreams"));

    // The automatic presence service itself is started by the session's presence wiring; the
    // signed-in user's own row follows what it shows.
    connect(&AutoPresenceService::instance(), &AutoPresenceService::changed, m_presenceProvider, [this] {
        if (const auto id = signedInUserId())
            m_presenceProvider->setStatus(*id, AutoPresenceService::instance().effectiveDisplayStatus());
    });
    trace(QStringLiteral("autoPresence"));

    connect(m_voiceProvider, &VoiceProvider::changed, this, &MainWindowController::onVoiceCallStateChanged);
    trace(QStringLiteral("voiceCallState"));

    if (userId)
        m_presenceProvider->setStatus(*userId, AutoPresenceService::instance().effectiveDisplayStatus());
    trace(QStringLiteral("presenceStatus"));

    connect(m_auth, &AuthProvider::changed, this, &MainWindowController::onAuthChanged);
    trace(QStringLiteral("authListener"));

    wireNotificationServices();
    trace(QStringLiteral("notificationCallbacks"));

    startDetached(initScreenAndData());
    startDetached(loadDevices());
    trace(QStringLiteral("initScreenAndData"));

    MediaDeviceSource &devices = m_deps.devices ? *m_deps.devices : MediaDeviceSource::current();
    connect(&devices, &MediaDeviceSource::devicesChanged, this, &MainWindowController::rescanDevicesLater);
    trace(QStringLiteral("deviceChanges"));

    connect(m_channelProvider, &ChannelProvider::changed, this, &MainWindowController::onChannelProviderChanged);
    connect(m_messageProvider, &MessageProvider::changed, this, &MainWindowController::onMessagesChanged);
    connect(m_dmProvider, &DmProvider::changed, this, &MainWindowController::onDmMessagesChanged);
    trace(QStringLiteral("storeListeners"));

    registerLinkHandlers(links());
    trace(QStringLiteral("linkHandlers"));

    connect(m_voiceProvider, &VoiceProvider::changed, this, &MainWindowController::onVoiceProviderChanged);
    trace(QStringLiteral("voiceProviderListener"));

    frames().afterFrame([this, generation = m_generation] {
        if (!m_mounted || generation != m_generation)
            return;
        connect(&updates(), &UpdateService::changed, this, &MainWindowController::onUpdateServiceChanged);
        updates().maybePromptUpdate();
        trace(QStringLiteral("updateHook"));
    });

    qDebug() << "[MainWindowController] Started";
    emit storesChanged();
    emit changed();
}

void MainWindowController::createStores(WebSocketService *socket)
{
    const auto made = [this, socket](auto *store, const char *name) {
        store->setObjectName(QString::fromLatin1(name));
        store->init(socket);
        trace(QStringLiteral("create:") + QString::fromLatin1(name));
        return store;
    };
    m_academyProvider = made(new AcademyProvider(this), "academyProvider");
    m_channelProvider = made(new ChannelProvider(this), "channelProvider");
    m_messageProvider = made(new MessageProvider(this), "messageProvider");
    m_memberProvider = made(new MemberProvider(this), "memberProvider");
    m_dmProvider = new DmProvider(this);
    // Before its socket events: the store needs the user to tell own messages apart.
    m_dmProvider->setCurrentUserId(signedInUserId());
    made(m_dmProvider, "dmProvider");
    m_dmProvider->onOpenConversation = [self = QPointer<MainWindowController>(this)](qint64 partnerId) {
        if (self)
            self->openConversation(partnerId);
    };
    m_messageProvider->setCurrentUser(m_auth->currentUser());
    m_friendshipProvider = made(new FriendshipProvider(this), "friendshipProvider");
    m_presenceProvider = made(new PresenceProvider(this), "presenceProvider");
    m_voiceProvider = made(new VoiceProvider(this), "voiceProvider");
    m_eventProvider = made(new EventProvider(this), "eventProvider");
    m_groupProvider = made(new GroupProvider(this), "groupProvider");
    m_forumProvider = made(new ForumProvider(this), "forumProvider");
    m_onboardingProvider = made(new OnboardingProvider(this), "onboardingProvider");
    m_teachingProvider = made(new TeachingProvider(this), "teachingProvider");
}

void MainWindowController::buildListenables()
{
    const auto merged = [this](const char *name) {
        auto *notifier = new MergedNotifier(this);
        notifier->setObjectName(QString::fromLatin1(name));
        return notifier;
    };
    AcademyProvider *academy = m_academyProvider;
    ChannelProvider *channel = m_channelProvider;
    MessageProvider *message = m_messageProvider;
    MemberProvider *member = m_memberProvider;
    DmProvider *dm = m_dmProvider;

    m_academySidebarListenable = merged("academySidebarListenable");
    m_academySidebarListenable->addSource(academy, &AcademyProvider::changed);
    m_academySidebarListenable->addSource(dm, &DmProvider::changed);
    m_academySidebarListenable->addSource(message, &MessageProvider::changed);
    m_academySidebarListenable->addSource(m_forumProvider, &ForumProvider::changed);
    m_academySidebarListenable->addSource(channel, &ChannelProvider::changed);
    m_academySidebarListenable->addSource(this, &MainWindowController::voiceTicksChanged);
    m_academySidebarListenable->addSource(&AutoPresenceService::instance(), &AutoPresenceService::changed);
    m_academySidebarListenable->addSource(m_auth.data(), &AuthProvider::changed);

    m_callOverlayListenable = merged("callOverlayListenable");
    m_callOverlayListenable->addSource(m_voiceProvider, &VoiceProvider::changed);
    m_callOverlayListenable->addSource(academy, &AcademyProvider::changed);
    m_callOverlayListenable->addSource(channel, &ChannelProvider::changed);

    m_mobileChannelListenable = merged("mobileChannelListenable");
    m_mobileChannelListenable->addSource(academy, &AcademyProvider::changed);
    m_mobileChannelListenable->addSource(channel, &ChannelProvider::changed);
    m_mobileChannelListenable->addSource(m_groupProvider, &GroupProvider::changed);
    m_mobileChannelListenable->addSource(message, &MessageProvider::changed);
    m_mobileChannelListenable->addSource(m_forumProvider, &ForumProvider::changed);
    m_mobileChannelListenable->addSource(m_onboardingProvider, &OnboardingProvider::changed);

    m_mobileChannelActionsListenable = merged("mobileChannelActionsListenable");
    m_mobileChannelActionsListenable->addSource(m_voiceProvider, &VoiceProvider::changed);
    m_mobileChannelActionsListenable->addSource(message, &MessageProvider::changed);
    m_mobileChannelActionsListenable->addSource(academy, &AcademyProvider::changed);
    m_mobileChannelActionsListenable->addSource(member, &MemberProvider::changed);
    m_mobileChannelActionsListenable->addSource(m_groupProvider, &GroupProvider::changed);

    m_mobileDmScaffoldListenable = merged("mobileDmScaffoldListenable");
    m_mobileDmScaffoldListenable->addSource(dm, &DmProvider::changed);
    m_mobileDmScaffoldListenable->addSource(m_friendshipProvider, &FriendshipProvider::changed);
    m_mobileDmScaffoldListenable->addSource(academy, &AcademyProvider::changed);

    m_mobileDmStatusListenable = merged("mobileDmStatusListenable");
    m_mobileDmStatusListenable->addSource(dm, &DmProvider::changed);
    m_mobileDmStatusListenable->addSource(m_presenceProvider, &PresenceProvider::changed);

    m_restrictionBannerListenable = merged("restrictionBannerListenable");
    m_restrictionBannerListenable->addSource(m_auth.data(), &AuthProvider::changed);
    m_restrictionBannerListenable->addSource(academy, &AcademyProvider::changed);

    m_channelSidebarListenable = merged("channelSidebarListenable");
    m_channelSidebarListenable->addSource(channel, &ChannelProvider::changed);
    m_channelSidebarListenable->addSource(academy, &AcademyProvider::changed);
    m_channelSidebarListenable->addSource(message, &MessageProvider::changed);
    m_channelSidebarListenable->addSource(m_forumProvider, &ForumProvider::changed);
    m_channelSidebarListenable->addSource(member, &MemberProvider::changed);
    m_channelSidebarListenable->addSource(this, &MainWindowController::voiceTicksChanged);
    m_channelSidebarListenable->addSource(m_eventProvider, &EventProvider::changed);
    m_channelSidebarListenable->addSource(m_onboardingProvider, &OnboardingProvider::changed);
    m_channelSidebarListenable->addSource(m_auth.data(), &AuthProvider::changed);

    m_channelContentListenable = merged("channelContentListenable");
    m_channelContentListenable->addSource(channel, &ChannelProvider::changed);
    m_channelContentListenable->addSource(message, &MessageProvider::changed);
    m_channelContentListenable->addSource(member, &MemberProvider::changed);
    m_channelContentListenable->addSource(academy, &AcademyProvider::changed);
    m_channelContentListenable->addSource(m_eventProvider, &EventProvider::changed);
    m_channelContentListenable->addSource(m_onboardingProvider, &OnboardingProvider::changed);

    m_desktopChannelHeaderListenable = merged("desktopChannelHeaderListenable");
    m_desktopChannelHeaderListenable->addSource(m_onboardingProvider, &OnboardingProvider::changed);
    m_desktopChannelHeaderListenable->addSource(academy, &AcademyProvider::changed);
    m_desktopChannelHeaderListenable->addSource(member, &MemberProvider::changed);
    m_desktopChannelHeaderListenable->addSource(m_groupProvider, &GroupProvider::changed);

    m_dmThreadListenable = merged("dmThreadListenable");
    m_dmThreadListenable->addSource(dm, &DmProvider::changed);
    m_dmThreadListenable->addSource(m_friendshipProvider, &FriendshipProvider::changed);
    m_dmThreadListenable->addSource(channel, &ChannelProvider::changed);
    m_dmThreadListenable->addSource(m_eventProvider, &EventProvider::changed);

    m_voiceOnboardingBannerListenable = merged("voiceOnboardingBannerListenable");
    m_voiceOnboardingBannerListenable->addSource(m_onboardingProvider, &OnboardingProvider::changed);
    m_voiceOnboardingBannerListenable->addSource(m_voiceProvider, &VoiceProvider::changed);
}

// ---------------------------------------------------------------------------------------------
// Teardown

void MainWindowController::teardown()
{
    if (!m_started || !m_mounted)
        return;
    m_mounted = false;
    ++m_generation; // every await and timer of this window now does nothing

    if (currentMainWindow() == this) {
        currentMainWindow() = nullptr;
        mainWindowRegistry().announce();
    }
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        disconnect(gui, &QGuiApplication::applicationStateChanged, this, nullptr);
    trace(QStringLiteral("clearCurrent"));

    unwireNotificationServices();
    trace(QStringLiteral("notificationCallbacksOff"));
    if (m_deepLinkCancelToken)
        m_deepLinkCancelToken->cancel();
    m_deepLinkCancelToken.reset();
    unregisterLinkHandlers(links());
    trace(QStringLiteral("linkHandlersOff"));

    disconnect(m_voiceProvider, &VoiceProvider::changed, this, &MainWindowController::onVoiceCallStateChanged);
    unsubscribeLiveNotices();
    trace(QStringLiteral("voiceCallStateOff"));
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    trace(QStringLiteral("authListenerOff"));

    MediaDeviceSource &devices = m_deps.devices ? *m_deps.devices : MediaDeviceSource::current();
    disconnect(&devices, nullptr, this, nullptr);
    if (m_deviceTimer && m_deviceReloadTimer)
        m_deviceTimer->cancel(m_deviceReloadTimer);
    m_deviceReloadTimer = 0;
    m_highlight->cancel();
    trace(QStringLiteral("timersOff"));

    disconnect(m_channelProvider, nullptr, this, nullptr);
    disconnect(m_messageProvider, nullptr, this, nullptr);
    disconnect(m_dmProvider, nullptr, this, nullptr);
    disconnect(&updates(), &UpdateService::changed, this, &MainWindowController::onUpdateServiceChanged);
    detachCurrentList();
    m_dmList->forgetOthers();
    m_sideChatList->forgetOthers();
    clearEditState();
    m_dmProvider->onOpenConversation = nullptr;
    trace(QStringLiteral("storeListenersOff"));

    const auto disposed = [this](auto *store) {
        store->dispose();
        trace(QStringLiteral("dispose:") + store->objectName());
    };
    disposed(m_onboardingProvider);
    disposed(m_teachingProvider);
    disposed(m_eventProvider);
    disposed(m_groupProvider);
    disposed(m_forumProvider);
    m_openForumPostId.reset();
    disposed(m_academyProvider);
    disposed(m_channelProvider);
    disposed(m_messageProvider);
    disposed(m_memberProvider);
    disposed(m_dmProvider);
    disposed(m_friendshipProvider);
    disposed(m_presenceProvider);
    disconnect(m_voiceProvider, nullptr, this, nullptr);
    disposed(m_voiceProvider);
    disconnect(&AutoPresenceService::instance(), nullptr, m_presenceProvider, nullptr);
    qDebug() << "[MainWindowController] Torn down";
}

// ---------------------------------------------------------------------------------------------
// Session, lifecycle, devices and calls

void MainWindowController::clearSessionData()
{
    m_academyProvider->clear();
    m_channelProvider->clear();
    m_messageProvider->clearAll();
    m_forumProvider->clearAll();
    m_eventProvider->clear();
    m_openForumPostId.reset();
    m_openedAcademyId.reset();
    m_drafts.clear();
    m_staging->clear();
    m_dmProvider->clearAll();
    m_memberProvider->clear();
    m_groupProvider->clear();
    m_onboardingProvider->clear();
    m_teachingProvider->clear();
    m_friendshipProvider->clear();
    m_presenceProvider->clear();
    m_voiceProvider->clear();
    // The composer context and the list state belong to the account that left.
    clearEditState();
    m_composer->cancelReply();
    m_arrivals.clear();
    m_dmArrivals.clear();
    detachCurrentList();
    m_dmList->forgetOthers();
    m_sideChatList->forgetOthers();
    m_channelList->resetState();
    m_dmList->resetState();
    emit composerChanged();
}

void MainWindowController::onAuthChanged()
{
    if (!m_mounted)
        return;
    const std::optional<qint64> userId = signedInUserId();
    if (!userId || (m_sessionUserId && *m_sessionUserId != *userId)) {
        if (m_sessionUserId) {
            // Sign-out or another account: nothing of the former session survives, and its
            // pending awaits and timers find a new generation.
            ++m_generation;
            m_sessionUserId.reset();
            clearSessionData();
            qDebug() << "[MainWindowController] Session ended: stores emptied";
            emit changed();
        }
        if (!userId)
            return;
    }
    m_sessionUserId = userId;
    const User &user = *m_auth->currentUser();
    if (user.isRestricted) {
        if (m_voiceProvider->directCallUserId)
            startDetached(m_voiceProvider->leaveDmCall());
        else if (m_voiceProvider->currentVoiceChannelId)
            startDetached(m_voiceProvider->leaveVoiceChannel());
    }
    emit changed();
    m_dmProvider->setCurrentUserId(userId);
    m_voiceProvider->setCurrentUserId(userId);
    m_eventProvider->setCurrentUserId(userId);
    m_forumProvider->setCurrentUserId(userId);
    m_messageProvider->setCurrentUser(user);
    m_forumProvider->updateAuthor(user);
    m_presenceProvider->setStatus(*userId, AutoPresenceService::instance().effectiveDisplayStatus());
}

void MainWindowController::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (!m_mounted)
        return;
    const bool foreground = state == Qt::ApplicationActive;
    m_messageProvider->setAppInForeground(foreground);
    m_dmProvider->setAppInForeground(foreground);
    if (!foreground)
        return;
    std::optional<qint64> academyId;
    if (!m_isDmMode && m_academyProvider->selectedAcademy())
        academyId = m_academyProvider->selectedAcademy()->id;
    m_voiceProvider->onAppResumed(academyId);
    if (m_isDmMode) {
        if (m_selectedDmId && *m_selectedDmId > 0)
            m_dmProvider->clearUnread(*m_selectedDmId);
    } else if (const auto &channel = m_channelProvider->selectedChannel()) {
        m_messageProvider->markChannelRead(channel->id);
    }
}

void MainWindowController::rescanDevicesLater()
{
    if (!m_mounted)
        return;
    if (m_deviceTimer && m_deviceReloadTimer)
        m_deviceTimer->cancel(m_deviceReloadTimer);
    m_deviceTimer = &timer();
    const Life l = life();
    m_deviceReloadTimer = m_deviceTimer->schedule(deviceReloadDebounceMs, [this, l] {
        if (!alive(l))
            return;
        m_deviceReloadTimer = 0;
        startDetached(loadDevices());
    });
}

QCoro::Task<void> MainWindowController::loadDevices()
{
    const Life l = life();
    MediaDeviceSource *source = m_deps.devices ? m_deps.devices : &MediaDeviceSource::current();
    std::shared_ptr<PreferenceStore> preferences = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    QList<MediaDeviceInfo> devices;
    try {
        devices = co_await source->enumerateDevices();
        const QString openError = co_await preferences->open();
        if (!openError.isEmpty())
            qDebug() << "[MainWindowController] Failed to load devices:" << openError;
    } catch (const std::exception &e) {
        qDebug() << "[MainWindowController] Failed to load devices:" << e.what();
        co_return;
    }
    if (!alive(l))
        co_return;
    const auto stored = [&](const QString &key) -> std::optional<QString> {
        const QVariant value = preferences->value(key);
        if (!value.isValid() || value.toString().isEmpty())
            return std::nullopt;
        return value.toString();
    };
    m_audioInputs = MediaDeviceChoice::ofKind(devices, MediaDeviceInfo::audioInput);
    m_audioOutputs = MediaDeviceChoice::ofKind(devices, MediaDeviceInfo::audioOutput);
    m_videoInputs = MediaDeviceChoice::ofKind(devices, MediaDeviceInfo::videoInput);
    if (const auto resolution = stored(screenShareResolutionKey))
        m_screenShareResolution = *resolution;
    bool fpsOk = false;
    const int fps = preferences->value(screenShareFpsKey).toInt(&fpsOk);
    if (fpsOk && fps >= 1)
        m_screenShareFps = fps;
    m_voiceProvider->reconcileAvailableDevices(m_audioInputs, m_audioOutputs, m_videoInputs);
    m_selectedMicrophoneId = MediaDeviceChoice::choose(m_audioInputs, m_voiceProvider->selectedMicrophoneId,
                                                       stored(audioInputKey), source->selectedAudioInputId());
    m_selectedOutputId = MediaDeviceChoice::choose(m_audioOutputs, m_voiceProvider->selectedOutputId,
                                                   stored(audioOutputKey), source->selectedAudioOutputId());
    m_selectedCameraId = MediaDeviceChoice::choose(m_videoInputs, m_voiceProvider->selectedCameraId, stored(cameraKey),
                                                   std::nullopt);
    emit devicesChanged();
}

QVariantList MainWindowController::devicesAsList(const QList<MediaDeviceInfo> &devices)
{
    QVariantList out;
    for (const MediaDeviceInfo &d : devices)
        out.append(QVariantMap{{QStringLiteral("id"), d.id}, {QStringLiteral("label"), d.label}, {QStringLiteral("kind"), d.kind}});
    return out;
}

qint64 MainWindowController::computeChannelSidebarVoiceSignature() const
{
    const VoiceProvider &voice = *m_voiceProvider;
    qint64 h = qint64(qHashMulti(0, voice.isInCall(), voice.currentVoiceChannelId.value_or(0), voice.liveParticipants.size()));
    if (voice.currentVoiceChannelId) {
        for (const VoiceLiveParticipant &p : voice.liveParticipants)
            h = qint64(qHashMulti(size_t(h), p.userId, p.displayName));
    }
    for (const Channel &channel : m_channelProvider->voiceAndStageChannels()) {
        const QList<qint64> participants = voice.getParticipants(channel.id);
        if (participants.isEmpty())
            continue;
        h = foldHash(foldHash(foldHash(h, channel.id), participants.size()), qint64(qHashRange(participants.begin(), participants.end())));
    }
    return h;
}

qint64 MainWindowController::computeAcademySidebarVoiceSignature() const
{
    const ChannelProvider *channels = m_channelProvider;
    const VoiceProvider::AcademyLookup lookup = [channels](qint64 channelId) { return channels->getAcademyIdForChannel(channelId); };
    const QSet<qint64> active = m_voiceProvider->getActiveVoiceAcademyIds(lookup);
    qint64 speaking = 0;
    QList<qint64> sorted(active.begin(), active.end());
    std::sort(sorted.begin(), sorted.end());
    for (qint64 academyId : sorted)
        if (m_voiceProvider->isAnySpeakingInAcademy(academyId, lookup))
            speaking = foldHash(speaking, academyId);
    return foldHash(qint64(qHashRange(sorted.begin(), sorted.end())), speaking);
}

void MainWindowController::onVoiceCallStateChanged()
{
    if (!m_mounted)
        return;
    AutoPresenceService::instance().setInCall(m_voiceProvider->isInCall());
    const qint64 academy = computeAcademySidebarVoiceSignature();
    const qint64 channel = computeChannelSidebarVoiceSignature();
    bool ticked = false;
    if (academy != m_academySidebarVoiceSignature) {
        m_academySidebarVoiceSignature = academy;
        ++m_academySidebarVoiceTick;
        ticked = true;
    }
    if (channel != m_channelSidebarVoiceSignature) {
        m_channelSidebarVoiceSignature = channel;
        ++m_channelSidebarVoiceTick;
        ticked = true;
    }
    if (ticked)
        emit voiceTicksChanged();
}

UpdateService &MainWindowController::updates() const
{
    return m_deps.updates ? *m_deps.updates : UpdateService::instance();
}

void MainWindowController::onUpdateServiceChanged()
{
    if (m_mounted)
        updates().maybePromptUpdate();
}

void MainWindowController::onVoiceProviderChanged()
{
    if (!m_mounted)
        return;
    const VoiceProvider &voice = *m_voiceProvider;
    CallShape shape;
    shape.inCall = voice.isInCall();
    shape.inDmCall = voice.directCallUserId.has_value();
    shape.hasOutgoing = voice.outgoingCall.has_value();
    shape.connecting = voice.isJoining;
    shape.voiceChannelId = voice.currentVoiceChannelId;
    shape.dmCallId = voice.directCallUserId;
    if (voice.outgoingCall)
        shape.outgoingId = voice.outgoingCall->peerId;
    shape.incomingCallerId = voice.incomingCallerId;
    if (!shape.inDmCall && !shape.hasOutgoing && m_showDmCallStage) {
        m_lastCallShape = shape;
        m_showDmCallStage = false;
        ++m_callRebuilds;
        emit changed();
        return;
    }
    if (m_lastCallShape == shape)
        return;
    m_lastCallShape = shape;
    ++m_callRebuilds;
    emit changed();
}

void MainWindowController::openConversation(qint64 partnerId)
{
    if (!m_mounted)
        return;
    m_isDmMode = true;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    m_messageProvider->clearActiveChannel();
    emit changed();
    selectDm(std::optional<qint64>(partnerId));
}

QCoro::Task<void> MainWindowController::initScreenAndData()
{
    const Life l = life();
    std::optional<QVariantMap> payload = m_deps.initialNotificationPayload
                                             ? m_deps.initialNotificationPayload()
                                             : LocalNotificationService::instance().getInitialNotificationPayload();
    AcademyProvider *academies = m_academyProvider;
    if (payload) {
        m_launchedFromNotification = true;
        co_await academies->fetchAcademies();
        if (alive(l))
            co_await handleNotificationPayloadTask(*payload);
        co_return;
    }
    co_await academies->fetchAcademies();
    // A newer load (a quiet reload after the socket connected) may own the list: wait for it
    // rather than take the still empty list for "no academies".
    while (alive(l) && academies->isLoading())
        co_await qCoro(academies, &AcademyProvider::changed);
    if (!alive(l))
        co_return;
    const bool pendingLink = m_deps.hasPendingDeepLink ? m_deps.hasPendingDeepLink() : DeepLinkService::instance().hasPendingDeepLink();
    if (m_launchedFromNotification || m_deepLinkClaimedNavigation || pendingLink || m_isDmMode ||
        (m_selectedDmId && *m_selectedDmId != -1))
        co_return;
    if (academies->academies().isEmpty()) {
        m_isDiscoverOpen = true;
        emit changed();
        emit discoverRequested();
        co_return;
    }
    const Academy first = academies->academies().constFirst();
    m_openedAcademyId = first.id;
    academies->selectAcademy(first);
    co_await onAcademySelectedTask(first);
}

void MainWindowController::showToast(const QString &message, ToastType type) const
{
    if (m_deps.toast) {
        m_deps.toast(message, type);
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (item && item->window())
        AppToast::show(item->window(), message, type, ToastOptions{});
}

void MainWindowController::failureToast(const std::optional<QString> &storeError) const
{
    const QString text = storeError && !storeError->trimmed().isEmpty() ? *storeError
                                                                         : AppLocalizations::current().actionFailedTryAgain();
    showToast(text, ToastType::error);
}

#include "main_window_controller.moc"
