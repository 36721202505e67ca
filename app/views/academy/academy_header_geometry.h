#pragma once

#include "korvel_app_export.h"

// The channel sidebar's pinned header: the title bar's height from the text scale, and for a
// scroll position the banner's place and stretch and the title bar's shadow.
namespace AcademyHeaderGeometry {

// `textScale` multiplies a font size (1 for the standard size).
KORVEL_APP_EXPORT double titleBarHeight(double textScale, bool isMobile);
KORVEL_APP_EXPORT double bannerHeight(bool isShortScreen);

struct Input {
    double shrinkOffset = 0; // how far the header has scrolled; negative while pulled down
    double bannerHeight = 135;
    double titleBarHeight = 0;
    bool hasBanner = false;
    bool overlapsContent = false;
    bool dark = false;
};

struct Output {
    double maxExtent = 0;
    double minExtent = 0;
    // The banner picture, relative to the header's top.
    double bannerTop = 0;
    double bannerPictureHeight = 0;
    bool bannerAnimates = false;
    // The title bar's shadow; strength 0 casts none.
    double shadowStrength = 0;
    double shadowAlpha = 0;
    double shadowBlur = 0;
    double shadowOffset = 0;
};

KORVEL_APP_EXPORT Output compute(const Input &input);

} // namespace AcademyHeaderGeometry
