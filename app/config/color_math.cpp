#include "config/color_math.h"

#include <algorithm>
#include <cmath>

namespace {
double linear(double c)
{
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double apcaY(const QColor &c)
{
    double y = 0.2126729 * std::pow(c.redF(), 2.4) + 0.7151522 * std::pow(c.greenF(), 2.4)
        + 0.0721750 * std::pow(c.blueF(), 2.4);
    if (y < 0.022)
        y += std::pow(0.022 - y, 1.414);
    return y;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// HSL kept in doubles: QColor's HSL goes through 16-bit integers and drifts.
struct Hsl {
    double h, s, l, a;
};

Hsl toHsl(const QColor &c)
{
    const double r = c.redF(), g = c.greenF(), b = c.blueF();
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    const double d = mx - mn;
    if (d > 0) {
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        if (mx == r)
            h = std::fmod((g - b) / d + 6, 6);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h *= 60;
    }
    return {h, s, l, c.alphaF()};
}

QColor fromHsl(const Hsl &v)
{
    const double c = (1 - std::abs(2 * v.l - 1)) * v.s;
    const double hp = v.h / 60;
    const double x = c * (1 - std::abs(std::fmod(hp, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    const double m = v.l - c / 2;
    return QColor::fromRgbF(float(clamp01(r + m)), float(clamp01(g + m)), float(clamp01(b + m)), float(v.a));
}
} // namespace

double ColorMath::luminance(const QColor &c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double ColorMath::contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ColorMath::mix(const QColor &a, const QColor &b, double t)
{
    auto lerp = [t](double x, double y) { return float(clamp01(x + (y - x) * t)); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()),
                            lerp(a.blueF(), b.blueF()), lerp(a.alphaF(), b.alphaF()));
}

QColor ColorMath::over(const QColor &top, const QColor &bottom)
{
    const double ta = top.alphaF(), ba = bottom.alphaF();
    const double a = ta + ba * (1 - ta);
    if (a <= 0)
        return QColor::fromRgbF(0, 0, 0, 0);
    auto ch = [&](double t, double b) { return float(clamp01((t * ta + b * ba * (1 - ta)) / a)); };
    return QColor::fromRgbF(ch(top.redF(), bottom.redF()), ch(top.greenF(), bottom.greenF()),
                            ch(top.blueF(), bottom.blueF()), float(a));
}

QColor ColorMath::withAlpha(const QColor &c, double alpha)
{
    QColor r = c;
    r.setAlphaF(float(clamp01(alpha)));
    return r;
}

double ColorMath::perceptualContrast(const QColor &text, const QColor &background)
{
    const double yt = apcaY(text), yb = apcaY(background);
    if (std::abs(yb - yt) < 0.0005)
        return 0;
    if (yt < yb) {
        const double s = (std::pow(yb, 0.56) - std::pow(yt, 0.57)) * 1.14;
        return s < 0.1 ? 0 : (s - 0.027) * 100;
    }
    const double s = (std::pow(yb, 0.65) - std::pow(yt, 0.62)) * 1.14;
    return s > -0.1 ? 0 : std::abs((s + 0.027) * 100);
}

QColor ColorMath::foregroundOn(const QColor &background)
{
    const QColor ink = mix(QColor(0x0B, 0x0F, 0x14), background, 0.06);
    const QColor white(Qt::white);
    return perceptualContrast(white, background) >= perceptualContrast(ink, background) ? white : ink;
}

QColor ColorMath::readableOn(const QColor &foreground, const QColor &background)
{
    if (contrastRatio(foreground, background) >= 4.5)
        return foreground;
    const QColor target = luminance(background) > 0.5 ? QColor(0x0A, 0x0D, 0x12) : QColor(Qt::white);
    double low = 0, high = 1;
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mix(foreground, target, middle), background) >= 4.5)
            high = middle;
        else
            low = middle;
    }
    return mix(foreground, target, high);
}

double ColorMath::hslSaturation(const QColor &c) { return toHsl(c).s; }
double ColorMath::hslLightness(const QColor &c) { return toHsl(c).l; }

QColor ColorMath::withHslSaturation(const QColor &c, double saturation)
{
    Hsl v = toHsl(c);
    v.s = clamp01(saturation);
    return fromHsl(v);
}

QColor ColorMath::withHslLightness(const QColor &c, double lightness)
{
    Hsl v = toHsl(c);
    v.l = clamp01(lightness);
    return fromHsl(v);
}

QString ColorMath::identityHex(const QColor &c)
{
    return QStringLiteral("#%1").arg(c.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).toLower();
}
