#include "views/common/menu_item_style.h"

#include "config/app_colors.h"
#include "config/color_math.h"

MenuItemColors menuItemColors(const AppColors &p, const MenuItemState &s)
{
    const bool highlighted = s.enabled && s.highlighted;
    const QColor surface = p.surface;
    const QColor none = Qt::transparent;
    MenuItemColors c;

    if (!s.enabled)
        c.fill = none;
    else if (s.destructive)
        c.fill = highlighted ? p.tintedSurface(p.error, surface) : none;
    else if (s.selected)
        c.fill = highlighted ? p.activeRowBg : p.activeBg;
    else
        c.fill = highlighted ? p.hoverOverlay : none;
    c.background = ColorMath::over(c.fill, surface);

    if (s.destructive) {
        c.tile = highlighted ? p.tintedHoverSurface(p.error, c.background) : p.tintedSurface(p.error, surface);
        c.icon = s.iconColor ? *s.iconColor : p.onTintedSurface(p.error, c.background);
    } else if (s.iconColor) {
        c.tile = highlighted ? p.tintedHoverSurface(*s.iconColor, c.background)
                             : p.tintedSurface(*s.iconColor, c.background);
        c.icon = p.onTintedSurface(*s.iconColor, c.background);
    } else {
        c.tile = highlighted ? p.contextualNeutralHoverBg(c.background) : p.contextualNeutralBg(c.background);
        c.icon = s.selected ? p.activeText : highlighted ? p.textPrimary : p.textSecondary;
    }

    if (s.labelColor)
        c.label = *s.labelColor;
    else
        c.label = s.destructive ? p.errorText() : s.selected ? p.activeText : p.textPrimary;
    c.labelWeight = (s.selected || s.destructive || s.labelColor) ? 600 : 500;
    c.subtitle = highlighted ? p.textSecondary : p.textMuted;
    c.check = p.activeText;
    c.pressAccent = s.destructive ? p.error : p.tonalPrimarySeed();
    return c;
}
