#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/channel.h"
#include "models/message.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/dm_provider.h"
#include "providers/event_provider.h"
#include "providers/forum_provider.h"
#include "providers/friendship_provider.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/message_provider.h"
#include "providers/onboarding_provider.h"
#include "providers/presence_provider.h"
#include "providers/teaching_provider.h"
#include "providers/voice_provider.h"
#include "services/attachment_uploads.h"
#include "services/media_device_source.h"
#include "utils/frame_seam.h"
#include "utils/merged_notifier.h"
#include "views/chat/chat_list_follower.h"
#include "views/chat/message_arrival_tracker.h"
#include "views/chat/message_composer_state.h"
#include "views/chat/message_highlight.h"
#include "views/chat/message_jump_search.h"
#include "views/chat/staged_attachments.h"
#include "views/common/app_dialog.h"
#include "views/home/academy_rights.h"
#include "views/home/call_glue_rules.h"
#include "views/home/notification_payload.h"
#include "views/links/main_window_link_handlers.h"

class UpdateService;

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AutoPresenceService;
class PreferenceStore;
struct KlipyGif;
class QPropertyAnimation;
class DeepLinkResolverCancelToken;
class DeepLinkService;
struct DeepLinkFetchResult;

// Where navigating to an academy by id goes on to.
struct MainWindowAcademyNavigation {
    std::optional<qint64> channelId;
    std::optional<qint64> forumPostId;
    std::optional<qint64> forumReplyId;
    // Only the user's own Join of a voice room sets it (an event's join button).
    bool autoJoinVoice = false;
    QString inviteCode;
};

// The signed-in main window's state: for one session it owns the community, learning and call
// stores, decides which academy, channel or conversation is shown, keeps the channel list's
// place (arrivals, paging, jumps, highlight) and the composer context (reply, inline edit,
// drafts and staged files per conversation key), and sends. Views bind to its properties and
// call its operations; tests drive it without a view. Ids reach QML as text.
class KORVEL_APP_EXPORT MainWindowController : public QObject, public QQmlParserStatus, public MainWindowLinkHandlers {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(AuthProvider *authProvider READ authProvider WRITE setAuthProvider NOTIFY authProviderChanged)
    Q_PROPERTY(bool isStarted READ isStarted NOTIFY storesChanged)

    Q_PROPERTY(AcademyProvider *academyProvider READ academyProvider NOTIFY storesChanged)
    Q_PROPERTY(ChannelProvider *channelProvider READ channelProvider NOTIFY storesChanged)
    Q_PROPERTY(MessageProvider *messageProvider READ messageProvider NOTIFY storesChanged)
    Q_PROPERTY(MemberProvider *memberProvider READ memberProvider NOTIFY storesChanged)
    Q_PROPERTY(DmProvider *dmProvider READ dmProvider NOTIFY storesChanged)
    Q_PROPERTY(FriendshipProvider *friendshipProvider READ friendshipProvider NOTIFY storesChanged)
    Q_PROPERTY(PresenceProvider *presenceProvider READ presenceProvider NOTIFY storesChanged)
    Q_PROPERTY(VoiceProvider *voiceProvider READ voiceProvider NOTIFY storesChanged)
    Q_PROPERTY(EventProvider *eventProvider READ eventProvider NOTIFY storesChanged)
    Q_PROPERTY(GroupProvider *groupProvider READ groupProvider NOTIFY storesChanged)
    Q_PROPERTY(ForumProvider *forumProvider READ forumProvider NOTIFY storesChanged)
    Q_PROPERTY(OnboardingProvider *onboardingProvider READ onboardingProvider NOTIFY storesChanged)
    Q_PROPERTY(TeachingProvider *teachingProvider READ teachingProvider NOTIFY storesChanged)

    Q_PROPERTY(MergedNotifier *academySidebarListenable READ academySidebarListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *callOverlayListenable READ callOverlayListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *mobileChannelListenable READ mobileChannelListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *mobileChannelActionsListenable READ mobileChannelActionsListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *mobileDmScaffoldListenable READ mobileDmScaffoldListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *mobileDmStatusListenable READ mobileDmStatusListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *restrictionBannerListenable READ restrictionBannerListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *channelSidebarListenable READ channelSidebarListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *channelContentListenable READ channelContentListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *desktopChannelHeaderListenable READ desktopChannelHeaderListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *dmThreadListenable READ dmThreadListenable NOTIFY storesChanged)
    Q_PROPERTY(MergedNotifier *voiceOnboardingBannerListenable READ voiceOnboardingBannerListenable NOTIFY storesChanged)

    // Navigation.
    Q_PROPERTY(bool isDmMode READ isDmMode WRITE setDmMode NOTIFY changed)
    Q_PROPERTY(bool isDiscoverOpen READ isDiscoverOpen NOTIFY changed)
    Q_PROPERTY(bool isProfileOpen READ isProfileOpen NOTIFY changed)
    Q_PROPERTY(bool mobileChannelPaneOpen READ mobileChannelPaneOpen WRITE setMobileChannelPaneOpen NOTIFY changed)
    Q_PROPERTY(QString selectedDmId READ selectedDmIdText NOTIFY changed)
    Q_PROPERTY(bool isChannelSearchOpen READ isChannelSearchOpen WRITE setChannelSearchOpen NOTIFY changed)
    Q_PROPERTY(QString channelSearchQuery READ channelSearchQuery WRITE setChannelSearchQuery NOTIFY changed)
    Q_PROPERTY(bool isDmSearchOpen READ isDmSearchOpen NOTIFY changed)
    Q_PROPERTY(bool isVoiceChatOpen READ isVoiceChatOpen NOTIFY changed)
    Q_PROPERTY(bool isChannelSidebarCollapsed READ isChannelSidebarCollapsed WRITE setChannelSidebarCollapsed NOTIFY changed)
    Q_PROPERTY(bool showDmCallStage READ showDmCallStage NOTIFY changed)
    Q_PROPERTY(bool launchedFromNotification READ launchedFromNotification NOTIFY changed)
    Q_PROPERTY(QString voiceChannelIdText READ voiceChannelIdText NOTIFY changed)

    // The DM home's friends view: the tab asked for, and a counter bumped by every ask.
    Q_PROPERTY(int friendsTabIndex READ friendsTabIndex NOTIFY changed)
    Q_PROPERTY(int friendsTabRequest READ friendsTabRequest NOTIFY changed)

    // The profile hub: its section and the sections left for it, oldest first.
    Q_PROPERTY(QString profileSection READ profileSection NOTIFY changed)
    Q_PROPERTY(QStringList profileSectionHistory READ profileSectionHistory NOTIFY changed)

