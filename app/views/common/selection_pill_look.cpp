#include "views/common/selection_pill_look.h"

#include "config/color_math.h"

#include <algorithm>

namespace SelectionPillLook {
namespace {
// A mode's heights: selected (by default), the least box, hovered and unread.
struct ModeHeights {
    double selected;
    double minimumBox;
    double hovered;
    double unread;
};

ModeHeights heightsOf(Mode mode)
{
    switch (mode) {
    case AppSelectionPillMode::Tall:
        return {24, 24, 14, 7};
    case AppSelectionPillMode::Rail:
        return {40, 40, 20, 8};
    default:
        return {18, 20, 11, 6};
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
    return std::max(selectedHeight(mode, selected), heightsOf(mode).minimumBox);
}

double selectedHeight(Mode mode, std::optional<double> selected)
{
    return selected.value_or(heightsOf(mode).selected);
}

double hoveredHeight(Mode mode)
{
    return heightsOf(mode).hovered;
}

double unreadHeight(Mode mode)
{
    return heightsOf(mode).unread;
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
