#pragma once

#include "config/app_color_fields.h"

#include <QRgb>

// The given colours of one palette as ARGB constants. An optional colour left at 0 (fully
// transparent black, which no palette uses for them) is computed by the palette.
struct PaletteValues {
#define KORVEL_VALUE_FIELD(name) QRgb name = 0;
    KORVEL_APP_COLOR_FIELDS(KORVEL_VALUE_FIELD, KORVEL_VALUE_FIELD)
#undef KORVEL_VALUE_FIELD
};
