#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <optional>

// Where a popup menu is anchored, as distances from the overlay's left, top, right and bottom
// edges.
struct MenuPosition {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const MenuPosition &) const = default;

    // The rectangle inside an overlay of the given size.
    static MenuPosition fromRect(const QRectF &rect, const QSizeF &overlay);
    QRectF toRect(const QSizeF &overlay) const;
    // {left, top, right, bottom}, the form QML reads; a missing member reads as 0.
    QVariantMap toVariant() const;
    static MenuPosition fromVariant(const QVariant &value);
};

// A popup menu stays this far from every edge of the overlay.
inline constexpr double kPopupMenuEdgePadding = 8;

// The position of a menu opened at a point: the 1 x 1 square at the point inside the overlay
// when the overlay has been laid out, else the point measured against the window size.
MenuPosition menuPositionFromOffset(const QPointF &offset, std::optional<QSizeF> overlaySize,
                                    const QSizeF &windowSize);

// The largest menu that fits inside the overlay's edge padding.
QSizeF popupMenuMaxSize(const QSizeF &overlay);

// The top-left corner of a popup menu of size `menu` anchored at `position`: its top at the
// anchor's top (or, with `selectedItemCentre`, that entry's centre on the anchor's middle), its
// left edge at the anchor's left when the anchor is nearer the left edge of the overlay, its right
// edge at the anchor's right when nearer the right edge; then moved to stay inside the padding.
QPointF placePopupMenu(const MenuPosition &position, const QSizeF &overlay, const QSizeF &menu,
                       std::optional<double> selectedItemCentre = std::nullopt,
                       Qt::LayoutDirection direction = Qt::LeftToRight);
