#pragma once

#include <QColor>

// Colour arithmetic on sRGB colours with channels in 0..1. Pure functions, no state.
class ColorMath {
public:
    // WCAG 2 relative luminance (alpha ignored).
    static double luminance(const QColor &c);
    // WCAG 2 contrast ratio, 1..21.
    static double contrastRatio(const QColor &a, const QColor &b);
    // Every channel, alpha included, from a (t = 0) to b (t = 1).
    static QColor mix(const QColor &a, const QColor &b, double t);
    // Source-over compositing of top onto bottom.
    static QColor over(const QColor &top, const QColor &bottom);
    static QColor withAlpha(const QColor &c, double alpha);
    // APCA lightness contrast of text on background, as a magnitude (>= 0).
    static double perceptualContrast(const QColor &text, const QColor &background);
    // White, or a near-black ink lifted 6 % toward the background, whichever reads better.
    static QColor foregroundOn(const QColor &background);
    // The foreground, or its smallest blend toward black or white that reaches 4.5:1.
    static QColor readableOn(const QColor &foreground, const QColor &background);
    // HSL saturation in 0..1 and the colour with another saturation (hue, lightness, alpha kept).
    static double hslSaturation(const QColor &c);
    static double hslLightness(const QColor &c);
    static QColor withHslSaturation(const QColor &c, double saturation);
    static QColor withHslLightness(const QColor &c, double lightness);
    // "#rrggbb" in lower case, alpha dropped.
    static QString identityHex(const QColor &c);
    static bool sameRgba(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
};