    // The channel list.
    Q_PROPERTY(QString trackedChannelId READ trackedChannelIdText NOTIFY listStateChanged)
    Q_PROPERTY(int newBelowCount READ newBelowCount NOTIFY listStateChanged)
    Q_PROPERTY(bool isAwayFromBottom READ isAwayFromBottom NOTIFY listStateChanged)
    Q_PROPERTY(bool showsJumpPill READ showsJumpPill NOTIFY listStateChanged)
    Q_PROPERTY(QString highlightedMessageId READ highlightedMessageId NOTIFY highlightChanged)

    // The direct-message list.
    Q_PROPERTY(QString trackedDmId READ trackedDmIdText NOTIFY dmListStateChanged)
    Q_PROPERTY(int dmNewBelowCount READ dmNewBelowCount NOTIFY dmListStateChanged)
    Q_PROPERTY(bool isDmAwayFromBottom READ isDmAwayFromBottom NOTIFY dmListStateChanged)
    Q_PROPERTY(bool showsDmJumpPill READ showsDmJumpPill NOTIFY dmListStateChanged)

    // The composer.
    Q_PROPERTY(QVariant replyingTo READ replyingTo NOTIFY composerChanged)
    Q_PROPERTY(int replyFocusRequest READ replyFocusRequest NOTIFY composerChanged)
    Q_PROPERTY(QVariant editingMessage READ editingMessage NOTIFY composerChanged)
    Q_PROPERTY(QString editText READ editText WRITE setEditText NOTIFY composerChanged)
    Q_PROPERTY(bool isSavingEdit READ isSavingEdit NOTIFY composerChanged)
    Q_PROPERTY(QString composerPrefill READ composerPrefill NOTIFY composerChanged)
    Q_PROPERTY(int composerPrefillRequest READ composerPrefillRequest NOTIFY composerChanged)
    Q_PROPERTY(int stagingRevision READ stagingRevision NOTIFY composerChanged)

    // Call devices and voice ticks.
    Q_PROPERTY(QVariantList audioInputs READ audioInputs NOTIFY devicesChanged)
    Q_PROPERTY(QVariantList audioOutputs READ audioOutputs NOTIFY devicesChanged)
    Q_PROPERTY(QVariantList videoInputs READ videoInputs NOTIFY devicesChanged)
    Q_PROPERTY(QString selectedMicrophoneId READ selectedMicrophoneIdText NOTIFY devicesChanged)
    Q_PROPERTY(QString selectedOutputId READ selectedOutputIdText NOTIFY devicesChanged)
    Q_PROPERTY(QString selectedCameraId READ selectedCameraIdText NOTIFY devicesChanged)
    Q_PROPERTY(QString screenShareResolution READ screenShareResolution NOTIFY devicesChanged)
    Q_PROPERTY(int screenShareFps READ screenShareFps NOTIFY devicesChanged)
    Q_PROPERTY(int academySidebarVoiceTick READ academySidebarVoiceTick NOTIFY voiceTicksChanged)
    Q_PROPERTY(int channelSidebarVoiceTick READ channelSidebarVoiceTick NOTIFY voiceTicksChanged)

public:
    static constexpr int deviceReloadDebounceMs = MediaDeviceRescan::debounceMs;
    static inline const QString audioInputKey = QStringLiteral("rovariz_audio_input_device");
    static inline const QString audioOutputKey = QStringLiteral("rovariz_audio_output_device");
    static inline const QString cameraKey = QStringLiteral("rovariz_camera_device");
    static inline const QString screenShareResolutionKey = QStringLiteral("rovariz_screenshare_resolution");
    static inline const QString screenShareFpsKey = QStringLiteral("rovariz_screenshare_fps");

    // The seams; every empty one takes the process's own.
    struct Dependencies {
        AppTimer *timer = nullptr;                            // AppTimer::current() at start
        FrameSeam *frames = nullptr;                          // the window's frames
        MediaDeviceSource *devices = nullptr;                 // MediaDeviceSource::current()
        std::shared_ptr<PreferenceStore> preferences;         // PreferenceStore::shared()
        std::function<bool()> isMobile;                       // ResponsiveContext
        std::function<std::optional<QVariantMap>()> initialNotificationPayload; // LocalNotificationService
        std::function<bool()> hasPendingDeepLink;             // DeepLinkService
        std::function<bool()> isOffline;                      // ConnectivityService
        // Where toasts show: the recorder of a test, else the window's toast host.
        std::function<void(const QString &message, ToastType type)> toast;
        StagedAttachments::Uploader upload;                   // AttachmentUploads
        // Each start and teardown step by name, in order.
        std::function<void(const QString &step)> trace;
        AutoPresenceService *presence = nullptr;              // AutoPresenceService::instance()
        UpdateService *updates = nullptr;                     // UpdateService::instance()
        DeepLinkService *links = nullptr;                     // DeepLinkService::instance()
        // Whether the notification services' callbacks are set at start (the process's own
        // services are shared by every window a test makes).
        bool wireNotificationServices = true;
        // Opens a checked http or https address in the browser; SafeUrlLauncher::openExternal.
        std::function<QCoro::Task<bool>(QString url)> openExternal;
        // Asks a yes/no question; AppDialog::confirm over the window.
        std::function<QCoro::Task<std::optional<bool>>(ConfirmRequest request)> confirm;
        // Closes the routes stacked over the main window; false when a page holding unsaved
        // input keeps them. OverlayHost's own by default.
        std::function<QCoro::Task<bool>()> closeRoutes;
        // Where the live notices show (text, type, duration, action label, action); the toast
        // host when empty.
        std::function<void(const QString &, ToastType, int, const QString &, std::function<void()>)> notice;
    };

    explicit MainWindowController(QObject *parent = nullptr);
    MainWindowController(Dependencies dependencies, QObject *parent = nullptr);
    ~MainWindowController() override;

    // The live main window, or nullptr.
    static MainWindowController *current();
    // Emits `currentChanged` whenever the live main window changes.
    static QObject *registry();

    void classBegin() override {}
    void componentComplete() override;

    AuthProvider *authProvider() const { return m_auth; }
    void setAuthProvider(AuthProvider *auth);
    bool isStarted() const { return m_started; }

