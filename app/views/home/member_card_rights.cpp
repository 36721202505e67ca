#include "views/home/member_card_rights.h"

#include "models/academy_permission.h"

#include <algorithm>

MemberCardRights MemberCardRights::compute(const std::optional<Academy> &academy, qint64 userId, qint64 viewerId,
                                           const std::optional<Member> &target, const std::optional<Member> &viewer)
{
    MemberCardRights out;
    if (!academy || (!target && academy->ownerId != userId))
        return out;
    out.academy = academy;
    out.targetIsOwner = academy->ownerId == userId;
    out.viewerIsOwner = viewerId > 0 && academy->ownerId == viewerId;
    const Member *targetMember = target ? &*target : nullptr;
    const Member *viewerMember = viewer ? &*viewer : nullptr;
    const bool mayModerate = Member::canModerateTarget(out.targetIsOwner, out.viewerIsOwner, targetMember, viewerMember);
    const auto viewerHas = [&](qint64 bit) { return out.viewerIsOwner || (viewerMember && viewerMember->hasPermission(bit)); };
    // Nobody moderates themselves, not even the owner.
    const bool self = userId == viewerId;
    out.canKick = mayModerate && !self && viewerHas(AcademyPermission::kickMembers);
    out.canBan = mayModerate && !self && viewerHas(AcademyPermission::banMembers);
    out.canManageRoles = !out.targetIsOwner && viewerHas(AcademyPermission::manageRoles);
    return out;
}

QList<Academy> MemberCardRights::mutualAcademies(const QList<Academy> &academies, qint64 userId,
                                                 const std::function<QList<Member>(qint64 academyId)> &membersOf)
{
    QList<Academy> out;
    for (const Academy &a : academies) {
        bool shared = a.ownerId == userId;
        if (!shared && membersOf) {
            const QList<Member> members = membersOf(a.id);
            shared = std::any_of(members.begin(), members.end(), [userId](const Member &m) { return m.userId == userId; });
        }
        if (shared)
            out.append(a);
    }
    return out;
}
