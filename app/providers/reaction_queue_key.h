#pragma once

#include "models/custom_emoji.h"

#include <QHashFunctions>
#include <QString>

// The key under which changes of one user's reaction on one message are folded together: the
// reaction identity ("custom:<id>" for any form of one custom emoji tag, else the trimmed
// emoji), the message and the user.
struct ReactionQueueKey {
    QString identity;
    qint64 messageId = 0;
    qint64 userId = 0;

    static ReactionQueueKey of(QStringView emoji, qint64 messageId, qint64 userId)
    {
        return {CustomEmoji::reactionKey(emoji), messageId, userId};
    }
    bool operator==(const ReactionQueueKey &) const = default;
};

inline size_t qHash(const ReactionQueueKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.identity, key.messageId, key.userId);
}