    // ---- Lifecycle.
    Q_INVOKABLE void start();
    Q_INVOKABLE void teardown();
    void onAuthChanged();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onChannelProviderChanged();
    void ensureSelectedChannelLoaded();
    void onVoiceCallStateChanged();
    void onVoiceProviderChanged();
    void onUpdateServiceChanged();
    qint64 computeAcademySidebarVoiceSignature() const;
    qint64 computeChannelSidebarVoiceSignature() const;
    QCoro::Task<void> initScreenAndData();
    QCoro::Task<void> loadDevices();
    // The direct-message store's notification tap.
    void openConversation(qint64 partnerId);

    // ---- Selection.
    Q_INVOKABLE void onAcademySelected(const QVariant &academy, bool isFromNotification = false,
                                       const QString &preferredChannelId = QString());
    QCoro::Task<void> onAcademySelectedTask(Academy academy, bool isFromNotification = false,
                                            std::optional<qint64> preferredChannelId = std::nullopt);
    Q_INVOKABLE void onChannelSelected(const QVariant &channel);
    void selectChannel(const Channel &channel);
    Q_INVOKABLE void selectDm(const QString &id);
    void selectDm(std::optional<qint64> id);
    // Open the DM home, leaving every other mode.
    Q_INVOKABLE void openDmHome();
    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void closeSearch();
    Q_INVOKABLE void closeChannelSearch() { closeSearch(); }
    // The composer's typing signal for a channel (the composer paces it).
    Q_INVOKABLE void sendTyping(const QString &channelId);
    Q_INVOKABLE void sendDmTyping(const QString &partnerId);

    // ---- The channel list.
    // `channelId` names the channel the list shows; a list of another channel is forgotten when
    // the selection moves on, one of the same channel stays (a cross-fade briefly holds two).
    Q_INVOKABLE void attachMessageScrollController(QQuickItem *listView, const QString &channelId = QString());
    Q_INVOKABLE void detachMessageScrollController(QQuickItem *listView);
    void onMessagesChanged();
    Q_INVOKABLE void scrollToBottom();
    Q_INVOKABLE void jumpToMessage(const QString &messageId);
    QCoro::Task<void> jumpToMessageTask(qint64 messageId);
    Q_INVOKABLE void jumpToMessageInChannel(const QString &channelId, const QString &messageId);
    Q_INVOKABLE void triggerMessageHighlight(const QString &messageId);
    // Paging asked by the list's own scroll updates (delta toward older messages is positive).
    Q_INVOKABLE void onListScrollUpdate(double delta);

    // ---- The direct-message list: the channel list's twins for the open conversation.
    Q_INVOKABLE void attachDmMessageScrollController(QQuickItem *listView, const QString &partnerId = QString());
    Q_INVOKABLE void detachDmMessageScrollController(QQuickItem *listView);
    void onDmMessagesChanged();
    Q_INVOKABLE void scrollDmToBottom();
    Q_INVOKABLE void jumpToDmMessage(const QString &messageId);
    QCoro::Task<void> jumpToDmMessageTask(qint64 messageId);
    Q_INVOKABLE void onDmListScrollUpdate(double delta);

    // ---- The voice view's side chat.
    Q_INVOKABLE void attachVcChatScrollController(QQuickItem *listView);
    Q_INVOKABLE void detachVcChatScrollController(QQuickItem *listView);
    // After the current frame: back to the side chat's newest message.
    Q_INVOKABLE void scrollVcToBottom();
    Q_INVOKABLE void toggleVoiceChat(const QString &channelId);
    Q_INVOKABLE void closeVoiceChat();

    // ---- The composer.
    Q_INVOKABLE void startReply(const QVariant &message);
    Q_INVOKABLE void cancelReply();
    Q_INVOKABLE void startEdit(const QVariant &message);
    Q_INVOKABLE void cancelEdit();
    Q_INVOKABLE void saveEdit(const QString &text);
    QCoro::Task<MessageComposerState::SaveOutcome> saveEditTask(QString text);
    Q_INVOKABLE QString draftFor(const QString &key) const { return m_drafts.value(key); }
    Q_INVOKABLE void setDraft(const QString &key, const QString &text);
    Q_INVOKABLE QVariantList stagedAttachmentsFor(const QString &key) const { return m_staging->stagedFor(key); }
    Q_INVOKABLE bool isStaging(const QString &key) const { return m_staging->isStaging(key); }
    Q_INVOKABLE void removeStagedAttachment(const QString &key, const QString &localId) { m_staging->remove(key, localId); }
    // Dropped or pasted files (URLs or local paths); the channel key's id goes to the upload.
    Q_INVOKABLE void stageLocalFiles(const QString &key, const QVariant &urls, bool isTempFiles = false);
    QCoro::Task<void> stageLocalFilesTask(QString key, QStringList files, bool isTempFiles = false);
    // Opens the file picker over the window (or `context`) and stages what was picked for `key`.
    Q_INVOKABLE void pickPendingAttachment(const QString &key, QQuickItem *context = nullptr);
    Q_INVOKABLE void sendMessage(const QString &text);
    // What a composer send carries, read when it starts: the reply, the staged files and the draft.
    struct ComposerSend {
        QString key;
        std::optional<Message> replyTo;
        std::optional<qint64> replyId;
        QString draftBefore;
        QJsonArray attachments;
        QList<quint64> sentIds;
    };
    ComposerSend composerSend(const QString &key) const;
    // After a send went through: the draft and exactly the files that were sent leave.
    void settleComposerSend(const ComposerSend &send);
    QCoro::Task<bool> sendMessageTask(QString text);
    Q_INVOKABLE void sendGif(const QVariant &gif);
    QCoro::Task<bool> sendGifTask(QJsonObject attachment, QString slug, QString query);
    Q_INVOKABLE void sendSticker(const QString &stickerCode);
    // A composer's GIF choice (main_window_controller_composer.cpp).
    QCoro::Task<bool> sendGifFromComposer(QVariant gif, bool direct);
    // After a GIF or sticker send: the failure toast, or the reply that ends with it.
    bool settleMediaSend(bool sent, const std::optional<QString> &storeError, std::optional<qint64> replyId);
    QCoro::Task<bool> sendStickerTask(QString stickerCode);
    Q_INVOKABLE void deleteMessage(const QVariant &message);
    QCoro::Task<bool> deleteMessageTask(qint64 messageId);
    // The open conversation's sends; each answers whether a message came back.
    Q_INVOKABLE void sendDmMessage(const QString &text);
    QCoro::Task<bool> sendDmMessageTask(QString text);
    Q_INVOKABLE void sendDmGif(const QVariant &gif);
    QCoro::Task<bool> sendDmGifTask(QJsonObject attachment, QString slug, QString query);
    Q_INVOKABLE void sendDmSticker(const QString &stickerCode);
    QCoro::Task<bool> sendDmStickerTask(QString stickerCode);
    // Any message of the conversation; the store keeps a failure's text, nothing is shown.
    Q_INVOKABLE void deleteDmMessage(const QVariant &message);
    // Reaction toggles: the stores change the message at once and put a refusal back with a toast.
    Q_INVOKABLE void reactToMessage(const QVariant &message, const QString &emoji, bool add);
    QCoro::Task<bool> reactToMessageTask(qint64 messageId, QString emoji, bool add);
    Q_INVOKABLE void reactToDmMessage(const QVariant &message, const QString &emoji, bool add);
    Q_INVOKABLE void prefillComposer(const QString &text);

