#pragma once

#include "korvel_app_export.h"
#include "models/friendship.h"
#include "providers/friendship_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class WebSocketService;
struct WsEvent;
struct WsResync;

// The signed-in user's friendships: accepted friends, requests both ways and any other relation
// the server lists, loaded from the server, kept current from the socket, with requests sent,
// accepted, rejected and removed. Only the latest list request's answer is applied; accept,
// reject and remove apply locally only while no list request started after them.
class KORVEL_APP_EXPORT FriendshipProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the friends store")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY changed)
    Q_PROPERTY(FriendshipListModel *friendsModel READ friendsModel CONSTANT)
    Q_PROPERTY(FriendshipListModel *incomingModel READ incomingModel CONSTANT)
    Q_PROPERTY(FriendshipListModel *outgoingModel READ outgoingModel CONSTANT)

public:
    struct Dependencies {
        // The signed-in user's id (0: none); empty: the session store's current user.
        std::function<qint64()> currentUserId;
        // Users whose rows the lists hide; empty: the account's block list.
        std::function<bool(qint64)> isBlocked;
    };

    explicit FriendshipProvider(QObject *parent = nullptr);
    explicit FriendshipProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~FriendshipProvider() override;

    // The store of the running session, or nullptr.
    static FriendshipProvider *current();

    // Subscribes to the socket and starts the first, visible load.
    void init(WebSocketService *socket);
    void clear();
    void dispose();

    QCoro::Task<void> fetchFriendships(bool silent = false);
    QCoro::Task<bool> sendFriendRequest(QString username);
    QCoro::Task<void> acceptFriendRequest(qint64 friendshipId);
    QCoro::Task<void> rejectFriendRequest(qint64 friendshipId);
    QCoro::Task<void> removeFriend(qint64 friendshipId);

    const QList<Friendship> &friendships() const { return m_friendships; }
    // Accepted, the first of each pair key, in list order.
    const QList<Friendship> &friends() const;
    // Pending in either direction, the first of each pair key, in list order.
    const QList<Friendship> &pendingRequests() const;
    QList<User> getAcceptedFriendUsers(qint64 currentUserId, const std::function<bool(qint64)> &isBlocked) const;
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }

    FriendshipListModel *friendsModel() const { return m_friendsModel; }
    FriendshipListModel *incomingModel() const { return m_incomingModel; }
    FriendshipListModel *outgoingModel() const { return m_outgoingModel; }

    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);

    // For views: ids are text.
    Q_INVOKABLE void accept(const QString &friendshipId);
    Q_INVOKABLE void reject(const QString &friendshipId);
    Q_INVOKABLE void remove(const QString &friendshipId);
    Q_INVOKABLE void sendRequest(const QString &username);

signals:
    void changed();

private:
    enum class LocalChange { accept, drop };
    QCoro::Task<void> answerRequest(qint64 friendshipId, const char *action, LocalChange change);
    void forgetCaches();
    void notify();
    qint64 signedInUserId() const;
    bool blocked(qint64 userId) const;
    void handleUserUpdate(const QJsonObject &data);

    Dependencies m_deps;
    QList<Friendship> m_friendships;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    int m_fetchSeq = 0;
    bool m_fetching = false;
    bool m_changedDuringFetch = false; // a live change the list answer in flight may predate
    bool m_disposed = false;
    mutable std::optional<QList<Friendship>> m_friendsCache;
    mutable std::optional<QList<Friendship>> m_pendingCache;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
    QMetaObject::Connection m_blockListConnection;
    FriendshipListModel *m_friendsModel = nullptr;
    FriendshipListModel *m_incomingModel = nullptr;
    FriendshipListModel *m_outgoingModel = nullptr;
};
