#include "models/friendship.h"

#include "models/json_read.h"

#include <QSet>

namespace {

using L = QLatin1StringView;

std::optional<User> userObject(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return User::fromJson(value.toObject());
}

std::optional<User> ifOther(const std::optional<User> &user, qint64 currentUserId)
{
    if (user && user->id >= 1 && user->id != currentUserId)
        return user;
    return std::nullopt;
}

} // namespace

Friendship Friendship::fromJson(const QJsonObject &json)
{
    Friendship f;
    f.id = JsonRead::int64(json.value(L("id")), 0);
    f.userId = JsonRead::int64(json.value(L("user_id")), 0);
    f.user = userObject(json.value(L("user")));
    f.friendId = JsonRead::int64(json.value(L("friend_id")), 0);
    f.friendUser = userObject(json.value(L("friend")));
    f.status = JsonRead::string(json.value(L("status")), QStringLiteral("pending"));
    f.createdAt = Timestamp::fromJson(json.value(L("created_at")));
    f.updatedAt = Timestamp::fromJson(json.value(L("updated_at")));
    return f;
}

OrderedJson Friendship::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), id);
    out.insert(QStringLiteral("user_id"), userId);
    if (user)
        out.insert(QStringLiteral("user"), user->toJson());
    out.insert(QStringLiteral("friend_id"), friendId);
    if (friendUser)
        out.insert(QStringLiteral("friend"), friendUser->toJson());
    out.insert(QStringLiteral("status"), status);
    return out;
}

std::optional<User> Friendship::extractFriendUser(const QJsonObject &item, qint64 currentUserId)
{
    const qint64 userId = JsonRead::int64(item.value(L("user_id")), 0);
    const qint64 friendId = JsonRead::int64(item.value(L("friend_id")), 0);
    const std::optional<User> user = userObject(item.value(L("user")));
    const std::optional<User> friendUser = userObject(item.value(L("friend")));

    if (currentUserId < 1) {
        if (friendUser && friendUser->id > 0)
            return friendUser;
        if (user && user->id > 0)
            return user;
    } else {
        // When the ids say which side the signed-in user is on, the other side decides alone.
        if (currentUserId == userId && friendUser)
            return ifOther(friendUser, currentUserId);
        if (currentUserId == friendId && user)
            return ifOther(user, currentUserId);
        if (auto other = ifOther(friendUser, currentUserId))
            return other;
        if (auto other = ifOther(user, currentUserId))
            return other;
    }

    if (item.contains(L("username")) || item.contains(L("display_name")))
        return ifOther(User::fromJson(item), currentUserId);
    return std::nullopt;
}

QList<User> Friendship::parseAcceptedFriendUsers(const QJsonArray &items, qint64 currentUserId,
                                                 const std::function<bool(qint64)> &isBlocked)
{
    QList<User> result;
    QSet<qint64> seen;
    if (currentUserId > 0)
        seen.insert(currentUserId);
    for (const QJsonValue &element : items) {
        if (!element.isObject())
            continue;
        const QJsonObject item = element.toObject();
        const QJsonValue status = item.value(L("status"));
        // A missing status counts as accepted; a status of the wrong type is not accepted.
        if (!status.isUndefined() && !status.isNull() && status.toString() != u"accepted")
            continue;
        const std::optional<User> friendUser = extractFriendUser(item, currentUserId);
        if (!friendUser || friendUser->id < 1)
            continue;
        if (seen.contains(friendUser->id))
            continue;
        seen.insert(friendUser->id);
        if (isBlocked && isBlocked(friendUser->id))
            continue;
        result.append(*friendUser);
    }
    return result;
}
