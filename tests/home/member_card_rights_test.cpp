// The member card's academy context and moderation rights.
#include "models/academy_permission.h"
#include "views/home/member_card_rights.h"

#include <gtest/gtest.h>

namespace {
constexpr qint64 kCardOwner = 1;
constexpr qint64 kCardViewer = 2;
constexpr qint64 kCardTarget = 3;
constexpr qint64 kCardAdmin = 0x80000000LL;

Academy cardAcademy()
{
    Academy a;
    a.id = 50;
    a.ownerId = kCardOwner;
    return a;
}

Member cardMember(qint64 userId, qint64 bits)
{
    Member m;
    m.userId = userId;
    m.effectivePermissions = bits;
    return m;
}
} // namespace

TEST(MemberCardRights, RightsFollowTheViewerAndProtectTheTarget)
{
    struct Case {
        const char *name;
        qint64 userId;
        qint64 viewerId;
        std::optional<qint64> targetBits; // none: not a cached member
        std::optional<qint64> viewerBits;
        bool hasAcademy, kick, ban, roles;
    };
    using P = std::optional<qint64>;
    const Case cases[] = {
        {"owner's card seen by a member with every right", kCardOwner, kCardViewer, P(0), P(kCardAdmin), true, false, false, false},
        {"owner moderates a protected member", kCardTarget, kCardOwner, P(0x3C), std::nullopt, true, true, true, true},
        {"kick right only", kCardTarget, kCardViewer, P(0), P(0x10), true, true, false, false},
        {"ban right only", kCardTarget, kCardViewer, P(0), P(0x20), true, false, true, false},
        {"roles right only", kCardTarget, kCardViewer, P(0), P(0x4), true, false, false, true},
        {"target holds manage roles", kCardTarget, kCardViewer, P(0x4), P(0x30), true, false, false, false},
        {"target holds kick", kCardTarget, kCardViewer, P(0x10), P(0x30), true, false, false, false},
        {"target holds manage academy", kCardTarget, kCardViewer, P(0x8), P(0x30), true, false, false, false},
        {"administrator moderates a protected member", kCardTarget, kCardViewer, P(0x3C), P(kCardAdmin), true, true, true, true},
        {"nobody moderates an administrator", kCardTarget, kCardViewer, P(kCardAdmin), P(kCardAdmin), true, false, false, true},
        {"own card", kCardViewer, kCardViewer, P(0x30), P(0x34), true, false, false, true},
        {"owner's own card", kCardOwner, kCardOwner, P(0), std::nullopt, true, false, false, false},
        {"not a member and not the owner", kCardTarget, kCardViewer, std::nullopt, P(kCardAdmin), false, false, false, false},
        {"viewer without a member record", kCardTarget, kCardViewer, P(0), std::nullopt, true, false, false, false},
    };
    for (const Case &c : cases) {
        const std::optional<Member> target = c.targetBits ? std::optional(cardMember(c.userId, *c.targetBits)) : std::nullopt;
        const std::optional<Member> viewer = c.viewerBits ? std::optional(cardMember(c.viewerId, *c.viewerBits)) : std::nullopt;
        const MemberCardRights r = MemberCardRights::compute(cardAcademy(), c.userId, c.viewerId, target, viewer);
        EXPECT_EQ(r.academy.has_value(), c.hasAcademy) << c.name;
        EXPECT_EQ(r.canKick, c.kick) << c.name;
        EXPECT_EQ(r.canBan, c.ban) << c.name;
        EXPECT_EQ(r.canManageRoles, c.roles) << c.name;
    }
    const MemberCardRights none = MemberCardRights::compute(std::nullopt, kCardTarget, kCardOwner, std::nullopt, std::nullopt);
    EXPECT_FALSE(none.academy || none.canKick || none.canBan || none.canManageRoles) << "a DM card has no academy";
}

TEST(MemberCardRights, MutualAcademiesAreOwnedOrCachedMemberships)
{
    QList<Academy> academies;
    for (qint64 id : {10, 20, 30, 40}) {
        Academy a;
        a.id = id;
        a.ownerId = id == 30 ? kCardTarget : kCardOwner;
        academies.append(a);
    }
    // 10 lists the target, 20 does not, 30 is owned without cached members, 40 was never loaded.
    const auto membersOf = [](qint64 academyId) {
        if (academyId == 10)
            return QList<Member>{cardMember(kCardViewer, 0), cardMember(kCardTarget, 0)};
        if (academyId == 20)
            return QList<Member>{cardMember(kCardViewer, 0)};
        return QList<Member>{};
    };
    QList<qint64> ids;
    for (const Academy &a : MemberCardRights::mutualAcademies(academies, kCardTarget, membersOf))
        ids.append(a.id);
    EXPECT_EQ(ids, (QList<qint64>{10, 30}));
}
