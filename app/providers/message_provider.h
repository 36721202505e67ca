#pragma once

#include "korvel_app_export.h"
#include "models/message.h"
#include "models/user.h"
#include "providers/message_list_model.h"
#include "providers/reaction_mutations.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class ChannelTypingSignal;
class MessageNotifier;
class PreferenceStore;
class WebSocketService;
struct WsEvent;
struct WsResync;

// Tells views that the set of typing users changed, without rebuilding message lists.
class KORVEL_APP_EXPORT ChannelTypingSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void emitChange() { emit changed(); }
signals:
    void changed();
};

// The messages of academy channels for one signed-in session: each channel's cached messages
// newest first (a list model per channel), its page loads, unread count, read checkpoint and
// who is typing; the writes (send, edit, delete, reactions through the reaction queue); and the
// socket events, with desktop notices for mentions, replies and reactions to the user's own
// messages. Stale answers are dropped by a store-wide epoch and a per-channel request number.
class KORVEL_APP_EXPORT MessageProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the message store")
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString activeChannelId READ activeChannelIdText NOTIFY changed)

public:
    static constexpr int pageSize = 50;
    static constexpr int trimmedWindow = 100;
    static constexpr int maxAttachments = 10;
    static constexpr int checkpointSaveDelayMs = 400;
    static constexpr int typingWindowMs = 3000;
    static constexpr int typingSweepMs = 1000;
    static inline const QString checkpointKeyPrefix = QStringLiteral("korvel_last_read_ch_");

    struct Dependencies {
        AppTimer *timer = nullptr;                        // nullptr: AppTimer::current()
        std::function<qint64()> monotonicMs;              // none: the process's steady clock
        std::shared_ptr<PreferenceStore> preferences;     // none: PreferenceStore::shared()
        MessageNotifier *notifier = nullptr;              // nullptr: MessageNotifier::current()
        std::function<bool(qint64 userId)> isBlocked;     // none: ModerationService
        std::function<bool()> canPerformOnlineAction;     // none: the REST client's reachability
        // Whether the lower-case text mentions one of the user's groups in the academy.
        std::function<bool(const QString &lowerText, qint64 academyId)> isUserGroupMentioned;
    };

    explicit MessageProvider(QObject *parent = nullptr);
    explicit MessageProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~MessageProvider() override;

    void init(WebSocketService *socket);
    void setCurrentUser(const std::optional<User> &user);
    void setAppInForeground(bool value);
    void clearAll();
    void dispose();

    // ---- Pages.
    QCoro::Task<void> fetchMessages(qint64 channelId, std::optional<qint64> before = std::nullopt, bool silent = false);
    QCoro::Task<void> loadMore(qint64 channelId);
    bool hasMore(qint64 channelId) const { return m_hasMoreByChannel.value(channelId, true); }
    QList<MessagePtr> getMessages(qint64 channelId) const;
    bool isLoading(qint64 channelId) const;
    bool hasLoadedChannel(qint64 channelId) const { return m_loadedChannels.contains(channelId); }
    bool hasFetchedChannel(qint64 channelId) const { return m_answeredChannels.contains(channelId); }
    // The channel's list model, created empty when missing; owned by the store.
    MessageListModel *model(qint64 channelId);
    Q_INVOKABLE MessageListModel *modelFor(const QString &channelId) { return model(channelId.toLongLong()); }

    void setActiveChannel(qint64 channelId);
    void clearActiveChannel() { m_activeChannelId.reset(); }
    void setSideChatChannel(std::optional<qint64> channelId);
    std::optional<qint64> activeChannelId() const { return m_activeChannelId; }

    // ---- Writes.
    QCoro::Task<std::optional<Message>> sendMessage(qint64 channelId, QString content, std::optional<Message> replyTo = std::nullopt,
                                                    std::optional<qint64> replyToId = std::nullopt, QJsonArray attachments = {});
    QCoro::Task<bool> editMessage(qint64 messageId, QString content);
    QCoro::Task<bool> deleteMessage(qint64 messageId);
    QCoro::Task<bool> addReaction(qint64 messageId, QString emoji, std::optional<qint64> userId = std::nullopt);
    QCoro::Task<bool> removeReaction(qint64 messageId, QString emoji, std::optional<qint64> userId = std::nullopt);
    bool canMutate();
    std::optional<Message> findMessage(qint64 messageId) const;
    void writeMessage(const Message &message);
    const std::optional<QString> &error() const { return m_error; }
    ReactionMutations &reactionQueue() { return *m_reactionQueue; }

    // ---- Read state and typing.
    int getUnreadCount(qint64 channelId) const;
    QHash<qint64, int> unreadCounts() const;
    void markChannelRead(qint64 channelId);
    void markChannelsRead(const QList<qint64> &channelIds);
    std::optional<qint64> lastRead(qint64 channelId) const;
    QList<qint64> getTypingUsers(qint64 channelId) const;
    ChannelTypingSignal *typingSignal() const { return m_typingSignal; }
    Q_INVOKABLE int unreadCountFor(const QString &channelId) const { return getUnreadCount(channelId.toLongLong()); }

    // Takes in a parsed page as an answer does (used by the page load; benchmarks call it directly).
    void applyPage(qint64 channelId, bool older, const QList<MessagePtr> &page, const QHash<qint64, MessagePtr> &snapshot = {});

    // ---- Socket.
    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);

