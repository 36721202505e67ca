#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// The fields of a tapped notification's payload, each from the first of its keys that is
// present and not null. Ids stay exact: integers are read as integers, text as base-10 text
// with overflow detected, and only a value that is itself a double is truncated.
struct KORVEL_APP_EXPORT NotificationPayload {
    QString type;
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
    std::optional<qint64> sessionId;
    QString actionUrl;

    static NotificationPayload read(const QVariantMap &payload);
    // No value, text that is no base-10 integer, or a number out of the 64-bit range: none.
    static std::optional<qint64> parseId(const QVariant &value);

    bool operator==(const NotificationPayload &) const = default;
};