    // ---- Notification routing and action URLs.
    struct NotificationTarget {
        QString type;
        std::optional<qint64> partnerId;
        std::optional<qint64> academyId;
        std::optional<qint64> channelId;
        std::optional<qint64> messageId;
        std::optional<qint64> postId;
        std::optional<qint64> replyId;
    };
    static constexpr int dmJumpDelayMs = 250;
    static constexpr int messageJumpDelayMs = 350;
    // The payload of a tapped notification (clicked desktop notification, in-app card, start-up).
    Q_INVOKABLE void handleNotificationPayload(const QVariantMap &payload);
    QCoro::Task<void> handleNotificationPayloadTask(QVariantMap payload);
    static std::optional<qint64> parsePayloadId(const QVariant &value) { return NotificationPayload::parseId(value); }
    // Ids from the views arrive as text or numbers under the payload's keys.
    Q_INVOKABLE void navigateToNotificationTarget(const QVariantMap &target);
    QCoro::Task<void> navigateToNotificationTargetTask(NotificationTarget target);
    QCoro::Task<bool> tryHandleInternalActionUrl(QString url);
    // The official notices chat's action callback.
    Q_INVOKABLE void handleSystemNotificationAction(const QString &action);
    QCoro::Task<void> handleSystemNotificationActionTask(QString action);
    // Raised by every notification navigation; a delayed step of an older one is dropped.
    quint64 notificationNavigation() const { return m_notificationNavigation; }

    // ---- Deep links (the teaching link and hub included).
    void onDeepLinkInviteReceived(const QString &code) override;
    void onDeepLinkUserInviteReceived(const QString &code) override;
    void onDeepLinkGiftReceived(const QString &code) override;
    void onDeepLinkAcademyReceived(qint64 academyId) override;
    void onDeepLinkEventReceived(qint64 eventId) override;
    void onDeepLinkEventReceived(qint64 eventId, bool scrollToFeedback, std::optional<qint64> sessionId, bool autoOpenFeedback);
    void onDeepLinkVoiceInviteReceived(const VoiceChannelInvite &invite) override;
    void onDeepLinkGroupInviteReceived(qint64 groupId, const std::optional<QString> &inviteCode) override;
    void onDeepLinkChannelReceived(qint64 channelId) override;
    void onDeepLinkMessageReceived(qint64 channelId, qint64 messageId) override;
    void onDeepLinkForumPostReceived(qint64 channelId, qint64 postId, std::optional<qint64> replyId) override;
    void onDeepLinkTeachingReceived(qint64 academyId, std::optional<qint64> groupId, int initialTab, bool isFeedback,
                                    std::optional<qint64> eventId, std::optional<qint64> sessionId) override;
    struct TeachingLinkRequest {
        qint64 academyId = 0;
        std::optional<qint64> assignmentId;
        std::optional<qint64> eventId;
        std::optional<qint64> groupId;
        int initialTab = 0;
        std::optional<qint64> initialReviewSubmissionId;
        std::optional<qint64> replyId;
        bool isFeedback = false;
        std::optional<qint64> sessionId;
    };
    QCoro::Task<void> onDeepLinkTeachingTask(TeachingLinkRequest request);
    void openTeachingHub(const Academy &academy, bool gradesMode, std::optional<qint64> initialGroupId = std::nullopt);
    struct DeepLinkSession {
        quint64 generation = 0;
        std::shared_ptr<DeepLinkResolverCancelToken> token;
    };
    DeepLinkSession beginDeepLinkSession(bool claimNavigation = false);
    void finishDeepLinkToken(const std::shared_ptr<DeepLinkResolverCancelToken> &token);
    bool isDeepLinkCurrent(quint64 generation) const { return m_mounted && m_deepLinkGeneration == generation; }
    quint64 deepLinkGeneration() const { return m_deepLinkGeneration; }
    bool deepLinkClaimedNavigation() const { return m_deepLinkClaimedNavigation; }
    const std::shared_ptr<DeepLinkResolverCancelToken> &deepLinkCancelToken() const { return m_deepLinkCancelToken; }

    // ---- Opening by id.
    using AcademyNavigation = MainWindowAcademyNavigation;
    static constexpr int voiceJoinDelayMs = 300;
    // Entry from outside the window: closes the routes stacked over the live main window once
    // their pages agree, then navigates there; nothing without a live main window.
    static QCoro::Task<void> openAcademy(qint64 academyId, AcademyNavigation navigation = {});
    QCoro::Task<void> navigateToAcademyId(qint64 academyId, AcademyNavigation navigation = {});
    QCoro::Task<void> navigateToAcademyId(qint64 academyId, std::optional<qint64> channelId)
    {
        AcademyNavigation navigation;
        navigation.channelId = channelId;
        return navigateToAcademyId(academyId, navigation);
    }
    // The Join pressed on an academy preview: the only way an academy is joined from a link,
    // an invite or an event. A definite refusal is shown on the preview and never posted again.
    QCoro::Task<void> joinFromPreview(std::optional<qint64> academyId, QString inviteCode, AcademyNavigation navigation);
    QCoro::Task<void> openChannelById(qint64 channelId, bool isDeepLink, std::optional<qint64> messageId = std::nullopt);
    QCoro::Task<void> jumpToForumPostInChannel(qint64 channelId, qint64 postId, std::optional<qint64> replyId, bool isDeepLink);
    QCoro::Task<void> jumpToMessageInChannelTask(qint64 channelId, qint64 messageId, bool isDeepLink);
    // The chat chrome (main_window_controller_chrome.cpp): message link taps (the lists'
    // handlers, then the dispatcher's actions over this window) and the header's sidebar toggle.
    Q_INVOKABLE void handleLinkTap(const QString &target, QQuickItem *context = nullptr);
    // A call record's call back: a voice call to the conversation's partner.
    Q_INVOKABLE void startDirectCall(const QString &partnerId, bool isVideo);
    bool canManageEvent(const QJsonObject &event) const;
    friend class MainWindowLinkTapActions;
    // The profile hub at "profile", "emeralds" or "shop".
    Q_INVOKABLE void navigateToProfileSection(const QString &section);
    Q_INVOKABLE void openDiscover();
    std::optional<qint64> openForumReplyId() const { return m_openForumReplyId; }

