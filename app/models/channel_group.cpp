#include "models/channel_group.h"

#include "models/json_read.h"

ChannelGroup ChannelGroup::fromJson(const QJsonObject &json)
{
    ChannelGroup g;
    const QJsonValue category = json.value(QLatin1StringView("category"));
    if (category.isObject())
        g.category = Category::fromJson(category.toObject());
    const QJsonArray channels = JsonRead::array(json.value(QLatin1StringView("channels")));
    g.channels.reserve(channels.size());
    for (const QJsonValue &channel : channels) {
        if (channel.isObject())
            g.channels.append(Channel::fromJson(channel.toObject()));
    }
    return g;
}
