#pragma once

#include "korvel_app_export.h"
#include "models/friendship.h"
#include "models/user.h"

#include <QList>
#include <QString>
#include <functional>

// The friends store's pure decisions: the pair key, one friendship per pair, and the other
// person of each accepted friendship.
namespace FriendshipRules {

// The smaller id, ":", the larger (users 5 and 9 give "5:9" in either direction).
KORVEL_APP_EXPORT QString pairKey(qint64 userId, qint64 friendId);
inline QString pairKey(const Friendship &f) { return pairKey(f.userId, f.friendId); }

// The friendships with the status, the first of each pair key, in list order.
KORVEL_APP_EXPORT QList<Friendship> firstPerPair(const QList<Friendship> &friendships, const QString &status);

// The other person of each friendship, in order, without the signed-in user (when above 0),
// records with ids below 1, duplicates and anyone `isBlocked` names.
KORVEL_APP_EXPORT QList<User> acceptedFriendUsers(const QList<Friendship> &friends, qint64 currentUserId,
                                                  const std::function<bool(qint64)> &isBlocked);

} // namespace FriendshipRules