    // ---- Academy actions: each computes the user's rights when it starts and wires the opened
    // dialog's callbacks back into the selection.
    AcademyRights rightsIn(const Academy &academy) const;
    Q_INVOKABLE bool canAccessAcademySettings(const QVariant &academy) const;
    Q_INVOKABLE void openAcademyOnboarding(const QVariant &academy);
    void openAcademyOnboarding(const Academy &academy);
    Q_INVOKABLE void openAcademySettings(const QVariant &academy, bool openOnboarding = false, bool openTeaching = false);
    void openAcademySettings(const Academy &academy, bool openOnboarding = false, bool openTeaching = false);
    Q_INVOKABLE void showEventsDialog(const QVariant &academy);
    void showEventsDialog(const Academy &academy);
    Q_INVOKABLE void showInviteDialog(const QVariant &academy);
    Q_INVOKABLE void showMembersDialog(const QVariant &academy);
    void showMembersDialog(const Academy &academy);
    Q_INVOKABLE void openAcademyInfo(const QVariant &academy);
    Q_INVOKABLE void showCreateAcademyDialog();
    // The onboarding guide's channel steps; false when nothing fit (a toast then says so).
    QCoro::Task<bool> openOnboardingChannel(Academy academy, std::optional<qint64> channelId, std::optional<qint64> categoryId,
                                            QString fallbackKind, bool voice);
    QCoro::Task<void> openOnboardingEvent(Academy academy, std::optional<qint64> eventId);
    QCoro::Task<void> openOnboardingGroup(Academy academy, std::optional<qint64> groupId);
    // Selects a channel of the academy by id, fetching its channels once when missing.
    QCoro::Task<void> openAcademyChannel(qint64 academyId, qint64 channelId);
    // The member list's message and call actions.
    void messageMember(const Member &member, bool call);

    // ---- Call glue and the voice, stage and queue panes.
    Q_INVOKABLE void selectCallMicrophone(const QString &deviceId);
    Q_INVOKABLE void selectCallOutput(const QString &deviceId);
    Q_INVOKABLE void selectCallCamera(const QString &deviceId);
    enum class CallDevice { microphone, output, camera };
    QCoro::Task<void> selectCallDevice(CallDevice kind, QString deviceId);
    Q_INVOKABLE void handleToggleScreenShare();
    QCoro::Task<void> handleToggleScreenShareTask();
    Q_INVOKABLE void handleScreenShareQualityChanged(const QString &resolution, int fps);
    QCoro::Task<void> handleScreenShareQualityChangedTask(QString resolution, int fps);
    bool isTogglingScreenShare() const { return m_isTogglingScreenShare; }
    Q_INVOKABLE void minimizeActiveCall(const QString &targetChannelId = QString());
    Q_INVOKABLE void returnToActiveCall();
    QCoro::Task<void> returnToActiveCallTask();
    std::optional<User> getParticipantUser(qint64 participantId, const QList<Member> &members) const;
    CallGlueRules::Presentation resolveCallPresentation(double windowWidth, double windowHeight, double sidebarWidth) const;
    Q_INVOKABLE double effectiveVcSideChatWidth(double windowWidth) const;
    Q_INVOKABLE void setVcSideChatWidth(double width);
    Q_INVOKABLE void resetVcSideChatWidth();
    std::optional<double> vcSideChatWidth() const { return m_vcSideChatWidth; }
    Q_INVOKABLE void showChannelVoiceInviteModal(const QVariant &channel);
    // The call views' message-this-user: the conversation opens, the call goes on floating.
    Q_INVOKABLE void messageUserFromCall(const QString &userId);
    // The onboarding banner's own Join of a voice channel.
    Q_INVOKABLE void joinVoiceFromBanner(const QVariant &channel);
    QCoro::Task<bool> joinVoiceFromBannerTask(Channel channel);

    // ---- Live notices: made when the window starts, cancelled at its teardown.
    void subscribeLiveNotices(WebSocketService *socket);
    void unsubscribeLiveNotices();
    void onSupportCaseEvent(const WsEvent &event);
    void onLiveEventStarted(const QVariantMap &event);
    void onLiveEventEnded(const QVariantMap &event);
    void onOnboardingStepCompleted(const QVariantMap &state, const QVariantMap &step);
    void onOnboardingCompleted(const QVariantMap &state);
    void onSubmissionUpdated(const QVariantMap &record);
    void onAssignmentUpsert(const QVariantMap &record);
    void onGradeUpsert(const QVariantMap &record);
    void onFeedbackUpdated(const QVariantMap &record);

    // ---- The rail's, dock's and picker's handlers.
    // Clears the unread counts of every channel of the academy, locally; nothing without channels.
    Q_INVOKABLE void markAcademyAsRead(const QVariant &academy);
    // The user settings, only while a user is signed in; both arguments optional.
    Q_INVOKABLE void openUserSettings(const QString &initialSection = QString(), bool directToSectionOnMobile = false);
    // The manual presence status, through the presence service (which announces and stores it).
    Q_INVOKABLE void onStatusChange(const QString &status);

    // ---- The desktop layout.
    // Collapses or expands the sidebar pane; nothing in a mobile-class window.
    Q_INVOKABLE void toggleChannelSidebar();
    // The rail's buttons open a collapsed pane before they act.
    Q_INVOKABLE void expandChannelSidebar();
    // The rail's conversations button: the DM home with nothing selected, and a fresh list.
    Q_INVOKABLE void onDmTap();
    Q_INVOKABLE void handleLeaveAcademy(const QVariant &academy);
    QCoro::Task<void> handleLeaveAcademyTask(Academy academy);

    // ---- The DM home and the window's shortcuts.
    // The friends view at a tab (0..4); asking twice for one tab is seen twice.
    Q_INVOKABLE void openFriendsTab(int tabIndex);
    int friendsTabIndex() const { return m_friendsTabIndex; }
    int friendsTabRequest() const { return m_friendsTabRequest; }
    Q_INVOKABLE void toggleDmSearch();
    // Ctrl+K: the open conversation's search, else the selected channel's (not a forum's).
    Q_INVOKABLE void toggleShortcutSearch();
    // The mute or deafen shortcut: only while in a voice channel or a private call.
    Q_INVOKABLE void toggleCallAudio(bool deafen);
    // The restriction banner: {kind: "none" | "account" | "academy", tappable, academyId}.
    Q_INVOKABLE QVariantMap restrictionBanner() const;
    // A tap on a tappable banner opens the appeal for the account or the academy.
    Q_INVOKABLE void openRestrictionAppeal();

