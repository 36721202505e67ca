#pragma once

#include "korvel_app_export.h"
#include "views/home/notification_payload.h"

#include <QString>
#include <optional>

// Where a tapped notification leads once its action URL (if any) was not recognised: the first
// matching step of the routing, decided from the payload alone.
struct KORVEL_APP_EXPORT NotificationRoute {
    enum class Kind {
        forumPost,     // the post in its channel, at the reply
        teaching,      // the teaching flow: `initialTab`, `isFeedback`
        eventFeedback, // the event's details at the session's feedback
        profile,       // the profile hub (a teaching notice without an academy)
        event,         // the event's details
        notices,       // the official notices
        target,        // navigateToNotificationTarget with the payload's values
    };
    Kind kind = Kind::target;
    int initialTab = 0;
    bool isFeedback = false;

    static NotificationRoute decide(const NotificationPayload &payload);

    static bool isNoticeType(const QString &type);
    static bool isDirectMessageType(const QString &type);
    static bool isTeachingType(const QString &type);
    // Notices that name a voice, stage or queue room: they open the channel's lobby.
    static bool isVoiceType(const QString &type);

    bool operator==(const NotificationRoute &) const = default;
};

// The branch navigateToNotificationTarget takes for a type and its ids.
enum class NotificationTargetKind { none, notices, conversation, channel };
KORVEL_APP_EXPORT NotificationTargetKind notificationTargetKind(const QString &type, std::optional<qint64> partnerId,
                                                                std::optional<qint64> channelId);
