#include "models/message.h"

#include "models/json_fields.h"
#include "models/json_read.h"

#include <algorithm>

namespace {

std::shared_ptr<const User> authorOf(const QJsonValue &user, const QJsonValue &sender)
{
    for (const QJsonValue &v : {user, sender}) {
        if (v.isObject())
            return std::make_shared<const User>(User::fromJson(v.toObject()));
    }
    return nullptr;
}

// Every key a message reads, so its object is walked once.
enum MessageKey : size_t {
    kMsgId, kMsgChannelId, kMsgUserId, kMsgSenderId, kMsgUser, kMsgSender, kMsgContent, kMsgReplyToId,
    kMsgReplyTo, kMsgAttachments, kMsgReactions, kMsgIsEdited, kMsgCreatedAt, kMsgUpdatedAt, kMessageKeyCount
};

const JsonFields<kMessageKeyCount>::Keys kMessageKeys = {
    QLatin1StringView("id"), QLatin1StringView("channel_id"), QLatin1StringView("user_id"),
    QLatin1StringView("sender_id"), QLatin1StringView("user"), QLatin1StringView("sender"),
    QLatin1StringView("content"), QLatin1StringView("reply_to_id"), QLatin1StringView("reply_to"),
    QLatin1StringView("attachments"), QLatin1StringView("reactions"), QLatin1StringView("is_edited"),
    QLatin1StringView("created_at"), QLatin1StringView("updated_at"),
};

// Elements that are not objects are not attachments; the array is only rebuilt when one shows up.
QJsonArray attachmentsOf(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    QJsonArray items = value.toArray();
    if (std::all_of(items.cbegin(), items.cend(), [](const QJsonValue &v) { return v.isObject(); }))
        return items;
    QJsonArray objects;
    for (const QJsonValue &v : std::as_const(items)) {
        if (v.isObject())
            objects.append(v);
    }
    return objects;
}

} // namespace

Message Message::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    const JsonFields<kMessageKeyCount> f(json, kMessageKeys);
    Message m;
    m.id = int64(f[kMsgId], 0);
    m.channelId = int64(f[kMsgChannelId], 0);
    m.userId = int64(f.first(kMsgUserId, kMsgSenderId), 0);
    m.user = authorOf(f[kMsgUser], f[kMsgSender]);
    m.content = string(f[kMsgContent], QString());
    m.replyToId = int64(f[kMsgReplyToId]);
    const QJsonValue replyTo = f[kMsgReplyTo];
    if (replyTo.isObject())
        m.replyTo = std::make_shared<const Message>(fromJson(replyTo.toObject()));
    m.attachments = attachmentsOf(f[kMsgAttachments]);

    const QJsonValue reactions = f[kMsgReactions];
    if (reactions.isArray()) {
        const QJsonArray items = reactions.toArray();
        m.reactions.reserve(items.size());
        for (const QJsonValue &item : items) {
            if (item.isObject())
                m.reactions.append(MessageReaction::fromJson(item.toObject()));
        }
    }

    m.isEdited = boolean(f[kMsgIsEdited], false);
    m.createdAt = Timestamp::fromJson(f[kMsgCreatedAt]);
    const QJsonValue updated = f[kMsgUpdatedAt];
    m.updatedAt = updated.isNull() || updated.isUndefined() ? m.createdAt : Timestamp::fromJson(updated);
    return m;
}

OrderedJson Message::toJson() const
{
    OrderedJson j = OrderedJson::object();
    j.insert(QStringLiteral("content"), content);
    if (replyToId)
        j.insert(QStringLiteral("reply_to_id"), *replyToId);
    if (!attachments.isEmpty())
        j.insert(QStringLiteral("attachments"), attachments);
    return j;
}

Message Message::copyWith(const Changes &changes) const
{
    Message m = *this;
    if (changes.content)
        m.content = *changes.content;
    if (changes.isEdited)
        m.isEdited = *changes.isEdited;
    if (changes.reactions)
        m.reactions = *changes.reactions;
    if (changes.replyTo)
        m.replyTo = changes.replyTo;
    if (changes.replyToId)
        m.replyToId = changes.replyToId;
    if (changes.user)
        m.user = std::make_shared<const User>(*changes.user);
    return m;
}
