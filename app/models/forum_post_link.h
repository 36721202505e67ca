#pragma once

#include <QtGlobal>
#include <optional>

// A link to a forum post, and to one reply below it when `replyId` is set.
struct ForumPostLink {
    qint64 channelId = 0;
    qint64 postId = 0;
    std::optional<qint64> replyId;
    bool operator==(const ForumPostLink &) const = default;
};
