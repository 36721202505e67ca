#pragma once

#include "korvel_app_export.h"
#include "models/dm_conversation.h"
#include "models/message.h"
#include "providers/dm_conversation_list_model.h"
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
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class PreferenceStore;
class WebSocketService;
struct MessageNotificationRequest;
struct WsEvent;
struct WsResync;

// Tells views that someone started or stopped typing, without touching the conversation lists.
class KORVEL_APP_EXPORT DmTypingSignal : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The direct-message store owns its typing signal")
public:
    using QObject::QObject;
    void emitChange() { emit changed(); }
signals:
    void changed();
};

// One running load that later callers share: finished once, when its answer is applied or dropped.
class KORVEL_APP_EXPORT DmFetchWait : public QObject {
    Q_OBJECT
public:
    bool done() const { return m_done; }
    void finish()
    {
        if (std::exchange(m_done, true))
            return;
        emit finished();
    }
    // Released through the event loop: a waiter may drop the last reference while the wait
    // delivers its own signal.
    static std::shared_ptr<DmFetchWait> make()
    {
        return std::shared_ptr<DmFetchWait>(new DmFetchWait, [](DmFetchWait *w) { w->deleteLater(); });
    }
signals:
    void finished();

private:
    bool m_done = false;
};

// The signed-in user's direct conversations for one session: the conversation list (merged with
// what the client learned locally), each conversation's cached messages newest first in pages of
// 50, the writes (send, edit, delete, reactions through the reaction queue), unread counts and
// read checkpoints, who is typing, and the socket events with their desktop notices. A
// conversation is keyed by the other person's id. Stale answers are dropped by a store-wide
// epoch and request numbers.
class KORVEL_APP_EXPORT DmProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the direct-message store")
    Q_PROPERTY(DmConversationListModel *conversations READ conversationModel CONSTANT)
    Q_PROPERTY(bool conversationsLoaded READ conversationsLoaded NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(int totalUnreadCount READ totalUnreadCount NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString activeDmUserId READ activeDmUserIdText NOTIFY changed)
    Q_PROPERTY(DmTypingSignal *typingSignal READ typingSignal CONSTANT)

public:
    static constexpr int maxAttachments = 10;
    static constexpr int checkpointSaveDelayMs = 400;
    static constexpr int typingWindowMs = 5000;
    static constexpr int typingSweepMs = 1000;

    struct Dependencies {
        AppTimer *timer = nullptr;                     // nullptr: AppTimer::current()
        std::function<qint64()> monotonicMs;           // none: the process's steady clock
        std::shared_ptr<PreferenceStore> preferences;  // none: PreferenceStore::shared()
        std::function<bool(qint64 userId)> isBlocked;  // none: ModerationService
        std::function<bool()> canPerformOnlineAction;  // none: the REST client's reachability
        std::function<void(const MessageNotificationRequest &)> notifyMessage; // none: LocalNotificationService
    };

    explicit DmProvider(QObject *parent = nullptr);
    explicit DmProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~DmProvider() override;

    void init(WebSocketService *socket);
    void setCurrentUserId(std::optional<qint64> userId);
    void setActiveDmUserId(std::optional<qint64> partnerId);
    void setAppInForeground(bool value);
    void clearAll();
    void dispose();

    // ---- Conversations and pages.
    QCoro::Task<void> fetchConversations(bool silent = false);
    QCoro::Task<void> fetchMessages(qint64 partnerId);
    QCoro::Task<void> loadMore(qint64 partnerId);
    const QList<DmConversation> &conversations() const { return m_conversations->conversations(); }
    DmConversationListModel *conversationModel() const { return m_conversations; }
    bool conversationsLoaded() const { return m_conversationsLoaded; }
    // The conversation list load is running.
    bool isLoading() const { return bool(m_conversationsWait); }
    bool hasMore(qint64 partnerId) const { return m_hasMoreByPartner.value(partnerId, false); }
    bool isLoadingMore(qint64 partnerId) const { return m_olderLoading.contains(partnerId); }
    // The conversation's newest page is loading / has been answered at least once.
    bool isLoadingConversation(qint64 partnerId) const { return m_initialRequests.contains(partnerId); }
    bool hasLoadedConversation(qint64 partnerId) const { return m_answeredPartners.contains(partnerId); }
    QList<MessagePtr> getMessages(qint64 partnerId) const;
    // The conversation's list model, created empty when missing; owned by the store.
    MessageListModel *model(qint64 partnerId);
    Q_INVOKABLE MessageListModel *modelFor(const QString &partnerId) { return model(partnerId.toLongLong()); }
    std::optional<qint64> activeDmUserId() const { return m_activeDmUserId; }
    // Opens a conversation as the main pane does: it becomes the active one and its newest page
    // loads; with a main window (`onOpenConversation`), the window opens it.
    Q_INVOKABLE void openConversation(const QString &partnerId);
    // The partner's name as the conversation list knows it; the id when unknown.
    Q_INVOKABLE QString partnerName(const QString &partnerId) const;
    std::function<void(qint64 partnerId)> onOpenConversation;

    // ---- Writes.
    QCoro::Task<std::optional<Message>> sendMessage(qint64 partnerId, QString content, std::optional<Message> replyTo = std::nullopt,
                                                    std::optional<qint64> replyToId = std::nullopt, QJsonArray attachments = {});
    QCoro::Task<bool> editMessage(qint64 messageId, QString content);
    QCoro::Task<bool> deleteMessage(qint64 messageId);
    QCoro::Task<bool> addReaction(qint64 messageId, QString emoji, std::optional<qint64> userId = std::nullopt);
    QCoro::Task<bool> removeReaction(qint64 messageId, QString emoji, std::optional<qint64> userId = std::nullopt);
    bool canMutate();
    std::optional<Message> findMessage(qint64 messageId) const;
    void writeMessage(const Message &message);
    bool removeMessageLocally(qint64 messageId);
    const std::optional<QString> &error() const { return m_error; }

    // ---- Unread state, checkpoints and typing.
    void clearUnread(qint64 partnerId, bool notify = true);
    int getUnreadCount(qint64 partnerId) const;
    int totalUnreadCount() const;
    std::optional<qint64> lastRead(qint64 partnerId) const;
    bool isUserTyping(qint64 userId) const;
    Q_INVOKABLE bool isUserTypingText(const QString &userId) const { return isUserTyping(userId.toLongLong()); }
    // The users typing now, as id texts, smallest first.
    Q_INVOKABLE QStringList typingUserIds() const;
    Q_INVOKABLE int unreadCountFor(const QString &partnerId) const { return getUnreadCount(partnerId.toLongLong()); }
    DmTypingSignal *typingSignal() const { return m_typingSignal; }

    // Takes in a conversation list as an answer does (the load uses it; benchmarks call it directly).
    void applyConversationList(const QList<DmConversation> &parsed);

    // ---- Socket.
    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);

