#include "views/home/notification_payload.h"

#include <QJsonValue>
#include <cmath>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace {
enum Field {
    typeField,
    partnerIdField,
    academyIdField,
    channelIdField,
    messageIdField,
    postIdField,
    replyIdField,
    eventIdField,
    assignmentIdField,
    submissionIdField,
    groupIdField,
    actionUrlField,
    sessionIdField,
    fieldCount
};

struct Alias {
    Field field;
    int rank; // earlier aliases win
};

// Every alias of every field, in the order the aliases are preferred.
const QHash<QString, Alias> &aliases()
{
    static const QHash<QString, Alias> table = [] {
        const std::pair<Field, QStringList> fields[] = {
            {typeField, {"type", "nav_type", "navType"}},
            {partnerIdField, {"partner_id", "partnerId", "sender_id"}},
            {academyIdField, {"academy_id", "academyId"}},
            {channelIdField, {"channel_id", "channelId"}},
            {messageIdField, {"message_id", "messageId", "dm_id"}},
            {postIdField, {"post_id", "postId"}},
            {replyIdField, {"reply_id", "replyId"}},
            {eventIdField, {"event_id", "eventId", "lesson_id", "lessonId"}},
            {assignmentIdField, {"assignment_id", "assignmentId"}},
            {submissionIdField, {"submission_id", "submissionId", "review_submission_id", "reviewSubmissionId"}},
            {groupIdField, {"group_id", "groupId"}},
            {actionUrlField, {"action_url", "actionUrl", "url"}},
            {sessionIdField, {"session_id", "sessionId", "session"}},
        };
        QHash<QString, Alias> t;
        for (const auto &[field, keys] : fields) {
            for (int i = 0; i < keys.size(); ++i)
                t.insert(keys.at(i), Alias{field, i});
        }
        return t;
    }();
    return table;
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
    // Payloads hold a few keys and the aliases are many: walk the payload once and keep, for
    // each field, the value of its most preferred alias that is present and not null.
    const QVariant *values[fieldCount] = {};
    int ranks[fieldCount];
    std::fill(std::begin(ranks), std::end(ranks), std::numeric_limits<int>::max());
    const QHash<QString, Alias> &table = aliases();
    for (auto it = payload.cbegin(); it != payload.cend(); ++it) {
        const auto alias = table.constFind(it.key());
        if (alias == table.cend() || alias->rank >= ranks[alias->field] || !it->isValid() || it->isNull())
            continue;
        values[alias->field] = &it.value();
        ranks[alias->field] = alias->rank;
    }
    const auto text = [&](Field f) { return values[f] ? values[f]->toString() : QString(); };
    const auto id = [&](Field f) { return values[f] ? parseId(*values[f]) : std::nullopt; };
    NotificationPayload p;
    p.type = text(typeField);
    p.partnerId = id(partnerIdField);
    p.academyId = id(academyIdField);
    p.channelId = id(channelIdField);
    p.messageId = id(messageIdField);
    p.postId = id(postIdField);
    p.replyId = id(replyIdField);
    p.eventId = id(eventIdField);
    p.assignmentId = id(assignmentIdField);
    p.submissionId = id(submissionIdField);
    p.groupId = id(groupIdField);
    p.actionUrl = text(actionUrlField);
    p.sessionId = id(sessionIdField);
    return p;
}
