#include "views/common/shimmer_math.h"

#include "config/color_math.h"
#include "views/common/card_colors.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

double ShimmerMath::pulse(double phase)
{
    return 0.5 - 0.5 * std::cos(2 * M_PI * phase);
}

QColor ShimmerMath::currentColor(const QColor &base, const QColor &highlight, double pulse)
{
    return ColorMath::mix(base, highlight, pulse);
}

QColor ShimmerMath::placeholderColor(Scope scope, const std::optional<QColor> &own, const QColor &base,
                                     const QColor &highlight, double pulse, bool light)
{
    if (scope != AnimatingScope)
        return own.value_or(base);
    if (!own)
        return currentColor(base, highlight, pulse);
    // An own colour pulses only part of the way toward the highlight.
    const QColor target = ColorMath::mix(*own, highlight, light ? 0.55 : 0.45);
    return ColorMath::mix(*own, target, pulse);
}

QColor ShimmerMath::placeholderColor(int scope, const QVariant &own, const QColor &base, const QColor &highlight,
                                     double pulse, bool light) const
{
    const Scope s = scope == StillScope ? StillScope : scope == AnimatingScope ? AnimatingScope : NoScope;
    return placeholderColor(s, CardColors::colorFrom(own), base, highlight, pulse, light);
}

double ShimmerMath::textBarWidth(int index, int count, double width, double lastFraction)
{
    return index == count - 1 ? width * lastFraction : width;
}

double ShimmerMath::textHeight(int lines, double lineHeight)
{
    const int n = textBarCount(lines);
    return n * lineHeight + (n - 1) * kTextBarGap;
}

int ShimmerMath::friendsRowCount(double availableHeight, double screenHeight)
{
    double h = availableHeight;
    if (!std::isfinite(h) || h <= 0)
        h = screenHeight;
    if (!std::isfinite(h) || h <= 0)
        h = 0;
    const double rows = std::ceil(h / kFriendsRowStride) + 2;
    return int(std::clamp(rows, 10.0, 30.0));
}

double ShimmerMath::friendsNameWidth(int row)
{
    static constexpr double widths[] = {120, 95, 140, 110, 85, 130};
    return widths[((row % 6) + 6) % 6];
}

double ShimmerMath::friendsSubtitleWidth(int row)
{
    static constexpr double widths[] = {70, 55, 80, 65, 50, 75};
    return widths[((row % 6) + 6) % 6];
}
