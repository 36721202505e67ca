#include "views/academy/academy_menu_rules.h"

#include <gtest/gtest.h>

namespace AcMenu = AcademyMenuRules;

namespace {
constexpr qint64 kMenuOwner = 10;
constexpr qint64 kMenuUser = 20;

AcMenu::PermissionInput menuRightsOf(std::optional<qint64> userId, std::optional<qint64> extraBits)
{
    AcMenu::PermissionInput in;
    in.ownerId = kMenuOwner;
    in.userId = userId;
    if (extraBits) {
        Member m;
        m.userId = kMenuUser;
        m.effectivePermissions = 0x11F41 | *extraBits;
        in.member = m;
    }
    return in;
}

QStringList menuValues(const QList<AcMenu::Entry> &entries)
{
    QStringList out;
    for (const AcMenu::Entry &e : entries)
        out << (e.dividerBefore ? QStringLiteral("|") : QString()) + e.value;
    return out;
}
} // namespace

TEST(AcademyMenuRules, EntriesFollowRightsInBothOrders)
{
    struct MenuCase {
        const char *who;
        AcMenu::PermissionInput input;
        QStringList popup;
        QStringList sheet;
    };
    const QStringList head{"academy_info", "members", "groups", "events"};
    const MenuCase cases[] = {
        {"owner", menuRightsOf(kMenuOwner, std::nullopt),
         head + QStringList{"settings", "manage_channels", "create_channel", "create_category", "invite", "shop", "|report_academy"},
         head + QStringList{"invite", "shop", "settings", "manage_channels", "create_channel", "create_category", "|report_academy"}},
        {"member with only create channels", menuRightsOf(kMenuUser, 0x1000000),
         head + QStringList{"create_channel", "invite", "shop", "|report_academy", "|leave_academy"},
         head + QStringList{"invite", "shop", "create_channel", "|report_academy", "|leave_academy"}},
        {"member with kick members", menuRightsOf(kMenuUser, 0x10),
         head + QStringList{"settings", "invite", "shop", "|report_academy", "|leave_academy"},
         head + QStringList{"invite", "shop", "settings", "|report_academy", "|leave_academy"}},
        {"no user", menuRightsOf(std::nullopt, std::nullopt), head + QStringList{"invite", "shop", "|report_academy", "|leave_academy"},
         head + QStringList{"invite", "shop", "|report_academy", "|leave_academy"}},
    };
    for (const MenuCase &c : cases) {
        AcMenu::MenuInput in;
        in.permissions = AcMenu::permissionsOf(c.input);
        in.hasCreateChannel = true;
        in.hasCreateCategory = true;
        EXPECT_EQ(menuValues(AcMenu::popupEntries(in)), c.popup) << c.who;
        EXPECT_EQ(menuValues(AcMenu::sheetRows(in)), c.sheet) << c.who;
    }
}

TEST(AcademyMenuRules, GradesGuideAndEventsMarks)
{
    AcMenu::PermissionInput member = menuRightsOf(kMenuUser, 0);
    EXPECT_FALSE(AcMenu::permissionsOf(member).showMyGradesShortcut);
    member.gradebookEnabled = true;
    EXPECT_TRUE(AcMenu::permissionsOf(member).showMyGradesShortcut);
    member.gradebookEnabled = false;
    member.anyEducationGroup = true;
    EXPECT_FALSE(AcMenu::permissionsOf(member).showMyGradesShortcut); // no group store
    member.hasGroupStore = true;
    EXPECT_TRUE(AcMenu::permissionsOf(member).showMyGradesShortcut);
    AcMenu::PermissionInput owner = menuRightsOf(kMenuOwner, std::nullopt);
    owner.gradebookEnabled = true;
    EXPECT_FALSE(AcMenu::permissionsOf(owner).showMyGradesShortcut);

    AcMenu::MenuInput in;
    in.permissions = AcMenu::permissionsOf(member);
    in.hasOpenOnboarding = true;
    in.pendingEventStep = true;
    in.pendingGroupStep = true;
    const QList<AcMenu::Entry> popup = AcMenu::popupEntries(in);
    ASSERT_GE(popup.size(), 6);
    EXPECT_EQ(popup[2].value, QStringLiteral("onboarding"));
    EXPECT_EQ(popup[2].trailing, AcMenu::Trailing::ProgressBadge);
    EXPECT_EQ(popup[3].trailing, AcMenu::Trailing::Dot);
    EXPECT_EQ(popup[4].trailing, AcMenu::Trailing::Dot);
    EXPECT_EQ(popup[5].value, QStringLiteral("my_grades"));
    EXPECT_TRUE(AcMenu::sheetRows(in)[4].accentIcon);
    in.liveEventCount = 3;
    EXPECT_EQ(AcMenu::popupEntries(in)[4].trailing, AcMenu::Trailing::EventsPill);
    EXPECT_FALSE(AcMenu::sheetRows(in)[4].accentIcon);
}

TEST(AcademyMenuRules, PopupWidthAndPlace)
{
    struct WidthCase {
        double overlay;
        double block;
        double min;
        double max;
    };
    const WidthCase cases[] = {{300, 200, 256, 284}, {1000, 260, 280, 308}, {1000, 100, 256, 308}, {150, 200, 160, 160}};
    for (const WidthCase &c : cases) {
        const AcMenu::PopupWidth w = AcMenu::popupWidth(c.overlay, c.block);
        EXPECT_DOUBLE_EQ(w.min, c.min) << c.overlay << " " << c.block;
        EXPECT_DOUBLE_EQ(w.max, c.max) << c.overlay << " " << c.block;
    }
    EXPECT_EQ(AcMenu::popupOrigin(QRectF(12, 30, 200, 40)), QPointF(12, 74));
}

TEST(AcademyMenuRules, MemberCountsFloorAtOneOnline)
{
    struct CountCase {
        std::optional<qint64> loaded;
        qint64 loadedOnline;
        qint64 academyMembers;
        qint64 academyOnline;
        AcMenu::MemberCounts counts;
    };
    const CountCase cases[] = {
        {std::nullopt, 0, 10, 0, {1, 10}},
        {12, 3, 10, 0, {3, 12}},
        {4, 0, 10, 7, {1, 10}},
        {std::nullopt, 0, 0, 0, {0, 0}},
        {std::nullopt, 0, 5, 2, {2, 5}},
    };
    for (const CountCase &c : cases)
        EXPECT_EQ(AcMenu::memberCounts(c.loaded, c.loadedOnline, c.academyMembers, c.academyOnline), c.counts)
            << c.academyMembers;
}
