#include "config/app_theme.h"
#include "config/color_math.h"

#include <gtest/gtest.h>

using CM = ColorMath;

namespace {
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
const AppColors &emerald() { return AppTheme::getColors(ThemeType::emeraldDark); }
const AppColors &classic() { return AppTheme::getColors(ThemeType::classicLight); }
const AppColors &carbon() { return AppTheme::getColors(ThemeType::carbonLight); }
} // namespace

TEST(ColorMath, PerceptualContrastMatchesItsReferencePoints)
{
    EXPECT_NEAR(CM::perceptualContrast(kBlack, kWhite), 106.04, 0.01);
    EXPECT_NEAR(CM::perceptualContrast(kWhite, kBlack), 107.88, 0.01);
    EXPECT_EQ(CM::perceptualContrast(QColor(100, 100, 100), QColor(100, 100, 101)), 0.0);
    EXPECT_EQ(CM::perceptualContrast(QColor(18, 18, 18), kBlack), 0.0) << "S between -0.1 and 0";
}

TEST(ColorMath, ForegroundOnPicksWhiteOrInk)
{
    EXPECT_EQ(CM::foregroundOn(kBlack), kWhite);
    EXPECT_EQ(CM::foregroundOn(QColor(0x10, 0xB9, 0x81)), kWhite);
    const QColor ink = CM::foregroundOn(kWhite);
    EXPECT_EQ(ink.rgba(), CM::mix(QColor(0x0B, 0x0F, 0x14), kWhite, 0.06).rgba());
}

TEST(ColorMath, ReadableOnFindsTheSmallestSufficientBlend)
{
    const QColor ok(0x0A, 0x0D, 0x12);
    EXPECT_EQ(CM::readableOn(ok, kWhite).rgba(), ok.rgba()) << "already readable: the very colour";

    struct Case { QColor fg, bg; bool darkens; };
    const Case cases[] = {
        {QColor(0x10, 0xB9, 0x81), kWhite, true},
        {QColor(0x4F, 0x46, 0xE5), QColor(0x22, 0x27, 0x2C), false},
        {QColor(0xF5, 0x9E, 0x0B), QColor(0xF4, 0xF6, 0xFA), true},
    };
    for (const Case &c : cases) {
        const QColor r = CM::readableOn(c.fg, c.bg);
        EXPECT_GE(CM::contrastRatio(r, c.bg), 4.5);
        EXPECT_EQ(CM::luminance(r) < CM::luminance(c.fg), c.darkens);
        // One bisection step less falls short: the blend is the least that reaches 4.5.
        const QColor target = CM::luminance(c.bg) > 0.5 ? QColor(0x0A, 0x0D, 0x12) : kWhite;
        double t = 0;
        for (double step = 0.5; step > 1.0 / 65536; step /= 2)
            if (CM::contrastRatio(CM::mix(c.fg, target, t + step), c.bg) < 4.5)
                t += step;
        EXPECT_LT(CM::contrastRatio(CM::mix(c.fg, target, t), c.bg), 4.5);
        EXPECT_GE(CM::contrastRatio(CM::mix(c.fg, target, t + 2.0 / 65536), c.bg), 4.5);
    }
    // Mid grey can't reach 4.5:1 toward white on a mid-grey background: the target itself.
    EXPECT_EQ(CM::readableOn(QColor(118, 118, 118), QColor(119, 119, 119)).rgb(), kWhite.rgb());
}

TEST(ColorOperations, HarmonizeBlendsTowardTheAnchorAndCapsSaturation)
{
    const QColor transparent(0, 0, 0, 0);
    EXPECT_EQ(emerald().harmonizeColor(transparent).rgba(), transparent.rgba());
    const QColor grey(128, 128, 128);
    const QColor blended = CM::mix(grey, emerald().primary, 0.065);
    EXPECT_EQ(emerald().harmonizeColor(grey).rgba(), blended.rgba());
    // With a pure red anchor the blend of pure red keeps saturation 1; the cap pulls it down.
    for (const auto &[base, expected] : {std::pair{&emerald(), 0.895}, std::pair{&classic(), 0.88}}) {
        PaletteValues values = base->values();
        values.primary = qRgb(255, 0, 0);
        EXPECT_NEAR(CM::hslSaturation(AppColors(values).harmonizeColor(QColor(255, 0, 0))), expected, 1e-4);
    }
    // A nearly black primary anchors on the accent instead.
    const QColor c = carbon().harmonizeColor(grey);
    EXPECT_EQ(c.rgba(), CM::mix(grey, carbon().accent, 0.055).rgba());
}

