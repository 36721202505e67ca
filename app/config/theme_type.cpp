#include "config/theme_type.h"

namespace {
constexpr std::array<const char *, kThemeTypeCount> kNames = {
    "midnightDark", "obsidianDark", "nordDark", "draculaDark", "oceanDark", "emeraldDark",
    "amethystDark", "crimsonDark", "mochaDark", "classicLight", "frostLight", "sepiaLight",
    "solarLight", "roseLight", "sageLight", "lavenderLight", "latteLight", "carbonLight",
};
} // namespace

QString themeTypeName(ThemeType type)
{
    return QString::fromLatin1(kNames[static_cast<size_t>(type)]);
}

std::optional<ThemeType> themeTypeFromName(const QString &name)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return static_cast<ThemeType>(i);
    }
    return std::nullopt;
}

const std::array<ThemeType, kThemeTypeCount> &allThemeTypes()
{
    static const auto all = [] {
        std::array<ThemeType, kThemeTypeCount> a{};
        for (int i = 0; i < kThemeTypeCount; ++i)
            a[static_cast<size_t>(i)] = static_cast<ThemeType>(i);
        return a;
    }();
    return all;
}
