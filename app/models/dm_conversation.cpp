#include "models/dm_conversation.h"

#include "models/json_read.h"

namespace {

using L = QLatin1StringView;

// The recipient id arrives as a number or as decimal text.
qint64 lenientId(const QJsonValue &value)
{
    if (value.isDouble())
        return JsonRead::int64(value, 0);
    const std::optional<QString> text = JsonRead::anyAsText(value);
    if (!text)
        return 0;
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

} // namespace

DmConversation::DmConversation(qint64 partnerId, std::optional<User> recipient, qint64 unreadCount)
    : partnerId(partnerId), recipient(std::move(recipient)), unreadCount(unreadCount)
{
}

DmConversation DmConversation::fromJson(const QJsonObject &json)
{
    DmConversation c;
    c.partnerId = lenientId(JsonRead::first(json, {L("recipient_id"), L("user_id")}));
    const QJsonValue recipient = JsonRead::first(json, {L("recipient"), L("user")});
    if (recipient.isObject())
        c.recipient = User::fromJson(recipient.toObject());
    const QJsonValue last = json.value(L("last_message"));
    if (last.isObject()) {
        const QJsonObject message = last.toObject();
        if (JsonRead::int64(message.value(L("id")), 0) >= 1)
            c.lastMessage = Message::fromJson(message);
    }
    c.lastMessageAt = Timestamp::tryFromJson(json.value(L("last_message_at")));
    if (!c.lastMessageAt && c.lastMessage)
        c.lastMessageAt = c.lastMessage->createdAt;
    c.unreadCount = JsonRead::int64(json.value(L("unread_count")), 0);
    return c;
}

OrderedJson DmConversation::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("recipient_id"), partnerId);
    if (recipient)
        out.insert(QStringLiteral("recipient"), recipient->toJson());
    out.insert(QStringLiteral("last_message_at"), timestampJson(lastMessageAt));
    out.insert(QStringLiteral("unread_count"), unreadCount);
    return out;
}

DmConversation DmConversation::copyWith(const Changes &c) const
{
    DmConversation out = *this;
    if (c.recipient)
        out.recipient = c.recipient;
    if (c.clearLastMessage)
        out.lastMessage.reset();
    else if (c.lastMessage)
        out.lastMessage = c.lastMessage;
    if (c.lastMessageAt)
        out.lastMessageAt = c.lastMessageAt;
    if (c.unreadCount)
        out.unreadCount = *c.unreadCount;
    return out;
}
