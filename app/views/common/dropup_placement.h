#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// Size limits of a drop-up menu in an overlay, from its anchor and the caller's widths.
struct DropupLimits {
    double minWidth = 0;
    double maxWidth = 0;
    double maxHeight = 0;
    // Room above and below the anchor, each less its gap and edge margin.
    double roomAbove = 0;
    double roomBelow = 0;

    bool operator==(const DropupLimits &) const = default;
};

// Where a drop-up menu goes and the point it grows from (its top or bottom centre).
struct DropupPlacement {
    QPointF topLeft;
    bool growsFromTop = false;

    bool operator==(const DropupPlacement &) const = default;
};

// The anchor in overlay coordinates: the given rectangle, else the anchoring view's rectangle
// when it has been laid out, else a 1 x 1 square 80 above the bottom at the middle.
QRectF dropupAnchorRect(const QSizeF &overlay, std::optional<QRectF> anchorRect,
                        std::optional<QRectF> anchorViewRect);

DropupLimits dropupLimits(const QSizeF &overlay, const QRectF &anchor, double minWidth, double maxWidth);

// Above the anchor when it fits; else at the top or below the anchor, whichever side has more
// room; horizontally centred on the anchor and kept 12 from the edges.
DropupPlacement placeDropup(const QSizeF &overlay, const QRectF &anchor, const QSizeF &menu);
