#include "views/common/switch_look.h"

#include "config/color_math.h"

#include <algorithm>

namespace SwitchLook {
Colors colors(const AppColors &palette, bool enabled, bool on, const std::optional<QColor> &activeColor,
              bool highlighted)
{
    if (!enabled)
        return {palette.surfaceDisabledBg(), palette.surfaceDisabledFg()};
    Colors c;
    if (on) {
        c.track = activeColor.value_or(palette.primary);
        c.thumb = AppColors::foregroundOn(c.track);
    } else if (palette.isLight()) {
        c.track = ColorMath::mix(palette.neutralFill, palette.textMuted, 0.24);
        c.thumb = palette.card;
    } else {
        c.track = palette.backgroundFloating;
        c.thumb = palette.textPrimary;
    }
    if (highlighted)
        c.track = palette.hoverOn(c.track);
    return c;
}

QColor shadow(const AppColors &palette)
{
    return ColorMath::withAlpha(palette.shadowTint(), palette.isLight() ? 0.16 : 0.28);
}

Thumb thumb(double w, double h, double toggle, double stretch)
{
    Thumb t;
    t.height = std::max(h - 4, 2.0);
    t.width = std::clamp(t.height + stretch, t.height, std::max(t.height, w - 4));
    const double travel = std::max(w - 4 - t.width, 0.0);
    t.left = std::clamp(travel * toggle + 2, 1.0, std::max(w - 1 - t.width, 1.0));
    return t;
}
} // namespace SwitchLook
