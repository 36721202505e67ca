#include "views/academy/academy_header_geometry.h"

#include <algorithm>
#include <cmath>

namespace AcademyHeaderGeometry {
namespace {
// Line boxes of 1.38 em, rounded up; a hair below a whole number stays that number.
double lineBox(double fontSize, double textScale)
{
    return std::ceil(1.38 * fontSize * textScale - 1e-9);
}

double easeOutCubic(double x)
{
    const double inverse = 1 - x;
    return 1 - inverse * inverse * inverse;
}
} // namespace

double titleBarHeight(double textScale, bool isMobile)
{
    const double nameBlock = std::max(isMobile ? 42.0 : 38.0, lineBox(15, textScale) + 2 + lineBox(11, textScale) + 6);
    return nameBlock + 12 + 10 + (isMobile ? 36 : 32) + 1 + 4;
}

double bannerHeight(bool isShortScreen)
{
    return isShortScreen ? 88 : 135;
}

Output compute(const Input &in)
{
    Output out;
    out.minExtent = in.titleBarHeight;
    if (!in.hasBanner) {
        out.maxExtent = in.titleBarHeight;
        const bool shadow = in.overlapsContent || in.shrinkOffset > 0.5;
        out.shadowStrength = shadow ? 1 : 0;
        out.shadowAlpha = shadow ? (in.dark ? 0.26 : 0.07) : 0;
        out.shadowBlur = shadow ? 10 : 0;
        out.shadowOffset = shadow ? 3 : 0;
        return out;
    }
    out.maxExtent = in.bannerHeight + in.titleBarHeight;
    const double b = std::max(1.0, in.bannerHeight);
    const double progress = std::clamp(in.shrinkOffset / b, 0.0, 1.0);
    const double t = in.overlapsContent ? 1.0 : easeOutCubic(std::clamp(progress / 0.35, 0.0, 1.0));
    out.bannerTop = in.shrinkOffset >= 0 ? -0.7 * std::clamp(in.shrinkOffset, 0.0, in.bannerHeight) : 0;
    out.bannerPictureHeight = in.bannerHeight + (in.shrinkOffset < 0 ? -in.shrinkOffset : 0);
    out.bannerAnimates = in.shrinkOffset < in.bannerHeight - 4;
    if (t > 0.005) {
        out.shadowStrength = t;
        out.shadowAlpha = t * (in.dark ? 0.26 : 0.07);
        out.shadowBlur = 2 + (10 - 2) * t;
        out.shadowOffset = 0.5 + (3 - 0.5) * t;
    }
    return out;
}

} // namespace AcademyHeaderGeometry
