#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <functional>
#include <optional>

// A friend request or friendship between the requester (`user`) and the addressee (`friend`).
struct KORVEL_APP_EXPORT Friendship {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString friendId READ friendIdText CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)

public:
    qint64 id = 0;
    qint64 userId = 0; // the requester
    std::optional<User> user;
    qint64 friendId = 0; // the addressee
    std::optional<User> friendUser; // "friend"
    QString status = QStringLiteral("pending"); // "pending", "accepted" or "blocked"
    Timestamp createdAt;
    Timestamp updatedAt;

    static Friendship fromJson(const QJsonObject &json);
    // The times are not written.
    OrderedJson toJson() const;

    // The other person of one friendship object of a friends response (or a flat user object).
    static std::optional<User> extractFriendUser(const QJsonObject &item, qint64 currentUserId);
    // The accepted friends of a friends response, each once, in response order, never the
    // signed-in user nor anyone `isBlocked` names.
    static QList<User> parseAcceptedFriendUsers(const QJsonArray &items, qint64 currentUserId,
                                                const std::function<bool(qint64)> &isBlocked);

    QString idText() const { return QString::number(id); }
    QString userIdText() const { return QString::number(userId); }
    QString friendIdText() const { return QString::number(friendId); }
};

Q_DECLARE_METATYPE(Friendship)
