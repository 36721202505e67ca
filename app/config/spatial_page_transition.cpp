#include "config/spatial_page_transition.h"

#include <algorithm>
#include <cmath>

double SpatialPageTransition::cubicBezier(double x1, double y1, double x2, double y2, double t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    auto at = [](double a, double b, double u) {
        const double v = 1 - u;
        return 3 * v * v * u * a + 3 * v * u * u * b + u * u * u;
    };
    double lo = 0, hi = 1, u = t;
    for (int i = 0; i < 40; ++i) { // bisection on x(u) = t; x is monotonic for x1, x2 in 0..1
        u = (lo + hi) / 2;
        if (at(x1, x2, u) < t)
            lo = u;
        else
            hi = u;
    }
    return at(y1, y2, (lo + hi) / 2);
}

double SpatialPageTransition::primaryCurve(double t, bool forward)
{
    auto c = [](double x) { return cubicBezier(0.22, 1.0, 0.36, 1.0, x); };
    return forward ? c(t) : 1 - c(1 - t);
}

double SpatialPageTransition::fadeCurve(double t, bool forward)
{
    const double x = std::clamp(t / 0.72, 0.0, 1.0);
    return forward ? 1 - std::pow(1 - x, 3) : x * x * x;
}

SpatialPageTransition::Frame SpatialPageTransition::wideFrame(double primary, bool primaryForward)
{
    return {fadeCurve(primary, primaryForward), 0.985 + 0.015 * primaryCurve(primary, primaryForward), 0};
}

SpatialPageTransition::Frame SpatialPageTransition::narrowFrame(double primary, bool primaryForward,
                                                                double secondary, bool secondaryForward)
{
    const double p = primaryCurve(primary, primaryForward);
    const double s = primaryCurve(secondary, secondaryForward);
    return {fadeCurve(primary, primaryForward), 1.0 - 0.03 * s, -0.08 * s + 0.16 * (1 - p)};
}
