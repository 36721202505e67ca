#include "models/message_reaction.h"

#include "models/custom_emoji.h"
#include "models/json_read.h"

MessageReaction MessageReaction::fromJson(const QJsonObject &json)
{
    MessageReaction r;
    r.id = JsonRead::int64(json.value(QLatin1StringView("id")), 0);
    r.userId = JsonRead::int64(json.value(QLatin1StringView("user_id")), 0);
    const QJsonValue user = json.value(QLatin1StringView("user"));
    if (user.isObject())
        r.user = std::make_shared<const User>(User::fromJson(user.toObject()));
    // Numbers too: a bare digit emoji can arrive as a JSON number.
    r.emoji = JsonRead::anyAsText(json.value(QLatin1StringView("emoji"))).value_or(QString());
    return r;
}

QString MessageReaction::reactionKey() const
{
    return CustomEmoji::reactionKey(emoji);
}
