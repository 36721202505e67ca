#include "views/common/spatial_transition_math.h"

#include "config/spatial_page_transition.h"

#include <algorithm>
#include <cmath>

namespace SpatialTransitionMath {
namespace {
double unitClamp(double t) { return std::clamp(t, 0.0, 1.0); }
QPointF lerp(QPointF a, QPointF b, double f) { return a + (b - a) * f; }
} // namespace

double entering(double t) { return SpatialPageTransition::cubicBezier(0.22, 1.0, 0.36, 1.0, unitClamp(t)); }

double leaving(double t) { return SpatialPageTransition::cubicBezier(0.215, 0.61, 0.355, 1.0, unitClamp(t)); }

double easeOutCubic(double t)
{
    const double u = 1 - unitClamp(t);
    return 1 - u * u * u;
}

double snapOpacity(double value)
{
    if (value <= 0.001)
        return 0;
    if (value >= 0.999)
        return 1;
    return value;
}

double stagedOpacity(double t, bool forward, double exitThreshold, double enterEnd)
{
    constexpr double enterStart = 0.14;
    t = unitClamp(t);
    double value;
    if (forward)
        value = t <= enterStart ? 0 : t >= enterEnd ? 1 : easeOutCubic((t - enterStart) / (enterEnd - enterStart));
    else
        value = t <= exitThreshold ? 0 : t >= 1 ? 1 : easeOutCubic((t - exitThreshold) / (1 - exitThreshold));
    return snapOpacity(value);
}

double fadeThroughScale(double t, bool forward)
{
    return forward ? 0.988 + 0.012 * entering(t) : 0.992 + 0.008 * entering(t);
}

QPointF stagedSlide(double t, bool forward, QPointF enterOffset, QPointF exitOffset)
{
    t = unitClamp(t);
    return forward ? lerp(enterOffset, QPointF(), entering(t)) : lerp(QPointF(), exitOffset, leaving(1 - t));
}

double stagedScale(double t, bool forward, double beginScale)
{
    return beginScale + (1 - beginScale) * (forward ? entering(t) : leaving(t));
}

QPointF directionOffset(Direction direction, double d)
{
    switch (direction) {
    case Direction::Up:
        return {0, d};
    case Direction::Right:
        return {-d, 0};
    case Direction::Down:
        return {0, -d};
    case Direction::Left:
        return {d, 0};
    }
    return {};
}

QPointF sharedAxisOffset(double t, bool forward, bool moveForward, bool vertical, double d)
{
    t = unitClamp(t);
    const double s = moveForward ? 1 : -1;
    const double along = forward ? s * d * (1 - entering(t)) : -s * d * 0.72 * leaving(1 - t);
    return vertical ? QPointF(0, along) : QPointF(along, 0);
}

RouteFrame pageRouteFrame(double t, bool forward)
{
    t = unitClamp(t);
    const double curve = forward ? entering(t) : leaving(t);
    return {easeOutCubic(std::min(t / 0.8, 1.0)), 0.02 * (1 - curve)};
}

double lightboxOpacity(double t, bool forward) { return forward ? entering(t) : leaving(t); }

int leavingDurationMs(int durationMs)
{
    // In hundredths first: 0.85 * 250 in binary floating point falls just below 212.5.
    return int(std::round(durationMs * 85.0 / 100.0));
}

int remainingMs(int fullMs, double fraction) { return int(std::round(fullMs * unitClamp(fraction))); }

bool sharedAxisForward(int oldIndex, int newIndex, bool lastForward)
{
    if (newIndex == oldIndex)
        return lastForward;
    return newIndex > oldIndex;
}

} // namespace SpatialTransitionMath