TEST(ColorOperations, TintedSurfacesUseTheirAlphas)
{
    const AppColors &d = emerald();
    const AppColors &l = classic();
    const QColor accent(0x38, 0xBD, 0xF8);
    auto expected = [](const AppColors &p, const QColor &a, const QColor &bg, double alpha) {
        return CM::over(CM::withAlpha(p.harmonizeColor(a), alpha), bg).rgba();
    };
    EXPECT_EQ(d.tintedSurface(accent, d.surface).rgba(), expected(d, accent, d.surface, 0.17));
    EXPECT_EQ(l.tintedSurface(accent, l.surface).rgba(), expected(l, accent, l.surface, 0.12));
    EXPECT_EQ(d.tintedSurface(accent, d.surface, {0.3, {}, {}}).rgba(), expected(d, accent, d.surface, 0.3));
    EXPECT_EQ(l.tintedSurface(accent, l.surface, {0.3, {}, {}}).rgba(), expected(l, accent, l.surface, 0.3));
    EXPECT_EQ(l.tintedHoverSurface(accent, l.surface, {0.3, {}, {}}).rgba(), expected(l, accent, l.surface, 0.36));
    EXPECT_EQ(d.tintedHoverSurface(accent, d.surface, {0.3, {}, {}}).rgba(), expected(d, accent, d.surface, 0.37));
    EXPECT_EQ(d.tintedHoverSurface(accent, d.surface, {0.97, {}, {}}).rgba(), expected(d, accent, d.surface, 1.0));
    EXPECT_EQ(d.tintedHoverSurface(accent, d.surface).rgba(), expected(d, accent, d.surface, 0.24));
    EXPECT_EQ(d.tintedSurface(accent, d.surface, {{}, 0.5, 0.22}).rgba(), expected(d, accent, d.surface, 0.22));
    // The primary tints with the tonal seed: blue, in the carbon theme.
    const AppColors &k = carbon();
    EXPECT_EQ(k.tintedSurface(k.primary, k.surface).rgba(), expected(k, k.accent, k.surface, 0.12));
    const QColor on = d.onTintedSurface(accent, d.surface);
    EXPECT_GE(CM::contrastRatio(on, d.tintedSurface(accent, d.surface)), 4.5);
}

TEST(ColorOperations, CardAndInputSurfacesStandOutFromWhatIsUnder)
{
    for (const AppColors *p : {&emerald(), &classic()}) {
        EXPECT_EQ(p->cardSurfaceOn(p->surface).rgba(), p->cardNested.rgba());
        EXPECT_EQ(p->cardSurfaceOn(p->cardNested).rgba(), p->surface.rgba());
        EXPECT_EQ(p->cardHoverSurfaceOn(p->surface).rgba(), p->cardNestedHover.rgba());
        EXPECT_EQ(p->inputHoverOn(p->inputBg).rgba(), p->inputHoverBg().rgba());
        EXPECT_EQ(p->inputFocusOn(p->inputBg).rgba(), p->inputFocusBg.rgba());
    }
    EXPECT_EQ(emerald().cardSurfaceOn(emerald().background).rgba(), emerald().card.rgba());
    // Dark: a field on something darker than the background blends toward the background.
    const AppColors &d = emerald();
    EXPECT_EQ(d.inputHoverOn(d.backgroundTertiary).rgba(), CM::mix(d.backgroundTertiary, d.background, 0.28).rgba());
    EXPECT_EQ(d.inputHoverOn(d.surface).rgba(), CM::over(CM::withAlpha(d.textPrimary, 0.036), d.surface).rgba());
}

TEST(ColorOperations, ShadowsByLevel)
{
    const AppColors &d = emerald();
    const AppColors &l = classic();
    ASSERT_EQ(l.shadowLevel(2).size(), 2);
    EXPECT_EQ(l.shadowLevel(2)[0].offset, QPointF(0, 5));
    EXPECT_EQ(l.shadowLevel(2)[0].blur, 16);
    EXPECT_NEAR(l.shadowLevel(2)[1].color.alphaF(), 0.04, 0.002);
    ASSERT_EQ(d.shadowLevel(1).size(), 1);
    EXPECT_NEAR(d.shadowLevel(1)[0].color.alphaF(), 0.24, 0.002);
    EXPECT_EQ(d.shadowLevel(0), d.shadowLevel(3));
    EXPECT_EQ(l.shadowLevel(7), l.shadowLevel(3));
    EXPECT_TRUE(d.segmentedShadow().isEmpty());
    ASSERT_EQ(l.segmentedShadow().size(), 1);
    EXPECT_EQ(l.segmentedShadow()[0].blur, 4);
}

TEST(ColorOperations, SolidAccentFillClampsLightness)
{
    EXPECT_NEAR(CM::hslLightness(emerald().solidAccentFill(QColor(0xFE, 0xF0, 0xF0))), 0.64, 0.01);
    PaletteValues greyAnchor = classic().values();
    greyAnchor.primary = qRgb(0x70, 0x70, 0x70);
    EXPECT_NEAR(CM::hslLightness(AppColors(greyAnchor).solidAccentFill(QColor(0x10, 0x10, 0x10))), 0.18, 0.01);
    EXPECT_NEAR(CM::hslLightness(AppColors(greyAnchor).solidAccentFill(QColor(0xF0, 0xF0, 0xF0))), 0.42, 0.01);
    EXPECT_NEAR(CM::hslLightness(classic().solidAccentFill(QColor(0x05, 0x20, 0x90))), 0.34, 0.01);
}

TEST(ColorOperations, LerpBlendsStoredColoursAndDerivesAgain)
{
    const AppColors &a = emerald();
    const AppColors &b = classic();
    EXPECT_EQ(a.lerp(b, 0).values().surface, a.values().surface);
    EXPECT_EQ(a.lerp(b, 1).values().textPrimary, b.values().textPrimary);
    const AppColors end = a.lerp(b, 1);
    EXPECT_TRUE(end.isLight());
    EXPECT_EQ(end.primaryText().rgba(), b.primaryText().rgba());
    EXPECT_FALSE(a.lerp(b, 0.2).isLight());
}
