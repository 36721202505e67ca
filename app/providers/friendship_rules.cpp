#include "providers/friendship_rules.h"

#include <QSet>

namespace FriendshipRules {

QString pairKey(qint64 userId, qint64 friendId)
{
    return QString::number(std::min(userId, friendId)) + QLatin1Char(':') + QString::number(std::max(userId, friendId));
}

QList<Friendship> firstPerPair(const QList<Friendship> &friendships, const QString &status)
{
    QList<Friendship> kept;
    QSet<QString> seen;
    for (const Friendship &f : friendships) {
        if (f.status != status)
            continue;
        const QString key = pairKey(f);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(f);
    }
    return kept;
}

namespace {
bool friendshipOtherIs(const std::optional<User> &record, qint64 me)
{
    return record && record->id > 0 && record->id != me;
}

const std::optional<User> &otherPersonOf(const Friendship &f, qint64 me)
{
    static const std::optional<User> nobody;
    if (me <= 0)
        return f.friendUser ? f.friendUser : f.user;
    if (f.userId == me && f.friendUser && f.friendUser->id != me)
        return f.friendUser;
    if (f.friendId == me && f.user && f.user->id != me)
        return f.user;
    if (friendshipOtherIs(f.friendUser, me))
        return f.friendUser;
    if (friendshipOtherIs(f.user, me))
        return f.user;
    return nobody;
}
} // namespace

QList<User> acceptedFriendUsers(const QList<Friendship> &friends, qint64 currentUserId,
                                const std::function<bool(qint64)> &isBlocked)
{
    QList<User> result;
    QSet<qint64> seen;
    if (currentUserId > 0)
        seen.insert(currentUserId);
    for (const Friendship &f : friends) {
        const std::optional<User> &other = otherPersonOf(f, currentUserId);
        if (!other || other->id <= 0)
            continue;
        if (seen.contains(other->id))
            continue;
        seen.insert(other->id);
        if (isBlocked && isBlocked(other->id))
            continue;
        result.append(*other);
    }
    return result;
}

} // namespace FriendshipRules
