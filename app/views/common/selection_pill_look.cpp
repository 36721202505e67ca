#include "views/common/selection_pill_look.h"

#include "config/color_math.h"

#include <algorithm>

namespace SelectionPillLook {
namespace {
double defaultSelected(Mode mode)
{
    switch (mode) {
    case AppSelectionPillMode::Tall:
        return 24;
    case AppSelectionPillMode::Rail:
        return 40;
    default:
        return 18;
    }
}

double minimumBox(Mode mode)
{
    switch (mode) {
    case AppSelectionPillMode::Tall:
        return 24;
    case AppSelectionPillMode::Rail:
        return 40;
    default:
        return 20;
    }
}
} // namespace

double boxWidth(Mode mode, double miniWidth)
{
    switch (mode) {
    case AppSelectionPillMode::Rail:
        return 4;
    case AppSelectionPillMode::Mini:
        return miniWidth;
    default:
        return 3;
    }
}

double boxHeight(Mode mode, std::optional<double> selected, double miniHeight)
{
    if (mode == AppSelectionPillMode::Mini)
        return miniHeight;
    return std::max(selectedHeight(mode, selected), minimumBox(mode));
}

double selectedHeight(Mode mode, std::optional<double> selected)
{
    return selected.value_or(defaultSelected(mode));
}

double hoveredHeight(Mode mode)
{
    switch (mode) {
    case AppSelectionPillMode::Tall:
        return 14;
    case AppSelectionPillMode::Rail:
        return 20;
    default:
        return 11;
    }
}

double unreadHeight(Mode mode)
{
    switch (mode) {
    case AppSelectionPillMode::Tall:
        return 7;
    case AppSelectionPillMode::Rail:
        return 8;
    default:
        return 6;
    }
}

Targets targets(const AppColors &palette, Mode mode, const Flags &flags, const std::optional<QColor> &color,
                std::optional<double> selected, bool reducedMotion)
{
    const bool rail = mode == AppSelectionPillMode::Rail;
    Targets t;
    t.visible = flags.selected || flags.hovered || flags.unread;
    if (flags.selected)
        t.color = color.value_or(rail ? palette.selectionPillRail : palette.selectionPill);
    else if (flags.unread)
        t.color = palette.selectionPillUnread; // never the caller's colour
    else if (color)
        t.color = ColorMath::withAlpha(*color, palette.isLight() ? 0.5 : 0.62);
    else
        t.color = rail ? palette.selectionPillRailHover : palette.selectionPillHover;

    if (flags.selected)
        t.height = selectedHeight(mode, selected);
    else if (flags.hovered)
        t.height = hoveredHeight(mode);
    else if (flags.unread)
        t.height = unreadHeight(mode);
    else
        t.height = 4;
    if (t.visible && flags.pressed)
        t.height = std::max(t.height * 0.84, 4.0);

    t.opacity = t.visible ? 1 : 0;
    t.offset = t.visible ? 0 : -1;
    t.pressCurve = flags.pressed;
    if (!reducedMotion)
        t.durationMs = flags.pressed ? 80 : flags.selected ? 250 : 150;
    return t;
}

QColor miniColor(const AppColors &palette, const std::optional<QColor> &color)
{
    return color.value_or(palette.selectionPill);
}
} // namespace SelectionPillLook
