#include "colour_hex.h"
#include "config/app_theme.h"
#include "config/color_math.h"

#include <cmath>
#include <gtest/gtest.h>
#include <span>

using CM = ColorMath;

namespace {

struct Relation {
    const char *name;
    QColor AppColors::*a;
    QColor AppColors::*b;
};

// Fields that must be the same colour in every palette.
const Relation kEverywhere[] = {
    {"railBg = backgroundTertiary", &AppColors::railBg, &AppColors::backgroundTertiary},
    {"sidebarBg = backgroundSecondary", &AppColors::sidebarBg, &AppColors::backgroundSecondary},
    {"card = surface", &AppColors::card, &AppColors::surface},
    {"reactionBg = neutralFill", &AppColors::reactionBg, &AppColors::neutralFill},
    {"reactionText = navItemText", &AppColors::reactionText, &AppColors::navItemText},
    {"infoChipBg = iconButtonBg", &AppColors::infoChipBg, &AppColors::iconButtonBg},
    {"tabActiveText = activeText", &AppColors::tabActiveText, &AppColors::activeText},
    {"activeIcon = selectionPill", &AppColors::activeIcon, &AppColors::selectionPill},
    {"selectionPillUnread = selectionPillRail", &AppColors::selectionPillUnread, &AppColors::selectionPillRail},
};

const Relation kLight[] = {
    {"dockSlotBg = background", &AppColors::dockSlotBg, &AppColors::background},
    {"activeText = textPrimary", &AppColors::activeText, &AppColors::textPrimary},
    {"icon = textPrimary", &AppColors::icon, &AppColors::textPrimary},
    {"navItemActiveText = textPrimary", &AppColors::navItemActiveText, &AppColors::textPrimary},
    {"tabActiveText = textPrimary", &AppColors::tabActiveText, &AppColors::textPrimary},
    {"navItemText = textSecondary", &AppColors::navItemText, &AppColors::textSecondary},
    {"reactionText = textSecondary", &AppColors::reactionText, &AppColors::textSecondary},
    {"dateDividerText = textSecondary", &AppColors::dateDividerText, &AppColors::textSecondary},
    {"online = success", &AppColors::online, &AppColors::success},
    {"idle = warning", &AppColors::idle, &AppColors::warning},
    {"dnd = error", &AppColors::dnd, &AppColors::error},
    {"tabBarBg = controlBg", &AppColors::tabBarBg, &AppColors::controlBg},
    {"chipBg = controlBg", &AppColors::chipBg, &AppColors::controlBg},
    {"chipBorder = controlHoverBg", &AppColors::chipBorder, &AppColors::controlHoverBg},
    {"infoChipHoverBg = iconButtonHoverBg", &AppColors::infoChipHoverBg, &AppColors::iconButtonHoverBg},
    {"selectionPill = selectionPillRail", &AppColors::selectionPill, &AppColors::selectionPillRail},
    {"chipSelectedBg = selectionPillRail", &AppColors::chipSelectedBg, &AppColors::selectionPillRail},
};

const Relation kDark[] = {
    {"mentionBadgeBg = error", &AppColors::mentionBadgeBg, &AppColors::error},
    {"iconButtonBg = controlBg", &AppColors::iconButtonBg, &AppColors::controlBg},
    {"infoChipBg = controlBg", &AppColors::infoChipBg, &AppColors::controlBg},
    {"iconButtonHoverBg = controlHoverBg", &AppColors::iconButtonHoverBg, &AppColors::controlHoverBg},
};

QColor AppColors::*const kLightWhiteGroup[] = {
    &AppColors::backgroundRaised, &AppColors::surface, &AppColors::sidebarAltBg, &AppColors::card,
    &AppColors::cardAlt, &AppColors::composerBg, &AppColors::navItemActiveBg, &AppColors::tabActiveBg,
    &AppColors::floatingPillBg, &AppColors::dateDividerBg,
};

// Identity colours, in theme order.
const char *const kIdentity[kThemeTypeCount] = {
    "#6366f1", "#3b82f6", "#88c0d0", "#bd93f9", "#0ea5e9", "#10b981", "#a855f7", "#f43f5e", "#f59e0b",
    "#4f46e5", "#0284c7", "#854d0e", "#d97706", "#e11d48", "#15803d", "#7c3aed", "#1e66f5", "#09090b",
};

int alpha(const QColor &c) { return c.alpha(); }
bool sameRgb(const QColor &a, const QColor &b) { return (a.rgb() & 0xFFFFFF) == (b.rgb() & 0xFFFFFF); }
} // namespace