signals:
    void changed();

private:
    using FetchWait = DmFetchWait;
    void notify();
    AppTimer &timer() const;
    qint64 nowMs() const;
    MessageListModel *existingModel(qint64 partnerId) const { return m_models.value(partnerId); }
    QCoro::Task<void> waitFor(std::shared_ptr<FetchWait> wait);
    QCoro::Task<void> executeFetchConversations(bool silent, int epoch, std::shared_ptr<FetchWait> wait);
    QCoro::Task<void> executeFetchMessages(qint64 partnerId, int epoch, std::shared_ptr<FetchWait> wait);
    void refreshLoading(qint64 partnerId);
    void trimInactiveCache();
    void setConversations(const QList<DmConversation> &next);
    std::optional<qsizetype> conversationIndex(qint64 partnerId) const;
    void moveCheckpoint(qint64 partnerId, qint64 messageId);
    void scheduleCheckpointSave();
    void writeCheckpoints(qint64 userId);
    void flushPendingCheckpointSave();
    QCoro::Task<void> loadPersistedCheckpoints(qint64 userId);
    void ensureTypingCleanupTimer();
    void cleanupTyping();
    void stopTypingSweep();
    bool blocked(qint64 userId) const;
    void sendNotice(const MessageNotificationRequest &request);
    QCoro::Task<bool> setReaction(bool add, qint64 messageId, QString emoji, std::optional<qint64> userId);

    void reloadAfterReconnect();
    void handleDmCreate(const QJsonObject &data);
    void handleTypingStart(const QJsonObject &data);
    void handleMessageUpdate(const QJsonObject &data);
    void handleMessageDelete(const QJsonObject &data);
    void handleUserUpdate(const QJsonObject &data);

    QString errorText() const { return m_error.value_or(QString()); }
    QString activeDmUserIdText() const { return m_activeDmUserId ? QString::number(*m_activeDmUserId) : QString(); }

    Dependencies m_deps;
    DmConversationListModel *m_conversations = nullptr;
    DmTypingSignal *m_typingSignal = nullptr;
    ReactionMutations *m_reactionQueue = nullptr;

    bool m_conversationsLoaded = false;
    QList<qint64> m_partnerOrder; // partners in the order first cached
    QHash<qint64, MessageListModel *> m_models;
    QHash<qint64, bool> m_hasMoreByPartner;
    QSet<qint64> m_answeredPartners;
    QSet<qint64> m_olderLoading;
    std::shared_ptr<FetchWait> m_conversationsWait;
    QHash<qint64, std::shared_ptr<FetchWait>> m_initialRequests;
    int m_conversationsSeq = 0;
    QHash<qint64, int> m_requestSeq;
    int m_epoch = 0;
    std::optional<qint64> m_currentUserId;
    std::optional<qint64> m_activeDmUserId;
    bool m_appInForeground = true;
    bool m_disposed = false;
    std::optional<QString> m_error;

    QHash<qint64, qint64> m_typingByUser; // user id -> monotonic ms of the last typing event
    AppTimer::Id m_typingSweepTimer = 0;
    QSet<qint64> m_checkpointedPartners;
    QHash<qint64, qint64> m_lastReadByPartner;
    AppTimer::Id m_checkpointSaveTimer = 0;
    std::optional<qint64> m_checkpointSaveUser;

    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
};
