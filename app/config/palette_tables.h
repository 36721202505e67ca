#pragma once

#include "config/palette_values.h"
#include "config/theme_type.h"

#include <array>

const std::array<PaletteValues, 9> &darkPaletteTables();
const std::array<PaletteValues, 9> &lightPaletteTables();

// The constant colours of a theme's palette.
inline const PaletteValues &appPaletteValues(ThemeType type)
{
    const int i = static_cast<int>(type);
    return i < 9 ? darkPaletteTables()[size_t(i)] : lightPaletteTables()[size_t(i - 9)];
}
