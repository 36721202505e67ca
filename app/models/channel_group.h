#pragma once

#include "models/category.h"
#include "models/channel.h"

#include <QJsonObject>
#include <QList>
#include <optional>

// One category and its channels, as the server lists an academy's channels; the channels
// without a category come in a group without one.
struct ChannelGroup {
    std::optional<Category> category;
    QList<Channel> channels;

    static ChannelGroup fromJson(const QJsonObject &json);
};
