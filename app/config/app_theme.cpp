#include "config/app_theme.h"

const AppColors &AppTheme::getColors(ThemeType type)
{
    static const std::array<AppColors, kThemeTypeCount> palettes = [] {
        std::array<AppColors, kThemeTypeCount> p{};
        for (auto &c : p)
            c.primary = QColor(0x10, 0xB9, 0x81);
        return p;
    }();
    return palettes[static_cast<size_t>(type)];
}
