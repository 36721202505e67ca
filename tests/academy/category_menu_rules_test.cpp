#include "views/academy/category_menu_rules.h"

#include <gtest/gtest.h>

namespace CatMenu = CategoryMenuRules;

namespace {
QString catMenuJoined(const QList<CatMenu::Entry> &entries)
{
    QStringList out;
    for (const CatMenu::Entry &e : entries)
        out << (e.dividerBefore ? QStringLiteral("|") : QString()) + e.value + (e.destructive ? QStringLiteral("!") : QString());
    return out.join(QLatin1Char(' '));
}
} // namespace

TEST(CategoryMenuRules, EntriesInBothOrders)
{
    CatMenu::Snapshot manager;
    manager.categoryCount = 3;
    manager.hasMoveUp = manager.hasMoveDown = manager.hasCreate = manager.hasEdit = manager.hasDelete = manager.hasManage = true;
    CatMenu::Snapshot group = manager;
    group.hasGroup = group.mayManageGroup = group.groupHasIcon = true;
    group.categoryHasGroupId = true;
    group.unreadTotal = 4;
    group.isFirst = true;
    CatMenu::Snapshot member;
    member.categoryCount = 1;
    member.isFirst = member.isLast = true;
    CatMenu::Snapshot searching = manager;
    searching.isFirst = searching.isLast = true;

    struct MenuCase {
        const char *what;
        CatMenu::Snapshot snapshot;
        const char *popup;
        const char *sheet;
    };
    const MenuCase cases[] = {
        {"manager", manager,
         "toggle_collapse toggle_all_collapse move_up move_down create permissions edit manage copy_id |delete!",
         "toggle_collapse toggle_all_collapse create move_up move_down permissions edit manage copy_id |delete!"},
        {"a group's first category with unread: never deleted, no move up", group,
         "open_group change_group_photo remove_group_photo! mark_read toggle_collapse toggle_all_collapse move_down create "
         "permissions edit manage copy_id",
         "open_group change_group_photo remove_group_photo! mark_read toggle_collapse toggle_all_collapse create move_down "
         "permissions edit manage copy_id"},
        {"member of a one-category academy", member, "toggle_collapse copy_id", "toggle_collapse copy_id"},
        {"searching: no moves", searching,
         "toggle_collapse toggle_all_collapse create permissions edit manage copy_id |delete!",
         "toggle_collapse toggle_all_collapse create permissions edit manage copy_id |delete!"},
    };
    for (const MenuCase &c : cases) {
        EXPECT_EQ(catMenuJoined(CatMenu::popupEntries(c.snapshot)), QString::fromLatin1(c.popup)) << c.what;
        EXPECT_EQ(catMenuJoined(CatMenu::sheetRows(c.snapshot)), QString::fromLatin1(c.sheet)) << c.what;
    }
    CatMenu::Snapshot editOnly;
    editOnly.hasEdit = true;
    EXPECT_TRUE(CatMenu::deletable(editOnly)); // "delete" then opens the editor
}
