#pragma once

#include "korvel_app_export.h"
#include "models/notification_settings.h"
#include "models/system_notification.h"
#include "models/timestamp.h"
#include "services/realtime_notification_inbox.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class PreferenceStore;
class QQmlEngine;
class QJSEngine;

// The signed-in account's inbox of platform notices: kept per account in the preferences,
// merged from the stored history, the server's list and the notices pushed over the socket,
// free of duplicates, with a built-in welcome entry at the bottom until the history is cleared.
// Read state follows the server; a new notice alerts the user through the desktop
// notifications and the in-app cards. Everything runs on the UI event loop; nothing throws.
class KORVEL_APP_EXPORT SystemNotificationService : public QObject, public RealtimeNotificationInbox {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList notifications READ notificationValues NOTIFY changed)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)

public:
    static constexpr int maxItems = 100;
    static inline const QString activeUidKey = QStringLiteral("korvel_system_notifications_active_uid");
    static inline const QString historyBase = QStringLiteral("korvel_system_notifications_history_v2");
    static inline const QString metaBase = QStringLiteral("korvel_system_notifications_meta_v2");
    static inline const QString legacyBase = QStringLiteral("korvel_system_notifications_history_v1");

    // How a new notice reaches the user; the defaults are the notification services.
    struct Alerts {
        std::function<NotificationSettings()> settings;
        std::function<void(QString title, QString body, bool playSound)> desktop;
        std::function<void(QString id, QString body, QString title, int icon, std::function<void()> onTap)> card;
    };
    struct Dependencies {
        std::shared_ptr<PreferenceStore> store; // none: the process's preferences
        Alerts alerts;
    };

    // Not default-constructible, so QML takes the process's instance through create().
    explicit SystemNotificationService(QObject *parent);
    explicit SystemNotificationService(Dependencies dependencies, QObject *parent = nullptr);

    static SystemNotificationService &instance();
    static SystemNotificationService *create(QQmlEngine *, QJSEngine *);
    // The process's inbox as the socket holds it (not owned).
    static std::shared_ptr<RealtimeNotificationInbox> socketInbox();

    QCoro::Task<void> init();
    // Ids below 1 count as none (guest keys).
    QCoro::Task<void> bindAccount(std::optional<qint64> userId, std::optional<Timestamp> accountCreatedAt = std::nullopt);
    QCoro::Task<void> syncFromServer(bool force);
    // Merges one answer of the server's list into the inbox, saves and notifies.
    QCoro::Task<void> applyServerPage(QJsonObject body);
    QCoro::Task<void> add(IncomingSystemNotification notification);
    QCoro::Task<void> applyRemoteRead(QJsonObject data);
    Q_INVOKABLE void markAllAsRead();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void setViewingChannel(bool value);
    void setAppInForeground(bool value);
    void resetForLogout();

    // The socket's calls.
    void addNotification(const IncomingSystemNotification &notification) override { add(notification); }
    void handleRemoteReadEvent(const QJsonObject &data) override { applyRemoteRead(data); }
    void syncFromServer() override { syncFromServer(false); }

    QList<SystemNotificationItem> notifications() const { return m_items; }
    std::optional<SystemNotificationItem> latestNotification() const;
    int unreadCount() const;
    QVariantList notificationValues() const;
    std::optional<qint64> accountId() const { return m_accountId; }
    bool isInitialized() const { return m_isInitialized; }

    // Opens the official notices; the main window sets and clears it.
    std::function<void()> onOpenNotices;

    // The pure rules, public for their tests.
    static bool isLikelySameContent(const SystemNotificationItem &a, const SystemNotificationItem &b);
    static void sortNotifications(QList<SystemNotificationItem> &items);
    // The glyph of a card for the notice's category and urgency.
    static int categoryIcon(const QString &category, NotificationUrgency urgency);
    static QString storageKeyForUser(std::optional<qint64> userId);
    static QString metaKeyForUser(std::optional<qint64> userId);
    static QString legacyKeyForUser(std::optional<qint64> userId);

signals:
    void changed();

private:
    QCoro::Task<void> reloadFromStorage(bool mergeWithMemory);
    QCoro::Task<void> saveToStorage();
    void reconcileWelcomeNotification();
    void postRead(std::optional<QString> id);
    bool readByRules(const SystemNotificationItem &item, const std::optional<Timestamp> &lastReadAt) const;
    void alert(const SystemNotificationItem &item);
    void remember(const QString &id);
    std::shared_ptr<PreferenceStore> preferences() const;
    NotificationSettings currentSettings() const;

    std::shared_ptr<PreferenceStore> m_store;
    Alerts m_alerts;
    QList<SystemNotificationItem> m_items;
    QStringList m_alertedIds;
    bool m_isInitialized = false;
    bool m_isSyncing = false;
    bool m_isViewingChannel = false;
    bool m_isAppInForeground = true;
    std::optional<qint64> m_accountId;
    std::optional<Timestamp> m_accountCreatedAt;
    std::optional<Timestamp> m_clearedBeforeAt;
    std::optional<Timestamp> m_lastSyncAt;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
