#include "config/app_theme.h"

#include "config/palette_tables.h"

#include <algorithm>
#include <memory>

const AppColors &AppTheme::getColors(ThemeType type)
{
    // Filled on demand, never cleared; only the UI thread calls this.
    static std::array<std::unique_ptr<AppColors>, kThemeTypeCount> cache;
    auto &slot = cache[static_cast<size_t>(type)];
    if (!slot)
        slot = std::make_unique<AppColors>(appPaletteValues(type));
    return *slot;
}

AppColors AppTheme::buildColors(ThemeType type)
{
    return AppColors(appPaletteValues(type));
}

const AppThemeData &AppTheme::getTheme(ThemeType type)
{
    static std::array<std::unique_ptr<AppThemeData>, kThemeTypeCount> cache;
    auto &slot = cache[static_cast<size_t>(type)];
    if (!slot)
        slot = std::make_unique<AppThemeData>(AppThemeData::build(type, getColors(type)));
    return *slot;
}

SystemUiOverlayStyle AppTheme::systemUiOverlayStyleFor(ThemeType type)
{
    SystemUiOverlayStyle s;
    s.statusBarColor = s.navigationBarColor = s.navigationBarDividerColor = QColor(Qt::transparent);
    const bool dark = themeTypeIsDark(type);
    s.statusBarBrightnessDark = dark;
    s.lightIcons = dark;
    s.enforceNavigationBarContrast = false;
    return s;
}

double AppTheme::calcSettingsContentMaxWidth(double width)
{
    if (width < 1100)
        return 720;
    return 720 + std::clamp((width - 1100) * 0.18, 0.0, 160.0);
}

double AppTheme::calcSettingsSidebarWidth(double width)
{
    if (width < 1100)
        return std::clamp(width * 0.285, 240.0, 296.0);
    return std::clamp(width * 0.135 + 135, 284.0, 380.0);
}

const QStringList &AppTheme::fallbackFamilies()
{
    static const QStringList chain = {
        QStringLiteral("Inter"), QStringLiteral("Twemoji"), QStringLiteral("Apple Color Emoji"),
        QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI"),
        QStringLiteral("-apple-system"), QStringLiteral("BlinkMacSystemFont"), QStringLiteral("SF Pro Display"),
        QStringLiteral("SF Pro Text"), QStringLiteral("Roboto"), QStringLiteral("Noto Sans"),
        QStringLiteral("Arial"), QStringLiteral("sans-serif"),
    };
    return chain;
}

const QStringList &AppTheme::fontFamilies()
{
    return fallbackFamilies();
}
