#include "test_palettes.h"
#include "colour_hex.h"
#include "config/app_theme.h"
#include "views/common/card_colors.h"

#include <gtest/gtest.h>

namespace {
using CC = CardColors;
const QColor kRed(0xCC, 0x22, 0x22);
const QColor kBlue(0x22, 0x44, 0xCC);
const QColor kGreen(0x22, 0xAA, 0x44);
} // namespace

TEST(CardColors, IconCardBackgroundFallbacks)
{
    const AppColors &p = dark();
    struct Case {
        const char *name;
        CC::IconCard in;
        bool highlighted;
        QColor expected;
    };
    CC::IconCard plain;
    CC::IconCard transparent;
    transparent.transparentWhenIdle = true;
    CC::IconCard transparentActive = transparent;
    transparentActive.active = true;
    CC::IconCard withBg;
    withBg.background = kRed;
    CC::IconCard withHover = withBg;
    withHover.hoverBackground = kBlue;
    CC::IconCard active;
    active.active = true;
    active.activeBackground = kGreen;
    CC::IconCard activeOnBg = withBg;
    activeOnBg.active = true;
    CC::IconCard activeWithHover = active;
    activeWithHover.hoverBackground = kBlue;

    const Case cases[] = {
        {"rest", plain, false, p.iconButtonBg},
        {"hover", plain, true, p.iconButtonHoverBg},
        {"transparent at rest", transparent, false, QColor(Qt::transparent)},
        {"transparent, hover", transparent, true, p.iconButtonHoverBg},
        {"transparent, active", transparentActive, false, p.iconButtonBg},
        {"own background", withBg, false, kRed},
        {"own background, hover", withBg, true, p.hoverOn(kRed)},
        {"own hover", withHover, true, kBlue},
        {"active", active, false, kGreen},
        {"active falls back to the background", activeOnBg, false, kRed},
        {"active, hover", active, true, p.hoverOn(kGreen)},
        {"active, own hover", activeWithHover, true, kBlue},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(CC::iconCardBackground(p, c.in, c.highlighted)), hex(c.expected)) << c.name;
}

TEST(CardColors, IconCardIconAndShadow)
{
    const AppColors &p = dark();
    CC::IconCard in;
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, false)), hex(p.iconMuted));
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, true)), hex(p.icon));
    in.active = true;
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, false)), hex(p.icon));
    in.icon = kRed;
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, false)), hex(kRed)) << "active falls back to the icon colour";
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, true)), hex(kRed));
    in.activeIcon = kGreen;
    in.hoverIcon = kBlue;
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, false)), hex(kGreen));
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, true)), hex(kBlue));
    in.active = false;
    EXPECT_EQ(hex(CC::iconCardIcon(p, in, false)), hex(kRed));

    // The light shadow falls only in light themes, and never from a transparent card.
    EXPECT_EQ(CC::iconCardShadow(light(), true, light().iconButtonBg), light().shadowLevel(1));
    EXPECT_TRUE(CC::iconCardShadow(light(), false, light().iconButtonBg).isEmpty());
    EXPECT_TRUE(CC::iconCardShadow(light(), true, QColor(Qt::transparent)).isEmpty());
    EXPECT_TRUE(CC::iconCardShadow(dark(), true, dark().iconButtonBg).isEmpty());
}

TEST(CardColors, ChipFallbacks)
{
    for (const AppColors *pp : {&dark(), &light()}) {
        const AppColors &p = *pp;
        CC::Chip in;
        EXPECT_EQ(hex(CC::chipBackground(p, in, false)), hex(p.infoChipBg));
        EXPECT_EQ(hex(CC::chipBackground(p, in, true)), hex(p.infoChipHoverBg));
        EXPECT_EQ(hex(CC::chipText(p, in, false)), hex(p.textSecondary));
        EXPECT_EQ(hex(CC::chipText(p, in, true)), hex(p.textPrimary));
        EXPECT_EQ(hex(CC::chipIcon(p, in, false)), hex(p.iconMuted));
        EXPECT_EQ(hex(CC::chipIcon(p, in, true)), hex(p.icon));

        // The text colour colours the label in both states and stands in for the icon colour.
        in.background = kRed;
        in.text = kGreen;
        EXPECT_EQ(hex(CC::chipBackground(p, in, true)), hex(p.hoverOn(kRed)));
        EXPECT_EQ(hex(CC::chipText(p, in, true)), hex(kGreen));
        EXPECT_EQ(hex(CC::chipIcon(p, in, false)), hex(kGreen));
        EXPECT_EQ(hex(CC::chipIcon(p, in, true)), hex(kGreen));

        in.hoverBackground = kBlue;
        in.hoverText = kBlue;
        in.icon = kRed;
        in.hoverIcon = kBlue;
        EXPECT_EQ(hex(CC::chipBackground(p, in, true)), hex(kBlue));
        EXPECT_EQ(hex(CC::chipText(p, in, true)), hex(kBlue));
        EXPECT_EQ(hex(CC::chipIcon(p, in, false)), hex(kRed));
        EXPECT_EQ(hex(CC::chipIcon(p, in, true)), hex(kBlue));
    }
}

TEST(CardColors, QmlColoursReadUndefinedAsNone)
{
    EXPECT_FALSE(CC::colorFrom(QVariant()).has_value());
    EXPECT_FALSE(CC::colorFrom(QVariant::fromValue(nullptr)).has_value());
    EXPECT_FALSE(CC::colorFrom(QStringLiteral("not a colour")).has_value());
    EXPECT_EQ(hex(*CC::colorFrom(QStringLiteral("#cc2222"))), hex(kRed));
    EXPECT_EQ(hex(*CC::colorFrom(QVariant::fromValue(kBlue))), hex(kBlue));
}
