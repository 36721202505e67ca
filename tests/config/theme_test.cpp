#include "config/app_motion.h"
#include "config/app_theme.h"
#include "config/motion_policy.h"
#include "config/theme.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(AppTheme, SettingsWidthsFollowTheWindow)
{
    struct Case { double width, sidebar, content; };
    const Case cases[] = {{1000, 285, 720}, {1099, 296, 720}, {1100, 284, 720}, {1600, 351, 810}, {2000, 380, 880}, {800, 240, 720}};
    for (const Case &c : cases) {
        EXPECT_NEAR(AppTheme::calcSettingsSidebarWidth(c.width), c.sidebar, 0.5) << c.width;
        EXPECT_NEAR(AppTheme::calcSettingsContentMaxWidth(c.width), c.content, 0.001) << c.width;
    }
}

TEST(AppTheme, FullThemesAreCachedAndCarryTheirPalette)
{
    const AppThemeData &a = AppTheme::getTheme(ThemeType::nordDark);
    EXPECT_EQ(&a, &AppTheme::getTheme(ThemeType::nordDark));
    EXPECT_EQ(a.colors, &AppTheme::getColors(ThemeType::nordDark));
    EXPECT_EQ(a.fontFamilies.first(), QStringLiteral("Inter"));
    EXPECT_EQ(a.textStyle(AppTextRole::bodyMedium).size, 14.5);
    EXPECT_EQ(a.scheme.surfaceContainers[0], a.colors->railBg);
    EXPECT_FALSE(AppTheme::systemUiOverlayStyleFor(ThemeType::nordDark).statusBarBrightnessDark == false);
    EXPECT_FALSE(AppTheme::systemUiOverlayStyleFor(ThemeType::sageLight).lightIcons);

    // A nearly black primary: overlays use the accent, filled controls the primary itself.
    const AppThemeData &carbon = AppTheme::getTheme(ThemeType::carbonLight);
    EXPECT_EQ(carbon.effectivePrimary, carbon.colors->accent);
    EXPECT_EQ(carbon.splashColor.rgb(), carbon.colors->accent.rgb());
    EXPECT_EQ(carbon.scheme.primary, carbon.colors->primary);
    EXPECT_EQ(carbon.components().value("filledButton").toMap().value("background").value<QColor>(), carbon.colors->primary);
    EXPECT_EQ(carbon.components().value("slider").toMap().value("overlay").value<QColor>().rgb(), carbon.colors->accent.rgb());
}

TEST(MotionPolicy, DurationsFallToZeroUnderReducedMotion)
{
    AppMotion motion;
    QSignalSpy changed(&motion, &AppMotion::changed);
    MotionPolicy::setOverride(false);
    EXPECT_EQ(MotionPolicy::duration(250), 250);
    EXPECT_EQ(motion.hover(), 150);
    MotionPolicy::setOverride(true);
    EXPECT_EQ(MotionPolicy::duration(250), 0);
    EXPECT_EQ(motion.release(), 0);
    EXPECT_TRUE(motion.reduced());
    EXPECT_GE(changed.count(), 1);
    MotionPolicy::setOverride(std::nullopt);
}

TEST(ThemeObject, SwitchingSwapsThePaletteAndNotifies)
{
    Theme &theme = Theme::instance();
    theme.setType(ThemeType::emeraldDark);
    QSignalSpy spy(&theme, &Theme::themeChanged);
    AppPalette *before = theme.colors();
    theme.setName(QStringLiteral("ThemeType.roseLight"));
    EXPECT_EQ(theme.type(), ThemeType::roseLight);
    EXPECT_NE(theme.colors(), before);
    EXPECT_EQ(theme.colors()->surface(), AppTheme::getColors(ThemeType::roseLight).surface);
    theme.setName(QStringLiteral("roseLight"));
    EXPECT_EQ(spy.count(), 1);
    theme.setName(QStringLiteral("noSuchTheme"));
    EXPECT_EQ(theme.type(), ThemeType::emeraldDark);
    EXPECT_TRUE(theme.text().value("labelSmall").toMap().value("font").value<QFont>().families().contains("Inter"));
}
