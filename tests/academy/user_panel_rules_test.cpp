#include "views/academy/status_picker_helper.h"
#include "views/academy/user_panel_rules.h"

#include <gtest/gtest.h>

TEST(UserPanelRules, SizesLabelsAndBalance)
{
    EXPECT_EQ(UserPanelRules::buttonSize(true), 44);
    EXPECT_EQ(UserPanelRules::buttonSize(false), 36);
    EXPECT_EQ(UserPanelRules::gap(true), 8);
    EXPECT_EQ(UserPanelRules::gap(false), 6);
    EXPECT_EQ(UserPanelRules::walletBalance(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(UserPanelRules::walletBalance(0), QStringLiteral("0"));
    // No display name: the username twice.
    EXPECT_EQ(UserPanelRules::avatarLabel(QStringLiteral("zoe"), QStringLiteral("zoe")), QStringLiteral("zoe (@zoe)"));
}

TEST(StatusPickerHelper, ThemeNamesByIndex)
{
    const std::pair<const char *, const char *> cases[] = {
        {"midnightDark", "Midnight"}, {"emeraldDark", "Emerald"}, {"mochaDark", "Mocha"}, {"classicLight", "Classic"},
        {"sepiaLight", "Sepia Paper"}, {"carbonLight", "Carbon Mono"}, {"unknown", "Emerald"}};
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(StatusPickerHelper::themeDisplayName(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
    EXPECT_EQ(StatusPickerHelper::statusIds(),
              (QStringList{QStringLiteral("online"), QStringLiteral("idle"), QStringLiteral("dnd"), QStringLiteral("invisible")}));
}
