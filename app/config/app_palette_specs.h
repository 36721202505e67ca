#pragma once

#include "config/app_colors_spec.h"
#include "config/theme_type.h"

#include <array>

const std::array<AppColorsSpec, 9> &darkPaletteSpecs();
const std::array<AppColorsSpec, 9> &lightPaletteSpecs();

// The constant colours of a theme's palette.
inline const AppColorsSpec &appPaletteSpec(ThemeType type)
{
    const int i = static_cast<int>(type);
    return i < 9 ? darkPaletteSpecs()[size_t(i)] : lightPaletteSpecs()[size_t(i - 9)];
}