signals:
    void changed();
    // A page request finished; callers sharing it resume.
    void fetchSettled();

private:
    QCoro::Task<bool> setReaction(bool add, qint64 messageId, QString emoji, std::optional<qint64> userId);
    struct FetchWait {
        bool done = false;
    };
    void notify();
    AppTimer &timer() const;
    qint64 nowMs() const;
    MessageListModel *existingModel(qint64 channelId) const { return m_models.value(channelId); }
    QCoro::Task<void> executeFetchMessages(qint64 channelId, std::optional<qint64> before, int epoch, int seq,
                                           std::shared_ptr<FetchWait> wait);
    void trimInactiveChannelCache();
    void moveCheckpointToNewest(qint64 channelId, bool save);
    void persistLastReadCheckpoints();
    QCoro::Task<void> loadPersistedCheckpoints(qint64 userId);
    void writeCheckpoints(qint64 userId);
    void ensureTypingCleanupTimer();
    void cleanupTyping();
    void stopTypingSweep();
    bool isViewing(qint64 channelId) const;
    void refreshLoading(qint64 channelId);

    void handleMessageCreate(const QJsonObject &data);
    void handleMessageUpdate(const QJsonObject &data);
    void handleMessageDelete(const QJsonObject &data);
    void handleTypingStart(const QJsonObject &data);
    void handleUserUpdate(const QJsonObject &data);
    void reloadOpenChannels();
    bool mentionsUser(const Message &message) const;

    QString errorText() const { return m_error.value_or(QString()); }
    QString activeChannelIdText() const { return m_activeChannelId ? QString::number(*m_activeChannelId) : QString(); }

    Dependencies m_deps;
    ChannelTypingSignal *m_typingSignal = nullptr;
    ReactionMutations *m_reactionQueue = nullptr;

    QList<qint64> m_channelOrder; // channels in the order first cached
    QHash<qint64, MessageListModel *> m_models;
    QSet<qint64> m_initialLoading;
    QSet<qint64> m_olderLoading;
    QHash<qint64, bool> m_hasMoreByChannel;
    QHash<qint64, QList<std::pair<qint64, qint64>>> m_typingByChannel; // user id, monotonic ms
    QHash<qint64, int> m_unreadByChannel;
    QList<qint64> m_lastReadOrder;
    QHash<qint64, qint64> m_lastReadByChannel;
    bool m_appInForeground = true;
    AppTimer::Id m_checkpointSaveTimer = 0;
    std::optional<qint64> m_checkpointSaveUser;
    std::optional<qint64> m_activeChannelId;
    std::optional<qint64> m_sideChatChannelId;
    AppTimer::Id m_typingSweepTimer = 0;
    QSet<qint64> m_loadedChannels;
    QSet<qint64> m_answeredChannels;
    QHash<qint64, std::shared_ptr<FetchWait>> m_initialRequests;
    QHash<qint64, std::shared_ptr<FetchWait>> m_olderRequests;
    QHash<qint64, int> m_requestSeq;
    int m_epoch = 0;
    bool m_disposed = false;
    std::optional<QString> m_error;
    std::optional<qint64> m_currentUserId;
    QStringList m_selfMentionNames;

    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
};
