#include "views/chat/editing_bubble_rules.h"

#include <gtest/gtest.h>

TEST(EditingBubbleRules, EnterSavesOnlyPlainOnlineDesktopEnter)
{
    struct Case {
        const char *name;
        bool phone, online, composing;
        int modifiers;
        bool saves;
    } cases[] = {
        {"plain", false, true, false, Qt::NoModifier, true},
        {"keypad enter", false, true, false, Qt::KeypadModifier, true},
        {"shift: new line", false, true, false, Qt::ShiftModifier, false},
        {"control", false, true, false, Qt::ControlModifier, false},
        {"alt", false, true, false, Qt::AltModifier, false},
        {"meta", false, true, false, Qt::MetaModifier, false},
        {"composing a word", false, true, true, Qt::NoModifier, false},
        {"offline", false, false, false, Qt::NoModifier, false},
        {"phone", true, true, false, Qt::NoModifier, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EditingBubbleRules::enterSaves(c.phone, c.online, c.composing, c.modifiers), c.saves) << c.name;

    EXPECT_TRUE(EditingBubbleRules::escapeCancels(Qt::NoModifier));
    EXPECT_FALSE(EditingBubbleRules::escapeCancels(Qt::ShiftModifier));
    EXPECT_TRUE(EditingBubbleRules::isOnline(ConnectivityStatus::connecting));
    EXPECT_FALSE(EditingBubbleRules::isOnline(ConnectivityStatus::serverDown));
    EXPECT_FALSE(EditingBubbleRules::isOnline(ConnectivityStatus::offline));
}
