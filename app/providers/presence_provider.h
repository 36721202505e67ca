#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QHash>
#include <QJsonObject>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AutoPresenceService;
class WebSocketService;
struct WsEvent;

// The known presence status of every user the client has heard of. One store per session,
// registered as the process's current one so other stores can hand it the statuses they find.
// Other users' socket changes are announced together, at most once per 60 ms; the signed-in
// user always reads the status the automatic presence service says it shows to others.
class KORVEL_APP_EXPORT PresenceProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the presence store")
    // Raised with every notification, so bindings that call statusOf re-evaluate.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static constexpr int notifyCoalesceMs = 60;

    struct Dependencies {
        AppTimer *timer = nullptr;                  // nullptr: AppTimer::current()
        AutoPresenceService *autoPresence = nullptr; // nullptr: AutoPresenceService::instance()
        // The signed-in user's id, 0 without one; empty: the session store's current user.
        std::function<qint64()> selfUserId;
        // Empty: the account's block list (ModerationService), followed as it changes.
        std::function<bool(qint64)> isBlocked;
    };

    explicit PresenceProvider(QObject *parent = nullptr);
    explicit PresenceProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~PresenceProvider() override;

    // The store of the running session, or nullptr.
    static PresenceProvider *current();

    void init(WebSocketService *socket);
    void dispose();
    void clear();

    Q_INVOKABLE QString getStatus(qint64 userId, const QString &fallback = {}) const;
    Q_INVOKABLE bool isOnline(qint64 userId, const QString &fallback = {}) const;
    // For views, which hold ids as text.
    Q_INVOKABLE QString statusOf(const QString &userId, const QString &fallback = {}) const;
    void setStatus(qint64 userId, const QString &status);
    void seedStatuses(const QHash<qint64, QString> &statuses);
    void applyAuthoritativeStatuses(const QHash<qint64, QString> &statuses);
    void setOnlineUsers(const QList<qint64> &userIds, const std::optional<QHash<qint64, QString>> &statuses);
    void applyReadyData(const QJsonObject &data);
    void onWsEvent(const WsEvent &event);

    int revision() const { return m_revision; }
    bool hasPendingNotification() const { return m_notifyTimer != 0; }

signals:
    void changed();

private:
    AppTimer &timer() const;
    AutoPresenceService &autoPresence() const;
    qint64 selfUserId() const;
    bool isSelf(qint64 userId) const;
    bool blocked(qint64 userId) const;
    QString shownSelfStatus() const;
    // Stores the status; true when it changed.
    bool store(qint64 userId, const QString &status);
    void notify();
    void scheduleWsNotify();
    void onPresenceUpdate(const QJsonObject &data);
    void onUserUpdate(const QJsonObject &data);
    void onReady(const QJsonObject &data);

    Dependencies m_deps;
    QHash<qint64, QString> m_statuses;
    AppTimer::Id m_notifyTimer = 0;
    int m_revision = 0;
    bool m_disposed = false;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_blockListConnection;
};
