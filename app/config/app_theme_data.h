#pragma once

#include "config/app_colors.h"
#include "config/app_text_style.h"
#include "config/theme_type.h"

#include <QPalette>
#include <QVariantMap>
#include <array>

// The toolkit's colour roles of a theme.
struct AppColorScheme {
    bool dark = true;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, error, onError, surface, onSurface, onSurfaceVariant, surfaceTint;
    // Lowest to highest.
    std::array<QColor, 5> surfaceContainers;
};

// Style of the system status and navigation bars.
struct SystemUiOverlayStyle {
    QColor statusBarColor, navigationBarColor, navigationBarDividerColor;
    bool statusBarBrightnessDark = true; // "dark" status bar brightness
    bool lightIcons = true;
    bool enforceNavigationBarContrast = false;
};

enum class AppTextRole {
    displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge,
    labelMedium, labelSmall,
};
inline constexpr int kAppTextRoleCount = 15;

// The full visual theme of one theme type: its palette, colour roles, the fifteen text styles,
// the palette stock Qt Quick Controls draw from, and the settings of every component as data.
struct AppThemeData {
    ThemeType type = kDefaultThemeType;
    const AppColors *colors = nullptr;
    bool isLight = false;
    // The primary colour, or the accent when the primary is nearly black.
    QColor effectivePrimary;
    QStringList fontFamilies;
    QColor pageBackground, hoverColor, focusColor, splashColor, highlightColor;
    AppColorScheme scheme;
    std::array<AppTextStyle, kAppTextRoleCount> textStyles;
    QPalette controlsPalette;

    const AppTextStyle &textStyle(AppTextRole role) const { return textStyles[size_t(role)]; }
    // component name -> setting -> value (colours, numbers, nested maps), as the full theme's
    // component table gives them. Built at its first read: a start reads few of them.
    const QVariantMap &components() const;

    static AppThemeData build(ThemeType type, const AppColors &colors);

private:
    static QVariantMap buildComponents(const AppColors &c, bool light, const QColor &ep);
    mutable std::optional<QVariantMap> m_components;
};
