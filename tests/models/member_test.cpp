#include "models/member.h"

#include "models/academy.h"
#include "models/academy_permission.h"
#include "record_test_support.h"
#include "sample_data.h"

namespace {

Member memberWith(qint64 userId, std::initializer_list<qint64> rolePermissions, std::optional<qint64> server = std::nullopt,
                  bool banned = false)
{
    Member m;
    m.userId = userId;
    qint64 id = 1;
    for (qint64 permissions : rolePermissions) {
        Role r;
        r.id = id++;
        r.permissions = permissions;
        m.roles.append(r);
    }
    m.effectivePermissions = server;
    m.isBanned = banned;
    return m;
}

} // namespace

TEST(MemberPermissions, CombinesRolesServerValueAndBan)
{
    struct Case {
        const char *what;
        Member member;
        qint64 combined;
    } cases[] = {
        {"no roles", memberWith(1, {}), 0x11F41},
        {"two roles", memberWith(1, {0x4, 0x10}), 0x11F55},
        {"server value wins as is", memberWith(1, {0x4}, 0), 0},
        {"server value above bit 31", memberWith(1, {}, 0x100000000LL), 0x100000000LL},
        {"banned administrator", memberWith(1, {0x80000000LL}, 0x1FFFFFFFFLL, true), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.member.combinedPermissions(), c.combined) << c.what;

    const Member admin = memberWith(1, {}, 0x80000000LL);
    EXPECT_TRUE(admin.hasPermission(AcademyPermission::manageGroups)); // administrator covers bit 32
    EXPECT_FALSE(memberWith(1, {0x20}).hasPermission(0x10));
    EXPECT_TRUE(memberWith(1, {0x20}).hasPermission(0x30)); // any bit of the mask
    const Member banned = memberWith(1, {0x80000000LL}, 0x1FFFFFFFFLL, true);
    EXPECT_FALSE(banned.hasPermission(AcademyPermission::viewChannels));

    Role adminRole;
    adminRole.permissions = 0x80000000LL;
    EXPECT_FALSE(adminRole.hasPermission(0x100000000LL)); // no administrator shortcut on roles
}

TEST(MemberPermissions, ModerationNeedsRankOverTheTarget)
{
    const Member owner = memberWith(1, {});
    const Member admin = memberWith(2, {0x80000000LL});
    const Member admin2 = memberWith(3, {0x80000000LL});
    const Member kicker = memberWith(4, {0x10});
    const Member kicker2 = memberWith(5, {0x10});
    const Member roleManager = memberWith(6, {0x4});
    const Member plain = memberWith(7, {});
    struct Case {
        const char *what;
        bool targetIsOwner, actorIsOwner;
        const Member *target, *actor;
        bool allowed;
    } cases[] = {
        {"against the owner", true, false, &owner, &admin, false},
        {"owner against anyone", false, true, &admin, &owner, true},
        {"no actor", false, false, &plain, nullptr, false},
        {"against oneself", false, false, &kicker, &kicker, false},
        {"admin against admin", false, false, &admin2, &admin, false},
        {"admin against role manager", false, false, &roleManager, &admin, true},
        {"kicker against kicker", false, false, &kicker2, &kicker, false},
        {"kicker against plain member", false, false, &plain, &kicker, true},
        {"no target member", false, false, nullptr, &plain, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Member::canModerateTarget(c.targetIsOwner, c.actorIsOwner, c.target, c.actor), c.allowed) << c.what;
}

TEST(MemberJson, ReadsRolesJoinTimeAndNames)
{
    const auto json = [](const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); };
    Member m = Member::fromJson(json(R"({"id": 1, "user_id": 9, "roles": [1, "x", {"id": 5}, {"id": 9}],
        "joined_at": "1999-12-31T23:59:59Z", "user": 4})"));
    EXPECT_EQ(m.roles.size(), 2);
    EXPECT_EQ(m.roleIds, (QList<qint64>{5, 9}));
    EXPECT_FALSE(m.hasJoinedAt);
    EXPECT_EQ(m.joinedAt.micros(), 0);
    EXPECT_FALSE(m.user);
    EXPECT_EQ(m.effectiveName(), QStringLiteral("Unknown"));
    EXPECT_EQ(m.initials(), QStringLiteral("?"));

    m = Member::fromJson(json(R"({"role_ids": [3, 4.7, "x"], "roles": [{"id": 5}], "joined_at": "2000-01-01T00:00:00Z",
        "nickname": "   ", "user": {"id": 2, "display_name": "Ali"}})"));
    EXPECT_EQ(m.roleIds, (QList<qint64>{3, 4})); // the server's list, not the roles'
    EXPECT_TRUE(m.hasJoinedAt);
    EXPECT_EQ(m.effectiveName(), QStringLiteral("   "));
    EXPECT_EQ(m.initials(), QStringLiteral("?"));
    m.nickname = QStringLiteral("élan");
    EXPECT_EQ(m.initials(), QStringLiteral("É"));
    m.nickname = QStringLiteral("😀 smile");
    EXPECT_EQ(m.initials(), QStringLiteral("😀"));
    m.nickname.clear();
    EXPECT_EQ(m.effectiveName(), QStringLiteral("Ali"));

    const Member copy = m.copyWith({.effectivePermissions = 0x40});
    EXPECT_EQ(copy.effectivePermissions, 0x40);
    EXPECT_EQ(copy.copyWith({}).effectivePermissions, 0x40); // cannot be cleared through copyWith
}

TEST(MemberJson, BadgeRolesSkipTheEveryoneRole)
{
    const Member m = Member::fromJson(QJsonDocument::fromJson(R"({"roles": [
        {"id": 1, "is_default": true, "show_badge": true}, {"id": 2, "show_badge": true}, {"id": 3}]})").object());
    const QList<Role> badges = m.badgeRoles();
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0].id, 2);
}

