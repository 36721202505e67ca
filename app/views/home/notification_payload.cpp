#include "views/home/notification_payload.h"

#include <QJsonValue>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {
using Keys = std::initializer_list<QString>;

// The first value of the keys that is present and not null.
QVariant firstPresent(const QVariantMap &payload, Keys keys)
{
    for (const QString &key : keys) {
        const auto it = payload.constFind(key);
        if (it != payload.cend() && it->isValid() && !it->isNull())
            return *it;
    }
    return {};
}

QString payloadText(const QVariantMap &payload, Keys keys)
{
    const QVariant value = firstPresent(payload, keys);
    return value.isValid() ? value.toString() : QString();
}

std::optional<qint64> payloadId(const QVariantMap &payload, Keys keys)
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
    NotificationPayload p;
    p.type = payloadText(payload, {QStringLiteral("type"), QStringLiteral("nav_type"), QStringLiteral("navType")});
    p.partnerId = payloadId(payload, {QStringLiteral("partner_id"), QStringLiteral("partnerId"), QStringLiteral("sender_id")});
    p.academyId = payloadId(payload, {QStringLiteral("academy_id"), QStringLiteral("academyId")});
    p.channelId = payloadId(payload, {QStringLiteral("channel_id"), QStringLiteral("channelId")});
    p.messageId = payloadId(payload, {QStringLiteral("message_id"), QStringLiteral("messageId"), QStringLiteral("dm_id")});
    p.postId = payloadId(payload, {QStringLiteral("post_id"), QStringLiteral("postId")});
    p.replyId = payloadId(payload, {QStringLiteral("reply_id"), QStringLiteral("replyId")});
    p.eventId = payloadId(payload, {QStringLiteral("event_id"), QStringLiteral("eventId"), QStringLiteral("lesson_id"), QStringLiteral("lessonId")});
    p.assignmentId = payloadId(payload, {QStringLiteral("assignment_id"), QStringLiteral("assignmentId")});
    p.submissionId = payloadId(payload, {QStringLiteral("submission_id"), QStringLiteral("submissionId"), QStringLiteral("review_submission_id"), QStringLiteral("reviewSubmissionId")});
    p.groupId = payloadId(payload, {QStringLiteral("group_id"), QStringLiteral("groupId")});
    p.actionUrl = payloadText(payload, {QStringLiteral("action_url"), QStringLiteral("actionUrl"), QStringLiteral("url")});
    p.sessionId = payloadId(payload, {QStringLiteral("session_id"), QStringLiteral("sessionId"), QStringLiteral("session")});
    return p;
}
