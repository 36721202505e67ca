#include "views/common/swap_transition.h"

#include "views/common/spatial_transition_math.h"

namespace M = SpatialTransitionMath;

double alignmentFraction(int alignment, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal) {
        if (alignment & (Qt::AlignLeft | Qt::AlignJustify))
            return 0;
        if (alignment & Qt::AlignRight)
            return 1;
        return 0.5;
    }
    if (alignment & Qt::AlignTop)
        return 0;
    if (alignment & Qt::AlignBottom)
        return 1;
    return 0.5;
}

SwapFrame SwapTransition::frameAt(double t, bool forward, bool moveForward) const
{
    SwapFrame f;
    const bool axisMove = kind == SharedAxis;
    f.opacity = M::stagedOpacity(t, forward, axisMove ? M::kAxisExit : M::kSwapExit,
                                 axisMove ? M::kAxisEnterEnd : M::kSwapEnterEnd);
    switch (kind) {
    case FadeThrough:
        f.scale = M::fadeThroughScale(t, forward);
        break;
    case SlideFade: {
        const auto dir = M::Direction(direction);
        const QPointF offset = M::stagedSlide(t, forward, M::directionOffset(dir, distance),
                                              M::directionOffset(dir, -0.45 * distance));
        f.dx = offset.x();
        f.dy = offset.y();
        break;
    }
    case ScaleFade:
        f.scale = M::stagedScale(t, forward, beginScale);
        f.originX = alignmentFraction(alignment, Qt::Horizontal);
        f.originY = alignmentFraction(alignment, Qt::Vertical);
        break;
    case SharedAxis: {
        const QPointF offset = M::sharedAxisOffset(t, forward, moveForward, axis == Qt::Vertical, distance);
        f.dx = offset.x();
        f.dy = offset.y();
        break;
    }
    }
    return f;
}
