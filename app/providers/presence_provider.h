#pragma once

#include "korvel_app_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppTimer;
class WebSocketService;

// The known presence status of every user the client has heard of. One store per session,
// registered as the process's current one so other stores can hand it the statuses they find.
class KORVEL_APP_EXPORT PresenceProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the presence store")

public:
    struct Dependencies {
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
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
    void setStatus(qint64 userId, const QString &status);
    void seedStatuses(const QHash<qint64, QString> &statuses);
    void applyAuthoritativeStatuses(const QHash<qint64, QString> &statuses);
    void setOnlineUsers(const QList<qint64> &userIds, const std::optional<QHash<qint64, QString>> &statuses);

signals:
    void changed();

private:
    Dependencies m_deps;
    QHash<qint64, QString> m_statuses;
    bool m_disposed = false;
};
