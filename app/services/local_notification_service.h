#pragma once

#include "korvel_app_export.h"
#include "models/notification_settings.h"
#include "services/in_app_notification_item.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

// Where a desktop notification leads: the navigation type and the ids of its target. Ids of 0
// or below, and an empty URL, are left out of the payload.
struct DesktopNotificationTarget {
    std::optional<QString> navType;
    std::optional<qint64> partnerId;
    std::optional<qint64> academyId;
    std::optional<qint64> channelId;
    std::optional<qint64> messageId;
    std::optional<qint64> postId;
    std::optional<qint64> replyId;
    std::optional<qint64> eventId;
    std::optional<qint64> assignmentId;
    std::optional<qint64> submissionId;
    std::optional<qint64> groupId;
    std::optional<QString> actionUrl;
};

struct InAppToastRequest {
    QString id;
    QString message;
    QString title;
    std::optional<QColor> accentColor;
    std::optional<QString> avatarUrl;
    std::optional<QString> fallbackLetter;
    std::optional<int> icon;
    std::function<void()> onTap;
    bool playSound = true;
    // Off for a card that stands in for, or goes with, a desktop notice that flashed already.
    bool flashWindow = true;
    NotificationType type = NotificationType::system;
};

struct MessageNotificationRequest {
    QString avatarUrl;
    QString fallbackLetter;
    QString cardId;
    QString content;
    qint64 messageId = 0;
    QString navType;
    QString title;
    NotificationType type = NotificationType::directMessage;
    std::optional<qint64> channelId;
    std::optional<qint64> partnerId;
    std::function<void()> onTap;
};

// Tells the user about new messages, incoming calls and platform notices while the client runs:
// desktop notifications through the host while the window is not focused, the queue of in-app
// cards (newest first, at most three, each with a four-second countdown that pauses while the
// user points at it), taskbar flashing, the message sound, and the way back from a clicked
// notification to the main window. Texts reach the host and the cards as plain text. A clicked
// notification's payload is handed on once. Everything runs on the UI event loop.
class KORVEL_APP_EXPORT LocalNotificationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int toastCount READ toastCount NOTIFY toastItemsChanged)

public:
    static constexpr int maxToasts = 3;
    static constexpr int cardLifetimeMs = 4000;
    static constexpr int minimumRemainingMs = 1400;
    static constexpr int resumeFallbackMs = 1800;

    struct Dependencies {
        std::function<NotificationSettings()> settings; // none: the process's settings service
        std::function<void()> playMessagePop;           // none: AppSoundService
        std::function<void()> playRingtone;             // none: AppSoundService
        std::function<void(bool closed)> setWindowClosed; // none: the presence automation
        AppTimer *timer = nullptr;                      // nullptr: AppTimer::current()
    };
    using PayloadHandler = std::function<void(const QVariantMap &payload)>;

    // Not default-constructible, so QML takes the process's instance through create().
    explicit LocalNotificationService(QObject *parent);
    explicit LocalNotificationService(Dependencies dependencies, QObject *parent = nullptr);
    ~LocalNotificationService() override;

    static LocalNotificationService &instance();
    static LocalNotificationService *create(QQmlEngine *, QJSEngine *);
    // Registers the process's service for the host's "onNotificationPayloadTapped".
    static void installHostHandler();

    QCoro::Task<void> notifyMessage(MessageNotificationRequest request);
    void showInAppToast(InAppToastRequest request);
    QCoro::Task<bool> showDesktopNotification(QString title, QString body, DesktopNotificationTarget target);
    QCoro::Task<bool> showSystemNotification(QString title, QString body, bool playSound, DesktopNotificationTarget target = {});
    QCoro::Task<bool> isDesktopWindowFocused();
    QCoro::Task<void> flashDesktopAttention();
    QCoro::Task<void> stopDesktopAttention();
    QCoro::Task<void> showDesktopCallAttention(qint64 callerId, QString callerName, bool isVideo);
    QCoro::Task<bool> showIncomingCallNotification(QString callerAvatarUrl, qint64 callerId, QString callerName, bool isVideo);
    QCoro::Task<void> bringWindowToFront();
    QCoro::Task<void> playTestSound(QString kind);
    QCoro::Task<bool> requestNotificationPermission() { co_return true; }

    Q_INVOKABLE void dismissToast(const QString &id);
    Q_INVOKABLE void pauseToastTimer(const QString &id);
    Q_INVOKABLE void resumeToastTimer(const QString &id);
    Q_INVOKABLE void clearAllToasts();
    // A plain card of the system kind (the settings page's test, the views' own notices).
    // A callable `onTap` runs when the card is clicked.
    Q_INVOKABLE void postCard(const QString &id, const QString &title, const QString &message, int icon = 0,
                              const QJSValue &onTap = QJSValue());
    void clearPendingSessionState();

    const QList<InAppNotificationItem> &toastItems() const { return m_toastItems; }
    int toastCount() const { return int(m_toastItems.size()); }
    // The card's countdown length now (after a pause: the time that was left); none when unknown.
    std::optional<qint64> toastDurationMs(const QString &id) const;
    Q_INVOKABLE bool isToastTimerRunning(const QString &id) const { return m_toastTimers.contains(id); }

    // The main window's payload router; a payload that arrived before it is handed over at once.
    void setOnNotificationPayloadTapped(PayloadHandler handler);
    bool hasPayloadHandler() const { return bool(m_onPayloadTapped); }
    // The host's call: a clicked notification's payload (a map; anything else is ignored).
    void handleNotificationTap(const QVariant &arguments);
    // The click that started or woke the client, once: it is not handed to the router as well.
    std::optional<QVariantMap> getInitialNotificationPayload();

    std::function<void(qint64 callerId, bool isVideo)> onIncomingCallAccepted;

    // The payload of a desktop notification.
    static QVariantMap payloadOf(const QString &title, const QString &body, const DesktopNotificationTarget &target);
    // Message content as one plain line: a call record's summary, else the message preview.
    static QString previewText(const QString &content);

signals:
    void toastItemsChanged();

private:
    NotificationSettings settings() const;
    bool shouldNotify(NotificationType type) const;
    void publish(QList<InAppNotificationItem> items);
    void startCountdown(const QString &id, qint64 lengthMs);
    void dropTimer(const QString &id);
    void playMessagePop();
    void setWindowClosed(bool closed);

    Dependencies m_dependencies;
    // A countdown runs on the timer it was scheduled on.
    struct ToastTimer {
        AppTimer *timer;
        AppTimer::Id id;
    };
    AppTimer &timer() const { return m_dependencies.timer ? *m_dependencies.timer : AppTimer::current(); }
    QList<InAppNotificationItem> m_toastItems;
    QHash<QString, ToastTimer> m_toastTimers;
    QHash<QString, qint64> m_toastDurations;
    QHash<QString, qint64> m_toastStartedAt;
    quint64 m_nextSerial = 1;
    PayloadHandler m_onPayloadTapped;
    std::optional<QVariantMap> m_pendingTapPayload;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
