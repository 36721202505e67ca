#pragma once

#include <QString>
#include <array>
#include <optional>

// The 18 themes in their fixed order; the first nine are dark.
enum class ThemeType {
    midnightDark, obsidianDark, nordDark, draculaDark, oceanDark, emeraldDark, amethystDark,
    crimsonDark, mochaDark, classicLight, frostLight, sepiaLight, solarLight, roseLight,
    sageLight, lavenderLight, latteLight, carbonLight,
};

inline constexpr int kThemeTypeCount = 18;

QString themeTypeName(ThemeType type);
std::optional<ThemeType> themeTypeFromName(const QString &name);
inline bool themeTypeIsDark(ThemeType type) { return static_cast<int>(type) < 9; }
const std::array<ThemeType, kThemeTypeCount> &allThemeTypes();
