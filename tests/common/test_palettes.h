#pragma once

#include "config/app_theme.h"

// The dark and light palettes most colour tests compare against.
inline const AppColors &dark()
{
    return AppTheme::getColors(ThemeType::emeraldDark);
}

inline const AppColors &light()
{
    return AppTheme::getColors(ThemeType::classicLight);
}
