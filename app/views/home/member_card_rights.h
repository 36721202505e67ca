#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/member.h"

#include <QList>
#include <functional>
#include <optional>

// What a member card may offer the viewer: the academy it speaks for (none without one) and
// the moderation the viewer's rights in it allow.
struct KORVEL_APP_EXPORT MemberCardRights {
    std::optional<Academy> academy;
    bool targetIsOwner = false;
    bool viewerIsOwner = false;
    bool canKick = false;
    bool canBan = false;
    bool canManageRoles = false;

    // `academy` is the card's candidate academy; it is dropped when the user is neither a
    // known member (`target`) nor its owner.
    static MemberCardRights compute(const std::optional<Academy> &academy, qint64 userId, qint64 viewerId,
                                    const std::optional<Member> &target, const std::optional<Member> &viewer);

    // The academies of `academies`, in order, that the user owns or is a cached member of;
    // `membersOf` answers the cached members of an academy (empty when none are cached).
    static QList<Academy> mutualAcademies(const QList<Academy> &academies, qint64 userId,
                                          const std::function<QList<Member>(qint64 academyId)> &membersOf);
};
