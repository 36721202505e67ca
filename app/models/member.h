#pragma once

#include "models/role.h"
#include "models/timestamp.h"
#include "models/user.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

struct Academy;

// One user's membership in one academy, with the roles that decide what they may do there.
// Members are never written back.
struct Member {
    Q_GADGET
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString userId READ userIdText CONSTANT)
    Q_PROPERTY(QString nickname MEMBER nickname CONSTANT)
    Q_PROPERTY(bool isBanned MEMBER isBanned CONSTANT)
    Q_PROPERTY(QString effectiveName READ effectiveName CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    Q_PROPERTY(QString avatarUrl READ avatarUrl CONSTANT)

public:
    qint64 id = 0; // the membership's id
    qint64 academyId = 0;
    qint64 userId = 0;
    std::optional<User> user;
    QString nickname;
    bool isBanned = false;
    Timestamp joinedAt; // the epoch when the server gave no usable time
    bool hasJoinedAt = false;
    QList<qint64> roleIds;
    QList<Role> roles;
    std::optional<qint64> effectivePermissions; // as the server computed it
    qint64 messageCount = 0;
    qint64 voiceSeconds = 0;
    qint64 streakCount = 0;

    static Member fromJson(const QJsonObject &json);

    // The fields copyWith can replace; an unset one keeps the current value.
    struct Changes {
        std::optional<User> user;
        std::optional<Timestamp> joinedAt;
        std::optional<bool> hasJoinedAt;
        std::optional<QList<qint64>> roleIds;
        std::optional<QList<Role>> roles;
        std::optional<qint64> effectivePermissions;
    };
    Member copyWith(const Changes &changes) const;

    QString idText() const { return QString::number(id); }
    QString userIdText() const { return QString::number(userId); }
    QString avatarUrl() const { return user ? user->avatarUrl : QString(); }

    // Banned: nothing. A server value wins as is; otherwise the default bits plus every role's bits.
    qint64 combinedPermissions() const;
    // Administrator passes; otherwise any bit of `mask`.
    bool hasPermission(qint64 mask) const;

    // The nickname, else the user's shown name, else "Unknown".
    QString effectiveName() const;
    QString initials() const;
    // Roles shown as badges beside the name (never the everyone role), in role order.
    QList<Role> badgeRoles() const;

    // Whether the member still counts as new: joined within the academy's window (7 days when no
    // academy is given, clamped to 1..30), allowing a join time up to 15 minutes ahead of the clock.
    bool isNewToAcademy(const Academy *academy = nullptr) const;

    // Whether the actor may kick, ban or otherwise moderate the target.
    static bool canModerateTarget(bool targetIsOwner, bool actorIsOwner, const Member *target, const Member *actor);
};

Q_DECLARE_METATYPE(Member)