    // ---- The profile hub and the member card.
    QString profileSection() const { return m_profileSection; }
    QStringList profileSectionHistory() const { return m_profileSectionHistory; }
    // The own profile button: opens the hub at its profile, or closes it.
    Q_INVOKABLE void onProfileTapped();
    // One step back inside the hub: the last section left, else its profile, else out.
    Q_INVOKABLE void handleProfileBack();
    // The hub's section list: a fresh start at the chosen section.
    Q_INVOKABLE void selectProfileSection(const QString &section);
    // A conversation with the user, leaving every other pane.
    Q_INVOKABLE void openDmWithUser(const QString &userId);
    // The card of a user: the academy it speaks for (the given one, else the selected one
    // outside DM mode), the viewer's rights there and the mutual academies.
    Q_INVOKABLE QVariantMap memberCardFor(const QString &userId, const QString &academyId = QString()) const;
    // Asks first (destructive), then the member store; a toast tells how it went.
    Q_INVOKABLE void kickMember(const QString &academyId, const QString &userId, const QString &name);
    Q_INVOKABLE void banMember(const QString &academyId, const QString &userId, const QString &name);
    QCoro::Task<void> moderateMemberTask(qint64 academyId, qint64 userId, QString name, bool ban);

    // ---- Stores and listenables.
    AcademyProvider *academyProvider() const { return m_academyProvider; }
    ChannelProvider *channelProvider() const { return m_channelProvider; }
    MessageProvider *messageProvider() const { return m_messageProvider; }
    MemberProvider *memberProvider() const { return m_memberProvider; }
    DmProvider *dmProvider() const { return m_dmProvider; }
    FriendshipProvider *friendshipProvider() const { return m_friendshipProvider; }
    PresenceProvider *presenceProvider() const { return m_presenceProvider; }
    VoiceProvider *voiceProvider() const { return m_voiceProvider; }
    EventProvider *eventProvider() const { return m_eventProvider; }
    GroupProvider *groupProvider() const { return m_groupProvider; }
    ForumProvider *forumProvider() const { return m_forumProvider; }
    OnboardingProvider *onboardingProvider() const { return m_onboardingProvider; }
    TeachingProvider *teachingProvider() const { return m_teachingProvider; }
    MergedNotifier *academySidebarListenable() const { return m_academySidebarListenable; }
    MergedNotifier *callOverlayListenable() const { return m_callOverlayListenable; }
    MergedNotifier *mobileChannelListenable() const { return m_mobileChannelListenable; }
    MergedNotifier *mobileChannelActionsListenable() const { return m_mobileChannelActionsListenable; }
    MergedNotifier *mobileDmScaffoldListenable() const { return m_mobileDmScaffoldListenable; }
    MergedNotifier *mobileDmStatusListenable() const { return m_mobileDmStatusListenable; }
    MergedNotifier *restrictionBannerListenable() const { return m_restrictionBannerListenable; }
    MergedNotifier *channelSidebarListenable() const { return m_channelSidebarListenable; }
    MergedNotifier *channelContentListenable() const { return m_channelContentListenable; }
    MergedNotifier *desktopChannelHeaderListenable() const { return m_desktopChannelHeaderListenable; }
    MergedNotifier *dmThreadListenable() const { return m_dmThreadListenable; }
    MergedNotifier *voiceOnboardingBannerListenable() const { return m_voiceOnboardingBannerListenable; }
    StagedAttachments *stagedAttachments() const { return m_staging; }
    MessageComposerState *composerState() const { return m_composer; }

    // ---- State.
    bool isDmMode() const { return m_isDmMode; }
    void setDmMode(bool value);
    bool isDiscoverOpen() const { return m_isDiscoverOpen; }
    bool isProfileOpen() const { return m_isProfileOpen; }
    bool mobileChannelPaneOpen() const { return m_mobileChannelPaneOpen; }
    void setMobileChannelPaneOpen(bool value);
    std::optional<qint64> selectedDmId() const { return m_selectedDmId; }
    QString selectedDmIdText() const { return m_selectedDmId ? QString::number(*m_selectedDmId) : QString(); }
    bool isChannelSearchOpen() const { return m_isChannelSearchOpen; }
    void setChannelSearchOpen(bool value);
    QString channelSearchQuery() const { return m_channelSearchQuery; }
    void setChannelSearchQuery(const QString &value);
    bool isDmSearchOpen() const { return m_isDmSearchOpen; }
    bool isVoiceChatOpen() const { return m_isVoiceChatOpen; }
    bool isChannelSidebarCollapsed() const { return m_isChannelSidebarCollapsed; }
    void setChannelSidebarCollapsed(bool value);
    bool showDmCallStage() const { return m_showDmCallStage; }
    bool launchedFromNotification() const { return m_launchedFromNotification; }
    // The call engine's current voice channel, as text (empty when none).
    QString voiceChannelIdText() const;
    std::optional<qint64> openForumPostId() const { return m_openForumPostId; }
    // The academy the window last set out to show (none before the first navigation).
    std::optional<qint64> openedAcademyId() const { return m_openedAcademyId; }

    std::optional<qint64> trackedChannelId() const { return m_arrivals.channelId(); }
    QString trackedChannelIdText() const;
    std::optional<qint64> trackedNewestMessageId() const { return m_arrivals.newestId(); }
    int newBelowCount() const { return m_channelList->newBelowCount(); }
    bool isAwayFromBottom() const { return m_channelList->isAway(); }
    bool showsJumpPill() const;
    QString highlightedMessageId() const { return m_highlight->messageIdText(); }
    QQuickItem *messageScrollController() const { return m_channelList->list(); }

    std::optional<qint64> trackedDmId() const { return m_dmArrivals.channelId(); }
    QString trackedDmIdText() const;
    std::optional<qint64> trackedNewestDmMessageId() const { return m_dmArrivals.newestId(); }
    int dmNewBelowCount() const { return m_dmList->newBelowCount(); }
    bool isDmAwayFromBottom() const { return m_dmList->isAway(); }
    bool showsDmJumpPill() const;
    QQuickItem *dmMessageScrollController() const { return m_dmList->list(); }
    QQuickItem *vcChatScrollController() const { return m_sideChatList->list(); }

