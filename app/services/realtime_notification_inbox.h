#pragma once

#include "models/system_notification.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// A notice pushed over the socket, before the inbox gives it an id and a time.
struct IncomingSystemNotification {
    QString title;
    QString body;
    NotificationUrgency urgency = NotificationUrgency::normal;
    std::optional<QJsonObject> extraData;
    std::optional<QString> id;           // none: the inbox makes one
    std::optional<QDateTime> createdAt;  // none: the inbox uses the present time
    std::optional<QString> actionUrl;
    std::optional<QString> actionLabel;
    std::optional<QString> imageUrl;
    QString category;
};

// What the socket hands to the system-notification inbox.
class RealtimeNotificationInbox {
public:
    virtual ~RealtimeNotificationInbox() = default;

    virtual void addNotification(const IncomingSystemNotification &notification) = 0;
    virtual void handleRemoteReadEvent(const QJsonObject &data) = 0;
    // Not forced: the inbox may skip a sync it made recently.
    virtual void syncFromServer() = 0;
};
