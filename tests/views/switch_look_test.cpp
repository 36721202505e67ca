#include "views/common/switch_look.h"

#include "config/app_theme.h"
#include "config/color_math.h"

#include <gtest/gtest.h>

namespace {
struct GeometryCase {
    const char *name;
    double toggle, stretch;
    double left, width;
};

const GeometryCase kGeometry[] = {
    {"off at rest", 0, 0, 2, 22},
    {"on at rest", 1, 0, 20, 22},
    {"off, pressed: grows to the right", 0, 4, 2, 26},
    {"on, pressed: grows to the left", 1, 4, 16, 26},
    {"overshoot stops 1 from the end", 1.2, 0, 21, 22},
    {"undershoot stops 1 from the start", -0.2, 0, 1, 22},
    {"half way", 0.5, 0, 11, 22},
    {"stretch beyond the track is capped", 0, 40, 2, 40},
};
} // namespace

TEST(SwitchLook, ThumbPlacesWithinTheTrack)
{
    for (const GeometryCase &c : kGeometry) {
        SCOPED_TRACE(c.name);
        const SwitchLook::Thumb t = SwitchLook::thumb(44, 26, c.toggle, c.stretch);
        EXPECT_DOUBLE_EQ(t.left, c.left);
        EXPECT_DOUBLE_EQ(t.width, c.width);
        EXPECT_DOUBLE_EQ(t.height, 22);
    }
    // A box too small for a thumb still draws one 2 high.
    EXPECT_DOUBLE_EQ(SwitchLook::thumb(4, 4, 0, 0).height, 2);
}

TEST(SwitchLook, ColoursByStateAndTheme)
{
    const AppColors &dark = AppTheme::getColors(ThemeType::emeraldDark);
    const AppColors &light = AppTheme::getColors(ThemeType::classicLight);

    SwitchLook::Colors c = SwitchLook::colors(dark, false, true, QColor(Qt::red), true);
    EXPECT_EQ(c.track, dark.surfaceDisabledBg()) << "disabled ignores value, colour and hover";
    EXPECT_EQ(c.thumb, dark.surfaceDisabledFg());

    c = SwitchLook::colors(dark, true, true, std::nullopt, false);
    EXPECT_EQ(c.track, dark.primary);
    EXPECT_EQ(c.thumb, AppColors::foregroundOn(dark.primary));

    c = SwitchLook::colors(dark, true, true, QColor(Qt::white), true);
    EXPECT_EQ(c.track, dark.hoverOn(QColor(Qt::white)));
    EXPECT_EQ(c.thumb, AppColors::foregroundOn(QColor(Qt::white))) << "the thumb reads the track before the hover";

    c = SwitchLook::colors(dark, true, false, std::nullopt, false);
    EXPECT_EQ(c.track, dark.backgroundFloating);
    EXPECT_EQ(c.thumb, dark.textPrimary);

    c = SwitchLook::colors(light, true, false, std::nullopt, true);
    EXPECT_EQ(c.track, light.hoverOn(ColorMath::mix(light.neutralFill, light.textMuted, 0.24)));
    EXPECT_EQ(c.thumb, light.card);

    EXPECT_NEAR(SwitchLook::shadow(light).alphaF(), 0.16, 0.002);
    EXPECT_NEAR(SwitchLook::shadow(dark).alphaF(), 0.28, 0.002);
}
