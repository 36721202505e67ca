#pragma once

#include "korvel_app_export.h"
#include "services/local_notification_service.h"
#include "services/realtime_notification_inbox.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

// A data message of a push platform.
struct PushMessage {
    QVariantMap data; // text keys
    std::optional<QString> notificationTitle;
    std::optional<QString> notificationBody;
    std::optional<QDateTime> sentTime;
};

// What a push message turns into.
struct PushRoute {
    enum class Kind { dropped, callEnded, incomingCall, systemNotice, messageNotification };
    Kind kind = Kind::dropped;
    QString logLine; // why it was dropped, when it was

    // incomingCall
    qint64 callerId = 0;
    QString callerName;
    QString callerAvatar;
    bool isVideo = false;
    // systemNotice
    IncomingSystemNotification notice;
    // messageNotification
    QString title;
    QString body;
    DesktopNotificationTarget target;
};

// Routes push data messages. No platform here delivers them, so nothing registers the handler;
// it exists so that a platform with push routes its messages the same way.
class KORVEL_APP_EXPORT PushMessageRouter {
public:
    // Pure: the route for the message, given the stored user (none, or below 1: nobody signed in,
    // and every message is dropped).
    static PushRoute route(const PushMessage &message, std::optional<qint64> currentUserId);
    // Reads the stored user, routes and acts; never throws.
    static QCoro::Task<void> handle(PushMessage message);
};

// The entry point a push platform would call while the client is in the background.
KORVEL_APP_EXPORT QCoro::Task<void> pushMessageBackgroundHandler(PushMessage message);