class PaletteTest : public ::testing::TestWithParam<ThemeType> {};

TEST_P(PaletteTest, KeepsTheRelationsOfEveryPalette)
{
    const ThemeType type = GetParam();
    const AppColors &c = AppTheme::getColors(type);
    const bool light = themeTypeIsLight(type);
    const QString name = themeTypeName(type);
    SCOPED_TRACE(name.toStdString());

    EXPECT_EQ(c.isLight(), light);
    EXPECT_EQ(CM::identityHex(c.primary), QLatin1String(kIdentity[int(type)]));
    for (const Relation &r : kEverywhere)
        EXPECT_EQ(hex(c.*r.a), hex(c.*r.b)) << r.name;
    for (const Relation &r : light ? std::span<const Relation>(kLight) : std::span<const Relation>(kDark))
        EXPECT_EQ(hex(c.*r.a), hex(c.*r.b)) << r.name;

    // Translucent fields: exact alphas, and the colours they share.
    EXPECT_TRUE(sameRgb(c.selectionPillRailHover, c.selectionPillRail));
    EXPECT_EQ(alpha(c.selectionPillRailHover), light ? 0x8F : 0xA6);
    EXPECT_TRUE(sameRgb(c.selectionPillHover, c.selectionPill));
    EXPECT_EQ(alpha(c.selectionPillHover), light ? 0x4D : 0x5C);
    const bool sepia = type == ThemeType::sepiaLight;
    EXPECT_EQ(alpha(c.hoverOverlay), light ? (sepia ? 0x0D : 0x0C) : 0x10);
    EXPECT_EQ(alpha(c.rowHoverBg), light ? (sepia ? 0x09 : 0x08) : 0x0A);
    EXPECT_TRUE(sameRgb(c.rowHoverBg, c.hoverOverlay));
    if (light)
        EXPECT_TRUE(sameRgb(c.hoverOverlay, c.textPrimary));
    else
        EXPECT_GT(CM::luminance(c.hoverOverlay), 0.6) << "a near-white tint";
    EXPECT_TRUE(sameRgb(c.mentionBg, c.tonalPrimarySeed()));
    const int mentionAlpha = light ? (type == ThemeType::carbonLight ? 0x18 : 0x1A)
                                   : (type == ThemeType::emeraldDark ? 0x20 : 0x22);
    EXPECT_EQ(alpha(c.mentionBg), mentionAlpha);

    // A card on a surface is a nested card and a card on a nested card a surface again, so the
    // two must lie a visible step apart; the hover of a nested card steps further away.
    EXPECT_GE(std::abs(CM::luminance(c.cardNested) - CM::luminance(c.surface)), 0.008);
    EXPECT_EQ(hex(c.cardSurfaceOn(c.surface)), hex(c.cardNested));
    EXPECT_EQ(hex(c.cardSurfaceOn(c.cardNested)), hex(c.surface));
    if (light)
        EXPECT_LT(CM::luminance(c.cardNestedHover), CM::luminance(c.cardNested));
    else
        EXPECT_GT(CM::luminance(c.cardNestedHover), CM::luminance(c.cardNested));

    if (light) {
        const QColor white = sepia ? QColor(0xFF, 0xFD, 0xF8) : QColor(Qt::white);
        for (auto field : kLightWhiteGroup)
            EXPECT_EQ(hex(c.*field), hex(white));
        for (const QColor &text : {c.textPrimary, c.selectionPill})
            EXPECT_LT(CM::luminance(text), 0.03) << "near-black ink";
    } else {
        const double order[] = {CM::luminance(c.backgroundTertiary), CM::luminance(c.backgroundSecondary),
                                CM::luminance(c.background), CM::luminance(c.backgroundRaised),
                                CM::luminance(c.backgroundFloating)};
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(order[i], order[i + 1]) << "background " << i;
    }

    // Everything but the five translucent fields is opaque.
    const PaletteValues values = c.values();
    const QRgb translucent[] = {values.selectionPillRailHover, values.selectionPillHover, values.rowHoverBg,
                                values.hoverOverlay, values.mentionBg};
    int opaqueless = 0;
#define KORVEL_COUNT_ALPHA(name) opaqueless += qAlpha(values.name) != 255;
    KORVEL_APP_COLOR_FIELDS(KORVEL_COUNT_ALPHA, KORVEL_COUNT_ALPHA)
#undef KORVEL_COUNT_ALPHA
    EXPECT_EQ(opaqueless, 5);
    for (QRgb t : translucent)
        EXPECT_LT(qAlpha(t), 255);
}