    QVariant replyingTo() const;
    int replyFocusRequest() const { return m_composer->replyFocusRequest(); }
    QVariant editingMessage() const;
    QString editText() const { return m_composer->editText(); }
    void setEditText(const QString &text) { m_composer->setEditText(text); }
    bool isSavingEdit() const { return m_composer->isSavingEdit(); }
    QString composerPrefill() const { return m_composerPrefill; }
    int composerPrefillRequest() const { return m_composerPrefillRequest; }
    int stagingRevision() const { return m_stagingRevision; }
    const QHash<QString, QString> &drafts() const { return m_drafts; }

    QVariantList audioInputs() const { return devicesAsList(m_audioInputs); }
    QVariantList audioOutputs() const { return devicesAsList(m_audioOutputs); }
    QVariantList videoInputs() const { return devicesAsList(m_videoInputs); }
    std::optional<QString> selectedMicrophoneId() const { return m_selectedMicrophoneId; }
    std::optional<QString> selectedOutputId() const { return m_selectedOutputId; }
    std::optional<QString> selectedCameraId() const { return m_selectedCameraId; }
    QString selectedMicrophoneIdText() const { return m_selectedMicrophoneId.value_or(QString()); }
    QString selectedOutputIdText() const { return m_selectedOutputId.value_or(QString()); }
    QString selectedCameraIdText() const { return m_selectedCameraId.value_or(QString()); }
    QString screenShareResolution() const { return m_screenShareResolution; }
    int screenShareFps() const { return m_screenShareFps; }
    int academySidebarVoiceTick() const { return m_academySidebarVoiceTick; }
    int channelSidebarVoiceTick() const { return m_channelSidebarVoiceTick; }
    // How many times the window asked for a rebuild on call changes.
    int callRebuilds() const { return m_callRebuilds; }

public slots:
    // The attached list's contentY changed.
    void onScroll();
    void onDmScroll();

signals:
    void authProviderChanged();
    void storesChanged();
    // A rebuild of the window's navigation state.
    void changed();
    void listStateChanged();
    void dmListStateChanged();
    void highlightChanged();
    void composerChanged();
    void stagedAttachmentsChanged();
    void devicesChanged();
    void voiceTicksChanged();
    // Stand-in slots of the navigation still to come (discovery, notification routing).
    void discoverRequested();
    // A tapped notification's payload reached the routing.
    void notificationPayloadRouted(const QVariantMap &payload);
    void profileSectionRequested(const QString &section);
    void academySettingsRequested(const QString &academyId, bool openTeaching);
    void eventsDialogRequested(const QString &academyId);

private:
    struct Life {
        QPointer<MainWindowController> self;
        quint64 generation = 0;
    };
    Life life() { return {this, m_generation}; }
    // Still mounted and still the same session.
    static bool alive(const Life &life) { return life.self && life.self->m_mounted && life.self->m_generation == life.generation; }

    void trace(const QString &step) const;
    AppTimer &timer() const;
    void createStores(WebSocketService *socket);
    void buildListenables();
    void disposeStores();
    void clearSessionData();
    std::optional<qint64> signedInUserId() const;
    void showToast(const QString &message, ToastType type) const;
    // A toast with its own duration and action; the action runs only while the window stands.
    void showNotice(const QString &message, ToastType type, int durationMs, const QString &actionLabel = QString(),
                    std::function<void()> action = {});
    void failureToast(const std::optional<QString> &storeError) const;
    void resetListState(std::optional<qint64> channelId);
    void resetDmListState(std::optional<qint64> partnerId);
    // The open conversation, or none for the friends view, the notices or nothing.
    std::optional<qint64> openPartnerId() const;
    // Forgets the attached lists that show another channel than `keepChannelId` (all without one).
    void detachCurrentList(std::optional<qint64> keepChannelId = std::nullopt);
    void makeChannelActive(const Channel &channel);
    bool needsLoading(const Channel &channel) const;
    QString defaultForumSort(const Channel &channel) const;
    bool isMobileWindow() const;
    // Finds the message through the pager's store, scrolls the list `pickList` chooses to it and
    // highlights it (also when it was not found).
    QCoro::Task<void> jumpAndHighlight(MessageJumpSearch::Pager pager, qint64 messageId, std::function<ChatListFollower *()> pickList);
    QCoro::Task<void> animateToIndex(ChatListFollower *list, QList<MessagePtr> messages, int index, bool hasMore);
    QCoro::Task<void> openChannelAndJump(Channel channel, qint64 messageId);
    static KlipyGif gifFrom(const QVariant &gif, QString *query);
    // After a conversation's send: the reply ends and the list returns to the present, while the
    // same conversation is still open.
    void settleDmSend(qint64 partnerId, std::optional<qint64> replyId);
    // New messages in a followed list: back to the present, or counted below, as the list stands.
    void followArrivals(ChatListFollower *list, const MessageArrivalTracker::Arrivals &arrivals,
                        void (MainWindowController::*toBottom)());
    QCoro::Task<bool> sendDmMedia(QString content, QJsonArray attachments);
    FrameSeam &frames();
    UpdateService &updates() const;
    std::optional<Message> messageFrom(const QVariant &value) const;
    std::optional<Channel> channelFrom(const QVariant &value) const;
    std::optional<Academy> academyFrom(const QVariant &value) const;
    void clearEditState();
    void rescanDevicesLater();
    static QVariantList devicesAsList(const QList<MediaDeviceInfo> &devices);
    void startDetached(QCoro::Task<void> task);
    static void startDetachedStatic(QCoro::Task<void> task);
    void wireNotificationServices();
    void unwireNotificationServices();
    DeepLinkService &links() const;
    // The notices or channel combinations of the view flags.
    void setNoticesState();
    void setChannelState();
    void showNotices();
    // Runs `step` after the delay while this window and notification navigation still stand.
    void afterNotificationDelay(int delayMs, std::function<bool()> stillTarget, std::function<void()> step);
    // Channel state, its academy selected when joined, the channel fetched when missing, then
    // selected; the channel, or none.
    QCoro::Task<std::optional<Channel>> showChannelById(qint64 channelId, std::optional<qint64> academyHint);
    std::optional<Academy> joinedAcademy(qint64 academyId) const;
    bool academyListFromServer() const;
    bool mayManageTeaching(const Academy &academy) const;
    // The link's academy among the user's own: when `askServer`, asked of the server first with
    // the resolver sheet showing. False when the link was dropped meanwhile (the window gone, a
    // newer link, or no answer); the caller then stops at once.
    QCoro::Task<bool> resolveLinkAcademy(DeepLinkSession session, qint64 academyId, QString waiting, bool askServer);
    QCoro::Task<std::optional<QVariant>> resolveLink(DeepLinkSession session, QString waiting, QString notFound,
                                                    std::function<QCoro::Task<DeepLinkFetchResult>()> load);
    void showAcademyPreview(std::optional<qint64> academyId, const QString &code, AcademyNavigation navigation = {});
    // The selected channel, unless the window shows something else.
    bool showsChannel(qint64 channelId) const;
    void joinVoiceLater(const Channel &channel);
    QCoro::Task<void> onDeepLinkAcademyTask(qint64 academyId);
    QCoro::Task<bool> showLinkedAcademy(qint64 academyId, quint64 linkGeneration);
    QCoro::Task<void> onDeepLinkEventTask(qint64 eventId, bool scrollToFeedback, std::optional<qint64> sessionId, bool autoOpenFeedback);
    QCoro::Task<void> onDeepLinkGroupTask(qint64 groupId, QString inviteCode);
    QCoro::Task<void> onDeepLinkVoiceInviteTask(VoiceChannelInvite invite);

