#include "views/common/menu_item_style.h"

#include "config/app_theme.h"
#include "config/color_math.h"

#include <gtest/gtest.h>

namespace {
const QColor kNone(Qt::transparent);

MenuItemState state(bool highlighted, bool selected = false, bool destructive = false, bool enabled = true)
{
    MenuItemState s;
    s.enabled = enabled;
    s.destructive = destructive;
    s.selected = selected;
    s.highlighted = highlighted;
    return s;
}
} // namespace

TEST(MenuItemStyle, RowFillByKindAndHighlight)
{
    for (ThemeType theme : {ThemeType::emeraldDark, ThemeType::classicLight}) {
        const AppColors &p = AppTheme::getColors(theme);
        struct Case {
            const char *name;
            MenuItemState state;
            QColor fill;
        };
        const Case cases[] = {
            {"plain, idle", state(false), kNone},
            {"plain, highlighted", state(true), p.hoverOverlay},
            {"selected, idle", state(false, true), p.activeBg},
            {"selected, highlighted", state(true, true), p.activeRowBg},
            {"destructive, idle: no fill", state(false, false, true), kNone},
            {"destructive, highlighted: the danger tint", state(true, false, true), p.tintedSurface(p.error, p.surface)},
            {"disabled never fills", state(true, true, false, false), kNone},
            {"disabled destructive never fills", state(true, false, true, false), kNone},
        };
        for (const Case &c : cases) {
            const MenuItemColors colors = menuItemColors(p, c.state);
            EXPECT_EQ(colors.fill.rgba(), c.fill.rgba()) << themeTypeName(theme).toStdString() << ": " << c.name;
            EXPECT_EQ(colors.background.rgba(), ColorMath::over(c.fill, p.surface).rgba()) << c.name;
        }
    }
}

TEST(MenuItemStyle, TileIconAndLabelColours)
{
    const AppColors &p = AppTheme::getColors(ThemeType::emeraldDark);
    const QColor accent(0x3B, 0x82, 0xF6);

    const MenuItemColors plain = menuItemColors(p, state(false));
    EXPECT_EQ(plain.tile, p.contextualNeutralBg(p.surface));
    EXPECT_EQ(plain.icon, p.textSecondary);
    EXPECT_EQ(plain.label, p.textPrimary);
    EXPECT_EQ(plain.labelWeight, 500);
    EXPECT_EQ(plain.subtitle, p.textMuted);
    EXPECT_EQ(plain.pressAccent, p.tonalPrimarySeed());

    const MenuItemColors hovered = menuItemColors(p, state(true));
    EXPECT_EQ(hovered.tile, p.contextualNeutralHoverBg(hovered.background));
    EXPECT_EQ(hovered.icon, p.textPrimary);
    EXPECT_EQ(hovered.subtitle, p.textSecondary);

    const MenuItemColors selected = menuItemColors(p, state(false, true));
    EXPECT_EQ(selected.icon, p.activeText);
    EXPECT_EQ(selected.label, p.activeText);
    EXPECT_EQ(selected.labelWeight, 600);
    EXPECT_EQ(selected.check, p.activeText);

    const MenuItemColors danger = menuItemColors(p, state(false, false, true));
    EXPECT_EQ(danger.tile, p.tintedSurface(p.error, p.surface));
    EXPECT_EQ(danger.icon, p.onTintedSurface(p.error, p.surface));
    EXPECT_EQ(danger.label, p.errorText());
    EXPECT_EQ(danger.labelWeight, 600);
    EXPECT_EQ(danger.pressAccent, p.error);
    const MenuItemColors dangerHover = menuItemColors(p, state(true, false, true));
    EXPECT_EQ(dangerHover.tile, p.tintedHoverSurface(p.error, dangerHover.background));
    MenuItemState dangerTinted = state(false, false, true);
    dangerTinted.iconColor = accent;
    EXPECT_EQ(menuItemColors(p, dangerTinted).icon, accent) << "a destructive item keeps a given icon colour";

    MenuItemState tinted = state(true);
    tinted.iconColor = accent;
    const MenuItemColors tintedHover = menuItemColors(p, tinted);
    EXPECT_EQ(tintedHover.tile, p.tintedHoverSurface(accent, tintedHover.background));
    EXPECT_EQ(tintedHover.icon, p.onTintedSurface(accent, tintedHover.background));

    MenuItemState coloured = state(false);
    coloured.labelColor = accent;
    const MenuItemColors colouredLabel = menuItemColors(p, coloured);
    EXPECT_EQ(colouredLabel.label, accent);
    EXPECT_EQ(colouredLabel.labelWeight, 600) << "a label colour also makes the label bold";

    const MenuItemColors disabled = menuItemColors(p, state(true, false, false, false));
    EXPECT_EQ(disabled.icon, p.textSecondary) << "disabled rows show their idle colours";
}
