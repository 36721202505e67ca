#include "models/forum_tag.h"

#include "models/json_read.h"

ForumTag ForumTag::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    ForumTag t;
    t.id = int64(json.value(QLatin1StringView("id")), 0);
    t.channelId = int64(json.value(QLatin1StringView("channel_id")), 0);
    t.academyId = int64(json.value(QLatin1StringView("academy_id")), 0);
    t.name = string(json.value(QLatin1StringView("name")), QString());
    t.color = string(json.value(QLatin1StringView("color")), QString());
    t.emoji = string(json.value(QLatin1StringView("emoji")), QString());
    t.isModOnly = boolean(json.value(QLatin1StringView("is_mod_only")), false);
    t.position = int64(json.value(QLatin1StringView("position")), 0);
    return t;
}
