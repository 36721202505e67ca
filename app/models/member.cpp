#include "models/member.h"

#include "models/academy.h"
#include "models/academy_permission.h"
#include "models/json_read.h"

#include <algorithm>

namespace {
// 2000-01-01T00:00:00Z: earlier join times are placeholders, not real dates.
constexpr qint64 kYear2000Micros = 946684800LL * 1000000;
constexpr qint64 kMicrosPerDay = 86400LL * 1000000;
constexpr qint64 kFutureToleranceMicros = 15LL * 60 * 1000000;
constexpr qint64 kDefaultNewMemberDays = 7;
} // namespace

Member Member::fromJson(const QJsonObject &json)
{
    using namespace JsonRead;
    Member m;
    m.id = int64(json.value(QLatin1StringView("id")), 0);
    m.academyId = int64(json.value(QLatin1StringView("academy_id")), 0);
    m.userId = int64(json.value(QLatin1StringView("user_id")), 0);
    const QJsonValue user = json.value(QLatin1StringView("user"));
    if (user.isObject())
        m.user = User::fromJson(user.toObject());
    m.nickname = string(json.value(QLatin1StringView("nickname")), QString());
    m.isBanned = boolean(json.value(QLatin1StringView("is_banned")), false);

    if (const auto joined = Timestamp::tryFromJson(json.value(QLatin1StringView("joined_at")));
        joined && joined->micros() >= kYear2000Micros) {
        m.joinedAt = *joined;
        m.hasJoinedAt = true;
    }

    const QJsonArray roles = array(json.value(QLatin1StringView("roles")));
    m.roles.reserve(roles.size());
    for (const QJsonValue &role : roles) {
        if (role.isObject())
            m.roles.append(Role::fromJson(role.toObject()));
    }
    const QJsonValue roleIds = json.value(QLatin1StringView("role_ids"));
    if (roleIds.isArray()) {
        const QJsonArray ids = roleIds.toArray();
        m.roleIds.reserve(ids.size());
        for (const QJsonValue &id : ids) {
            if (const auto value = int64(id))
                m.roleIds.append(*value);
        }
    } else {
        m.roleIds.reserve(m.roles.size());
        for (const Role &role : std::as_const(m.roles))
            m.roleIds.append(role.id);
    }

    m.effectivePermissions = int64(json.value(QLatin1StringView("effective_permissions")));
    m.messageCount = int64(json.value(QLatin1StringView("message_count")), 0);
    m.voiceSeconds = int64(json.value(QLatin1StringView("voice_seconds")), 0);
    m.streakCount = int64(json.value(QLatin1StringView("streak_count")), 0);
    return m;
}

Member Member::copyWith(const Changes &changes) const
{
    Member m = *this;
    if (changes.user)
        m.user = changes.user;
    if (changes.joinedAt)
        m.joinedAt = *changes.joinedAt;
    if (changes.hasJoinedAt)
        m.hasJoinedAt = *changes.hasJoinedAt;
    if (changes.roleIds)
        m.roleIds = *changes.roleIds;
    if (changes.roles)
        m.roles = *changes.roles;
    if (changes.effectivePermissions)
        m.effectivePermissions = changes.effectivePermissions;
    return m;
}

qint64 Member::combinedPermissions() const
{
    if (isBanned)
        return 0;
    if (effectivePermissions)
        return *effectivePermissions;
    qint64 combined = AcademyPermission::defaultMember;
    for (const Role &role : roles)
        combined |= role.permissions;
    return combined;
}

bool Member::hasPermission(qint64 mask) const
{
    return AcademyPermission::grants(combinedPermissions(), mask);
}

QString Member::effectiveName() const
{
    if (!nickname.isEmpty())
        return nickname;
    if (user)
        return user->effectiveName();
    return QStringLiteral("Unknown");
}

QString Member::initials() const
{
    const QString name = effectiveName().trimmed();
    if (name.isEmpty() || name == QLatin1StringView("Unknown"))
        return QStringLiteral("?");
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 && name.at(1).isLowSurrogate() ? 2 : 1;
    return name.first(length).toUpper();
}

QList<Role> Member::badgeRoles() const
{
    QList<Role> badges;
    std::copy_if(roles.cbegin(), roles.cend(), std::back_inserter(badges),
                 [](const Role &role) { return role.showBadge && !role.isDefault; });
    return badges;
}

bool Member::isNewToAcademy(const Academy *academy) const
{
    if (isBanned || !hasJoinedAt || joinedAt.micros() < kYear2000Micros)
        return false;
    qint64 days = kDefaultNewMemberDays;
    if (academy) {
        if (userId == academy->ownerId || !academy->newMemberBadgeEnabled)
            return false;
        days = academy->newMemberDays;
    }
    days = std::clamp<qint64>(days, 1, 30);
    const qint64 elapsed = Timestamp::now().micros() - joinedAt.micros();
    if (elapsed < -kFutureToleranceMicros)
        return false;
    return elapsed <= days * kMicrosPerDay;
}

bool Member::canModerateTarget(bool targetIsOwner, bool actorIsOwner, const Member *target, const Member *actor)
{
    if (targetIsOwner)
        return false;
    if (actorIsOwner)
        return true;
    if (!actor)
        return false;
    if (target && target->userId == actor->userId)
        return false;
    if (target && target->hasPermission(AcademyPermission::administrator))
        return false;
    if (actor->hasPermission(AcademyPermission::administrator))
        return true;
    if (!target)
        return true;
    return !target->hasPermission(AcademyPermission::protectedFromModerators);
}
