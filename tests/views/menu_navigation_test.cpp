#include "views/common/menu_navigation.h"

#include <gtest/gtest.h>

TEST(MenuNavigation, MovesAmongFocusableEntriesAndWraps)
{
    // header, item, divider, disabled item, item, custom
    const QList<bool> entries{false, true, false, false, true, false};
    struct Case {
        int from, step, expected;
    };
    const Case cases[] = {
        {-1, 1, 1},  // nothing focused: down reaches the first item
        {-1, -1, 4}, // up reaches the last
        {1, 1, 4},   // skips the divider and the disabled item
        {4, 1, 1},   // wraps past the end
        {1, -1, 4},  // wraps past the start
        {4, -1, 1},
        {9, 1, 1},   // a stale index counts as none
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextFocusableEntry(entries, c.from, c.step), c.expected) << c.from << " step " << c.step;
}

TEST(MenuNavigation, NothingFocusableGoesNowhere)
{
    EXPECT_EQ(nextFocusableEntry({}, -1, 1), -1);
    EXPECT_EQ(nextFocusableEntry({false, false}, 0, 1), -1);
    EXPECT_EQ(nextFocusableEntry({false, true}, 1, 1), 1) << "the only item keeps the focus";
}
