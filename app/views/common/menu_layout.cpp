#include "views/common/menu_layout.h"

#include "config/app_palette.h"
#include "config/app_text_style.h"
#include "config/app_theme.h"
#include "views/common/dropup_placement.h"
#include "views/common/menu_navigation.h"
#include "views/common/menu_placement.h"

namespace {
std::optional<QColor> optionalColor(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QColor c = v.value<QColor>();
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

std::optional<QRectF> optionalRect(const QVariant &v)
{
    if (!v.isValid() || v.isNull() || !v.canConvert<QRectF>())
        return std::nullopt;
    return v.toRectF();
}
} // namespace

MenuItemColors AppMenuLayout::itemColors(AppPalette *palette, bool enabled, bool destructive, bool selected,
                                         bool highlighted, const QVariant &iconColor,
                                         const QVariant &labelColor) const
{
    if (!palette)
        return {};
    return menuItemColors(palette->colors(), {enabled, destructive, selected, highlighted, optionalColor(iconColor),
                                              optionalColor(labelColor)});
}

QSizeF AppMenuLayout::popupMenuMaxSize(const QSizeF &overlay) const { return ::popupMenuMaxSize(overlay); }

QPointF AppMenuLayout::placePopupMenu(const QVariant &position, const QSizeF &overlay, const QSizeF &menu,
                                      double selectedItemCentre, bool rightToLeft) const
{
    return ::placePopupMenu(MenuPosition::fromVariant(position), overlay, menu,
                            selectedItemCentre >= 0 ? std::optional<double>(selectedItemCentre) : std::nullopt,
                            rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

QRectF AppMenuLayout::dropupAnchor(const QSizeF &overlay, const QVariant &anchorRect,
                                   const QVariant &anchorViewRect) const
{
    return dropupAnchorRect(overlay, optionalRect(anchorRect), optionalRect(anchorViewRect));
}

QVariantMap AppMenuLayout::dropupLimits(const QSizeF &overlay, const QRectF &anchor, double minWidth,
                                        double maxWidth) const
{
    const DropupLimits l = ::dropupLimits(overlay, anchor, minWidth, maxWidth);
    return {{QStringLiteral("minWidth"), l.minWidth},
            {QStringLiteral("maxWidth"), l.maxWidth},
            {QStringLiteral("maxHeight"), l.maxHeight}};
}

QVariantMap AppMenuLayout::placeDropup(const QSizeF &overlay, const QRectF &anchor, const QSizeF &menu) const
{
    const DropupPlacement p = ::placeDropup(overlay, anchor, menu);
    return {{QStringLiteral("x"), p.topLeft.x()},
            {QStringLiteral("y"), p.topLeft.y()},
            {QStringLiteral("growsFromTop"), p.growsFromTop}};
}

int AppMenuLayout::nextFocusable(const QVariantList &focusable, int current, int step) const
{
    QList<bool> flags;
    flags.reserve(focusable.size());
    for (const QVariant &v : focusable)
        flags.append(v.toBool());
    return nextFocusableEntry(flags, current, step);
}

QFont AppMenuLayout::font(double pixelSize, int weight, double letterSpacing) const
{
    AppTextStyle style;
    style.families = AppTheme::fontFamilies();
    style.size = pixelSize;
    style.weight = weight;
    if (letterSpacing != 0)
        style.letterSpacing = letterSpacing;
    return style.toFont();
}
