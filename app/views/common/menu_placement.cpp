#include "views/common/menu_placement.h"

#include <algorithm>

MenuPosition MenuPosition::fromRect(const QRectF &rect, const QSizeF &overlay)
{
    return {rect.left(), rect.top(), overlay.width() - rect.right(), overlay.height() - rect.bottom()};
}

QRectF MenuPosition::toRect(const QSizeF &overlay) const
{
    return QRectF(QPointF(left, top), QPointF(overlay.width() - right, overlay.height() - bottom));
}

QVariantMap MenuPosition::toVariant() const
{
    return {{QStringLiteral("left"), left},
            {QStringLiteral("top"), top},
            {QStringLiteral("right"), right},
            {QStringLiteral("bottom"), bottom}};
}

MenuPosition MenuPosition::fromVariant(const QVariant &value)
{
    const QVariantMap m = value.toMap();
    return {m.value(QStringLiteral("left")).toDouble(), m.value(QStringLiteral("top")).toDouble(),
            m.value(QStringLiteral("right")).toDouble(), m.value(QStringLiteral("bottom")).toDouble()};
}

MenuPosition menuPositionFromOffset(const QPointF &offset, std::optional<QSizeF> overlaySize,
                                    const QSizeF &windowSize)
{
    const double x = offset.x();
    const double y = offset.y();
    if (overlaySize)
        return {x, y, overlaySize->width() - x - 1, overlaySize->height() - y - 1};
    return {x, y, windowSize.width() - x, windowSize.height() - y};
}

QSizeF popupMenuMaxSize(const QSizeF &overlay)
{
    return {std::max(0.0, overlay.width() - 2 * kPopupMenuEdgePadding),
            std::max(0.0, overlay.height() - 2 * kPopupMenuEdgePadding)};
}

QPointF placePopupMenu(const MenuPosition &position, const QSizeF &overlay, const QSizeF &menu,
                       std::optional<double> selectedItemCentre, Qt::LayoutDirection direction)
{
    double y = position.top;
    if (selectedItemCentre) {
        const double anchorHeight = overlay.height() - position.top - position.bottom;
        y = position.top + anchorHeight / 2 - *selectedItemCentre;
    }

    const double alignRight = overlay.width() - position.right - menu.width();
    double x;
    if (position.left > position.right)
        x = alignRight;
    else if (position.left < position.right)
        x = position.left;
    else
        x = direction == Qt::RightToLeft ? alignRight : position.left;

    const double pad = kPopupMenuEdgePadding;
    if (x < pad)
        x = pad;
    else if (x + menu.width() > overlay.width() - pad)
        x = overlay.width() - pad - menu.width();
    if (y < pad)
        y = pad;
    else if (y + menu.height() > overlay.height() - pad)
        y = overlay.height() - pad - menu.height();
    return {x, y};
}
