#pragma once

#include "korvel_app_export.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a picker opens: an anchored card on wide windows, a bottom sheet on phones.
struct KORVEL_APP_EXPORT MediaPickerCardPlacement {
    QRectF card;
    // Origin of the opening scale, in the card's own coordinates.
    QPointF growthOrigin;
};

namespace MediaPickerPlacement {
constexpr double defaultWidth = 440;
constexpr double defaultHeight = 520;
constexpr double reactionWidth = 352;
constexpr double reactionHeight = 400;

// The card next to `anchor` (in the overlay's coordinates) in a space of `screen` with
// `bottomInset` covered: right edges aligned, above the anchor when it fits, 8 from the edges.
KORVEL_APP_EXPORT MediaPickerCardPlacement anchoredCard(QSizeF screen, double bottomInset, QRectF anchor,
                                                        QSizeF requested);
// The bottom sheet's height for a requested card height.
KORVEL_APP_EXPORT double sheetHeight(double screenHeight, double bottomInset, double requestedHeight);
} // namespace MediaPickerPlacement
