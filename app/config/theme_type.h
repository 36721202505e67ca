#pragma once

#include <QString>
#include <array>
#include <optional>

class AppLocalizations;

// The 18 themes in their fixed order (the index of every per-theme table); the first nine are dark.
enum class ThemeType {
    midnightDark, obsidianDark, nordDark, draculaDark, oceanDark, emeraldDark, amethystDark,
    crimsonDark, mochaDark, classicLight, frostLight, sepiaLight, solarLight, roseLight,
    sageLight, lavenderLight, latteLight, carbonLight,
};

inline constexpr int kThemeTypeCount = 18;
inline constexpr ThemeType kDefaultThemeType = ThemeType::emeraldDark;

// The stored name ("emeraldDark"), case-sensitive.
QString themeTypeName(ThemeType type);
// The theme of an exact stored name; none for anything else.
std::optional<ThemeType> themeTypeFromName(const QString &name);
// A stored theme as the theme store reads it: the bare name or "ThemeType." + name; anything
// else, or none, is the default theme.
ThemeType themeTypeFromStoredName(const QString &name);
inline bool themeTypeIsDark(ThemeType type) { return static_cast<int>(type) < 9; }
inline bool themeTypeIsLight(ThemeType type) { return !themeTypeIsDark(type); }
const std::array<ThemeType, kThemeTypeCount> &allThemeTypes();

// The theme picker's one-line description and tag, in the table's language.
QString themeTypeLocalizedSubtitle(ThemeType type, const AppLocalizations &l10n);
QString themeTypeLocalizedTag(ThemeType type, const AppLocalizations &l10n);

// The theme whose identity colour ("#" and six hex digits, any letter case) the text names;
// the default theme for an empty or unknown text. Builds all palettes on its first use.
ThemeType themeTypeFromIdentityColor(const QString &text);
// The identity colour of a theme: its primary colour as "#rrggbb".
QString themeTypeIdentityColor(ThemeType type);