TEST_P(PaletteTest, BodyTextIsReadableOnEverySurface)
{
    const AppColors &c = AppTheme::getColors(GetParam());
    SCOPED_TRACE(themeTypeName(GetParam()).toStdString());
    for (const QColor &surface : c.readableSurfaces()) {
        EXPECT_GE(CM::contrastRatio(c.textPrimary, surface), 7.0) << hex(surface).toStdString();
        EXPECT_GE(CM::contrastRatio(c.textSecondary, surface), 4.5) << hex(surface).toStdString();
        EXPECT_GE(CM::contrastRatio(c.textMuted, surface), 3.0) << hex(surface).toStdString();
    }
    EXPECT_GE(CM::contrastRatio(c.textPrimary, c.background), 10.0);
    // Status and accent text reach 4.5:1 on the hardest surface, hence on all of them.
    const QColor texts[] = {c.primaryText(), c.accentText(), c.warmText(), c.pinkText(), c.successText(),
                            c.warningText(), c.errorText(), c.infoText(), c.onlineText(), c.idleText()};
    for (const QColor &t : texts)
        for (const QColor &surface : c.readableSurfaces())
            EXPECT_GE(CM::contrastRatio(t, surface), 4.49) << hex(t).toStdString() << " on " << hex(surface).toStdString();
    EXPECT_GE(CM::contrastRatio(c.mentionText, c.composerBg), 4.5);
    EXPECT_GE(CM::contrastRatio(c.reactionActiveText, c.reactionActiveBg), 4.5);
    EXPECT_GE(CM::contrastRatio(c.chipSelectedText, c.chipSelectedBg), 7.0);
}

INSTANTIATE_TEST_SUITE_P(AllThemes, PaletteTest, ::testing::ValuesIn(allThemeTypes()),
                         [](const auto &info) { return themeTypeName(info.param).toStdString(); });

TEST(Palettes, AreCachedAndIdentityColoursDiffer)
{
    EXPECT_EQ(&AppTheme::getColors(ThemeType::emeraldDark), &AppTheme::getColors(ThemeType::emeraldDark));
    QSet<QString> seen;
    for (ThemeType t : allThemeTypes())
        seen.insert(CM::identityHex(AppTheme::getColors(t).primary));
    EXPECT_EQ(seen.size(), kThemeTypeCount);
}

TEST(Palettes, DerivedColoursOfTheTwoCompletePalettes)
{
    const AppColors &emerald = AppTheme::getColors(ThemeType::emeraldDark);
    EXPECT_EQ(hex(emerald.contrastSurface()), QStringLiteral("#FF3C444D"));
    EXPECT_EQ(hex(emerald.callStageBg()), hex(emerald.backgroundTertiary));
    const AppColors &classic = AppTheme::getColors(ThemeType::classicLight);
    EXPECT_EQ(hex(classic.contrastSurface()), hex(classic.inputFocusBg));
    EXPECT_NEAR(classic.inputFocusBg.red(), 0xD7, 2);
    EXPECT_NEAR(classic.inputFocusBg.green(), 0xDA, 2);
    EXPECT_NEAR(classic.inputFocusBg.blue(), 0xE4, 2);
    EXPECT_EQ(hex(classic.callStageBg()), hex(classic.background));

    const AppColors &carbon = AppTheme::getColors(ThemeType::carbonLight);
    EXPECT_EQ(hex(carbon.tonalPrimarySeed()), QStringLiteral("#FF2563EB"));
    EXPECT_GT(carbon.primarySurface().blueF(), carbon.primarySurface().redF() + 0.02) << "tinted blue, not grey";
    EXPECT_EQ(hex(carbon.accentBadgeText), QStringLiteral("#FF1D4ED8"));
    EXPECT_EQ(hex(emerald.accentBadgeText), hex(CM::readableOn(emerald.primary, emerald.accentBadgeBg)));

    for (ThemeType t : allThemeTypes()) {
        const AppColors &c = AppTheme::getColors(t);
        EXPECT_EQ(hex(c.mediaOverlayFg()), QStringLiteral("#FFF6F8FB"));
        EXPECT_EQ(hex(c.mediaOverlayMuted()), QStringLiteral("#FFD0D7E2"));
        const QColor badge = c.mentionBadgeText;
        const QColor other = badge == QColor(Qt::white) ? CM::mix(QColor(0x0B, 0x0F, 0x14), c.mentionBadgeBg, 0.06) : QColor(Qt::white);
        EXPECT_GE(CM::perceptualContrast(badge, c.mentionBadgeBg), CM::perceptualContrast(other, c.mentionBadgeBg));
    }
}