    Dependencies m_deps;
    std::unique_ptr<QuickFrameSeam> m_ownFrames;
    QPointer<AuthProvider> m_auth;
    bool m_completed = false;
    bool m_started = false;
    bool m_mounted = false;
    quint64 m_generation = 1;
    std::optional<qint64> m_sessionUserId;

    AcademyProvider *m_academyProvider = nullptr;
    ChannelProvider *m_channelProvider = nullptr;
    MessageProvider *m_messageProvider = nullptr;
    MemberProvider *m_memberProvider = nullptr;
    DmProvider *m_dmProvider = nullptr;
    FriendshipProvider *m_friendshipProvider = nullptr;
    PresenceProvider *m_presenceProvider = nullptr;
    VoiceProvider *m_voiceProvider = nullptr;
    EventProvider *m_eventProvider = nullptr;
    GroupProvider *m_groupProvider = nullptr;
    ForumProvider *m_forumProvider = nullptr;
    OnboardingProvider *m_onboardingProvider = nullptr;
    TeachingProvider *m_teachingProvider = nullptr;

    MergedNotifier *m_academySidebarListenable = nullptr;
    MergedNotifier *m_callOverlayListenable = nullptr;
    MergedNotifier *m_mobileChannelListenable = nullptr;
    MergedNotifier *m_mobileChannelActionsListenable = nullptr;
    MergedNotifier *m_mobileDmScaffoldListenable = nullptr;
    MergedNotifier *m_mobileDmStatusListenable = nullptr;
    MergedNotifier *m_restrictionBannerListenable = nullptr;
    MergedNotifier *m_channelSidebarListenable = nullptr;
    MergedNotifier *m_channelContentListenable = nullptr;
    MergedNotifier *m_desktopChannelHeaderListenable = nullptr;
    MergedNotifier *m_dmThreadListenable = nullptr;
    MergedNotifier *m_voiceOnboardingBannerListenable = nullptr;

    bool m_isDmMode = false;
    bool m_isDiscoverOpen = false;
    bool m_isProfileOpen = false;
    bool m_mobileProfileDetailOpen = false;
    bool m_mobileChannelPaneOpen = false;
    std::optional<qint64> m_selectedDmId = -1;
    bool m_isChannelSearchOpen = false;
    QString m_channelSearchQuery;
    bool m_isDmSearchOpen = false;
    bool m_isVoiceChatOpen = false;
    bool m_isChannelSidebarCollapsed = false;
    bool m_showDmCallStage = false;
    bool m_launchedFromNotification = false;
    bool m_deepLinkClaimedNavigation = false;
    std::optional<qint64> m_openForumPostId;
    std::optional<qint64> m_openForumReplyId;
    quint64 m_notificationNavigation = 0;
    quint64 m_deepLinkGeneration = 0;
    std::shared_ptr<DeepLinkResolverCancelToken> m_deepLinkCancelToken;
    std::optional<qint64> m_openedAcademyId;
    // Join targets the server refused for good ("code:" or "academy:" keys).
    QSet<QString> m_refusedJoins;

    MessageArrivalTracker m_arrivals;
    MessageArrivalTracker m_dmArrivals;
    ChatListFollower *m_channelList = nullptr;
    ChatListFollower *m_dmList = nullptr;
    ChatListFollower *m_sideChatList = nullptr;
    MessageHighlight *m_highlight = nullptr;
    bool m_ensureLoadedScheduled = false;

    MessageComposerState *m_composer = nullptr;
    StagedAttachments *m_staging = nullptr;
    QHash<QString, QString> m_drafts;
    QString m_composerPrefill;
    int m_composerPrefillRequest = 0;
    int m_stagingRevision = 0;

    QList<MediaDeviceInfo> m_audioInputs;
    QList<MediaDeviceInfo> m_audioOutputs;
    QList<MediaDeviceInfo> m_videoInputs;
    std::optional<QString> m_selectedMicrophoneId;
    std::optional<QString> m_selectedOutputId;
    std::optional<QString> m_selectedCameraId;
    QString m_screenShareResolution = QStringLiteral("720p");
    int m_screenShareFps = 30;
    AppTimer *m_deviceTimer = nullptr; // the timer the pending rescan was scheduled on
    AppTimer::Id m_deviceReloadTimer = 0;

    int m_academySidebarVoiceTick = 0;
    int m_channelSidebarVoiceTick = 0;
    qint64 m_academySidebarVoiceSignature = 0;
    qint64 m_channelSidebarVoiceSignature = 0;
    struct CallShape {
        bool inCall = false;
        bool inDmCall = false;
        bool hasOutgoing = false;
        bool connecting = false;
        std::optional<qint64> voiceChannelId;
        std::optional<qint64> dmCallId;
        std::optional<qint64> outgoingId;
        std::optional<qint64> incomingCallerId;
        bool operator==(const CallShape &) const = default;
    };
    std::optional<CallShape> m_lastCallShape;
    int m_callRebuilds = 0;

    QList<QMetaObject::Connection> m_connections;

    int m_friendsTabIndex = 0;
    int m_friendsTabRequest = 0;
    QString m_profileSection = QStringLiteral("profile");
    QStringList m_profileSectionHistory;
    // Shows a hub section, remembering the one left while the hub stays open.
    void enterProfileSection(const QString &section);
    void closeProfileHub();
    QCoro::Task<void> refreshAcademiesQuietly();
    QList<QMetaObject::Connection> m_noticeConnections;
    bool m_isTogglingScreenShare = false;
    std::optional<double> m_vcSideChatWidth;
};
