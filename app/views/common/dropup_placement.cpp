#include "views/common/dropup_placement.h"

#include <algorithm>

namespace {
constexpr double kAnchorGap = 8;
constexpr double kEdge = 12;
constexpr double kRoomMargin = 16;
constexpr double kDefaultAnchorLift = 80;
// Below this much room above, a menu that has more room below grows downward from its top.
constexpr double kGrowDownBelow = 140;
} // namespace

QRectF dropupAnchorRect(const QSizeF &overlay, std::optional<QRectF> anchorRect,
                        std::optional<QRectF> anchorViewRect)
{
    if (anchorRect)
        return *anchorRect;
    if (anchorViewRect)
        return *anchorViewRect;
    return QRectF(overlay.width() / 2, overlay.height() - kDefaultAnchorLift, 1, 1);
}

DropupLimits dropupLimits(const QSizeF &overlay, const QRectF &anchor, double minWidth, double maxWidth)
{
    const double w = overlay.width();
    const double h = overlay.height();
    DropupLimits limits;
    const double usableWidth = std::max(0.0, w - 2 * kEdge);
    limits.minWidth = std::clamp(minWidth, 0.0, usableWidth);
    limits.maxWidth = std::clamp(maxWidth, limits.minWidth, usableWidth);
    limits.roomAbove = anchor.top() - kAnchorGap - kRoomMargin;
    limits.roomBelow = h - (anchor.bottom() + kAnchorGap) - kRoomMargin;
    const double usableHeight = std::clamp(h - 2 * kRoomMargin, 0.0, std::max(0.0, h));
    limits.maxHeight = std::clamp(std::max(limits.roomAbove, limits.roomBelow), std::min(60.0, usableHeight),
                                  usableHeight);
    return limits;
}

DropupPlacement placeDropup(const QSizeF &overlay, const QRectF &anchor, const QSizeF &menu)
{
    const double w = overlay.width();
    const double h = overlay.height();
    const double mw = menu.width();
    const double mh = menu.height();

    double x;
    if (w - mw > 2 * kEdge)
        x = std::clamp(anchor.center().x() - mw / 2, kEdge, w - mw - kEdge);
    else
        x = (w - mw) / 2;

    const bool fillsHeight = mh >= h - 2 * kEdge;
    const double aboveTop = anchor.top() - kAnchorGap - mh;
    double y;
    if (aboveTop >= kEdge)
        y = aboveTop;
    else if (anchor.top() - kAnchorGap >= h - anchor.bottom() - kAnchorGap)
        y = fillsHeight ? std::max(0.0, h - mh) : kEdge;
    else
        y = fillsHeight ? std::max(0.0, h - mh) : std::clamp(anchor.bottom() + kAnchorGap, kEdge, h - mh - kEdge);

    const double roomAbove = anchor.top() - kAnchorGap - kRoomMargin;
    const double roomBelow = h - (anchor.bottom() + kAnchorGap) - kRoomMargin;
    return {QPointF(x, y), roomAbove < kGrowDownBelow && roomBelow > roomAbove};
}
