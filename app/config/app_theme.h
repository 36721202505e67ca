#pragma once

#include "config/app_colors.h"
#include "config/app_theme_data.h"
#include "config/theme_type.h"

#include <QStringList>

class AppTheme {
public:
    // Built once per type and cached for the life of the process; never fails.
    static const AppColors &getColors(ThemeType type);
    // The full theme of a type, built once and cached; its palette is getColors(type).
    static const AppThemeData &getTheme(ThemeType type);
    // Uncached builds, for measuring.
    static AppColors buildColors(ThemeType type);

    static SystemUiOverlayStyle systemUiOverlayStyleFor(ThemeType type);
    // Settings screens: width of the content column and of the section sidebar for a window width.
    static double calcSettingsContentMaxWidth(double width);
    static double calcSettingsSidebarWidth(double width);

    // "Inter" followed by the fallback chain for emoji and other scripts.
    static const QStringList &fontFamilies();
    // The fallback chain alone (what every other family keeps behind itself).
    static const QStringList &fallbackFamilies();
};