class MemberNewness : public FixedClockTest {
protected:
    Member joined(qint64 microsAgo) const
    {
        Member m;
        m.userId = 5;
        m.hasJoinedAt = true;
        m.joinedAt = Timestamp::fromMicros(nowMs() * 1000 - microsAgo);
        return m;
    }
    static constexpr qint64 kDay = 86400LL * 1000000;
};

TEST_F(MemberNewness, WindowAndFutureTolerance)
{
    struct Case {
        const char *what;
        qint64 microsAgo;
        std::optional<qint64> academyDays;
        bool isNew;
    } cases[] = {
        {"exactly 7 days", 7 * kDay, std::nullopt, true},
        {"7 days and 1 microsecond", 7 * kDay + 1, std::nullopt, false},
        {"14 minutes ahead", -14LL * 60 * 1000000, std::nullopt, true},
        {"16 minutes ahead", -16LL * 60 * 1000000, std::nullopt, false},
        {"window 0 reads as 1 day", kDay, 0, true},
        {"window 0, a day and a bit", kDay + 1, 0, false},
        {"window 45 reads as 30 days", 30 * kDay, 45, true},
        {"window 45, past 30 days", 30 * kDay + 1, 45, false},
    };
    for (const Case &c : cases) {
        const Member m = joined(c.microsAgo);
        if (!c.academyDays) {
            EXPECT_EQ(m.isNewToAcademy(), c.isNew) << c.what;
            continue;
        }
        Academy academy = Academy::fromJson(QJsonObject{{"id", 1}, {"owner_id", 99}});
        academy.newMemberDays = *c.academyDays; // set directly: fromJson would clamp
        EXPECT_EQ(m.isNewToAcademy(&academy), c.isNew) << c.what;
    }

    const Member fresh = joined(kDay);
    Academy academy = Academy::fromJson(QJsonObject{{"id", 1}, {"owner_id", 5}});
    EXPECT_FALSE(fresh.isNewToAcademy(&academy)); // the owner is never new
    academy.ownerId = 6;
    academy.newMemberBadgeEnabled = false;
    EXPECT_FALSE(fresh.isNewToAcademy(&academy));
    Member banned = fresh;
    banned.isBanned = true;
    EXPECT_FALSE(banned.isNewToAcademy());
}

TEST(MemberJson, SampleMembersDescribeTheAcademy)
{
    const QJsonArray list = SampleData::object(QStringLiteral("members.json")).value("1100000000000000001").toArray();
    ASSERT_GE(list.size(), 5);
    int administrators = 0;
    for (const QJsonValue &v : list) {
        const Member m = Member::fromJson(v.toObject());
        ASSERT_TRUE(m.user);
        EXPECT_EQ(m.userId, m.user->id);
        EXPECT_EQ(m.academyId, 1100000000000000001LL);
        EXPECT_TRUE(m.hasJoinedAt);
        EXPECT_EQ(m.roleIds.size(), m.roles.size());
        administrators += m.hasPermission(AcademyPermission::administrator) ? 1 : 0;
    }
    EXPECT_GE(administrators, 1);
}

TEST(RoleJson, DefaultsKeyOrderAndColour)
{
    Role r = Role::fromJson(QJsonDocument::fromJson(R"({"id": 1500000000000000002, "name": "Teacher", "color": "#3ba55c",
        "permissions": 1853324097, "is_default": true, "period_type": null, "approval_status": 3})").object());
    EXPECT_EQ(r.periodType, QStringLiteral("one_time"));
    EXPECT_TRUE(r.isApproved());
    EXPECT_EQ(r.resolveColor(Qt::white), QColor(0x3B, 0xA5, 0x5C));
    EXPECT_EQ(r.toJson().toJson(),
              QByteArray(R"({"id":1500000000000000002,"academy_id":0,"name":"Teacher","color":"#3ba55c",)"
                         R"("permissions":1853324097,"position":0,"icon_url":"","show_badge":false,"description":"",)"
                         R"("price_emeralds":0,"is_purchasable":false,"period_type":"one_time","approval_status":"approved",)"
                         R"("rejection_reason":""})"));
    r.color = QStringLiteral("nope");
    EXPECT_EQ(r.resolveColor(Qt::white), QColor(Qt::white));
    r.approvalStatus = QString();
    EXPECT_TRUE(r.isApproved());
    r.approvalStatus = QStringLiteral("pending");
    EXPECT_FALSE(r.isApproved());
    EXPECT_TRUE(r.isPendingReview());
}
