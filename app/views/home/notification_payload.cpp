#include "views/home/notification_payload.h"

#include <QJsonValue>
#include <cmath>
#include <QStringList>
#include <limits>

namespace {
using Keys = QStringList;

// The first value of the keys that is present and not null.
QVariant firstPresent(const QVariantMap &payload, const Keys &keys)
{
    for (const QString &key : keys) {
        const auto it = payload.constFind(key);
        if (it != payload.cend() && it->isValid() && !it->isNull())
            return *it;
    }
    return {};
}

QString payloadText(const QVariantMap &payload, const Keys &keys)
{
    const QVariant value = firstPresent(payload, keys);
    return value.isValid() ? value.toString() : QString();
}

std::optional<qint64> payloadId(const QVariantMap &payload, const Keys &keys)
{
    return NotificationPayload::parseId(firstPresent(payload, keys));
}
} // namespace

std::optional<qint64> NotificationPayload::parseId(const QVariant &input)
{
    QVariant value = input;
    if (value.typeId() == QMetaType::QJsonValue)
        value = value.toJsonValue().toVariant();
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong unsignedValue = value.toULongLong();
        if (unsignedValue > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(unsignedValue);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = std::trunc(value.toDouble());
        // 2^63 is exactly representable; anything at or past it would overflow.
        if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
            return std::nullopt;
        return qint64(number);
    }
    default:
        break;
    }
    bool ok = false;
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

NotificationPayload NotificationPayload::read(const QVariantMap &payload)
{
    // Built once: the reader runs for every tapped notification and action link.
    static const Keys typeKeys{QStringLiteral("type"), QStringLiteral("nav_type"), QStringLiteral("navType")};
    static const Keys partnerIdKeys{QStringLiteral("partner_id"), QStringLiteral("partnerId"), QStringLiteral("sender_id")};
    static const Keys academyIdKeys{QStringLiteral("academy_id"), QStringLiteral("academyId")};
    static const Keys channelIdKeys{QStringLiteral("channel_id"), QStringLiteral("channelId")};
    static const Keys messageIdKeys{QStringLiteral("message_id"), QStringLiteral("messageId"), QStringLiteral("dm_id")};
    static const Keys postIdKeys{QStringLiteral("post_id"), QStringLiteral("postId")};
    static const Keys replyIdKeys{QStringLiteral("reply_id"), QStringLiteral("replyId")};
    static const Keys eventIdKeys{QStringLiteral("event_id"), QStringLiteral("eventId"), QStringLiteral("lesson_id"), QStringLiteral("lessonId")};
    static const Keys assignmentIdKeys{QStringLiteral("assignment_id"), QStringLiteral("assignmentId")};
    static const Keys submissionIdKeys{QStringLiteral("submission_id"), QStringLiteral("submissionId"), QStringLiteral("review_submission_id"), QStringLiteral("reviewSubmissionId")};
    static const Keys groupIdKeys{QStringLiteral("group_id"), QStringLiteral("groupId")};
    static const Keys actionUrlKeys{QStringLiteral("action_url"), QStringLiteral("actionUrl"), QStringLiteral("url")};
    static const Keys sessionIdKeys{QStringLiteral("session_id"), QStringLiteral("sessionId"), QStringLiteral("session")};
    NotificationPayload p;
    p.type = payloadText(payload, typeKeys);
    p.partnerId = payloadId(payload, partnerIdKeys);
    p.academyId = payloadId(payload, academyIdKeys);
    p.channelId = payloadId(payload, channelIdKeys);
    p.messageId = payloadId(payload, messageIdKeys);
    p.postId = payloadId(payload, postIdKeys);
    p.replyId = payloadId(payload, replyIdKeys);
    p.eventId = payloadId(payload, eventIdKeys);
    p.assignmentId = payloadId(payload, assignmentIdKeys);
    p.submissionId = payloadId(payload, submissionIdKeys);
    p.groupId = payloadId(payload, groupIdKeys);
    p.actionUrl = payloadText(payload, actionUrlKeys);
    p.sessionId = payloadId(payload, sessionIdKeys);
    return p;
}
