#pragma once

#include "config/app_color_fields.h"

#include <QRgb>

// The given colours of one palette as ARGB constants. An optional colour left at 0 (fully
// transparent black, which no palette uses for them) is computed by the palette.
struct AppColorsSpec {
#define KORVEL_SPEC_FIELD(name) QRgb name = 0;
    KORVEL_APP_COLOR_FIELDS(KORVEL_SPEC_FIELD, KORVEL_SPEC_FIELD)
#undef KORVEL_SPEC_FIELD
};
