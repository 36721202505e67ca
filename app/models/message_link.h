#pragma once

#include <QtGlobal>

// A link to one message in a channel.
struct MessageLink {
    qint64 channelId = 0;
    qint64 messageId = 0;
    bool operator==(const MessageLink &) const = default;
};
