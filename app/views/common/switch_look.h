#pragma once

#include "config/app_colors.h"

#include <QColor>
#include <optional>

// What the switch shows for a state: its colours and where its thumb sits. Pure functions.
namespace SwitchLook {
constexpr double kWidth = 44;
constexpr double kHeight = 26;
// The extra thumb width while pressed.
constexpr double kPressStretch = 4;
constexpr int kToggleMs = 150;
constexpr int kPressMs = 80;

struct Colors {
    QColor track;
    QColor thumb;
};

// `highlighted`: enabled and hovered or keyboard-focused. The thumb's colour on an "on" track is
// read from the track before the hover highlight.
Colors colors(const AppColors &palette, bool enabled, bool on, const std::optional<QColor> &activeColor,
              bool highlighted);
QColor shadow(const AppColors &palette);

struct Thumb {
    double left = 0;
    double width = 0;
    double height = 0;
};

// The thumb in a track of w by h at toggle position t (0 off, 1 on, beyond 1 while it
// overshoots) with `stretch` extra width.
Thumb thumb(double w, double h, double toggle, double stretch);
} // namespace SwitchLook
