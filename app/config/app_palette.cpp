#include "config/app_palette.h"

#include "config/color_math.h"

namespace {
TintAlphas alphas(double alpha, double lightAlpha, double darkAlpha)
{
    TintAlphas a;
    if (alpha >= 0)
        a.alpha = alpha;
    if (lightAlpha >= 0)
        a.lightAlpha = lightAlpha;
    if (darkAlpha >= 0)
        a.darkAlpha = darkAlpha;
    return a;
}

QVariantList toVariants(const QList<AppShadow> &shadows)
{
    QVariantList l;
    for (const AppShadow &s : shadows)
        l << QVariant::fromValue(s);
    return l;
}
} // namespace

QColor AppPalette::tintedSurface(const QColor &accent, const QColor &background, double alpha, double lightAlpha,
                                 double darkAlpha) const
{
    return m_colors->tintedSurface(accent, background, alphas(alpha, lightAlpha, darkAlpha));
}

QColor AppPalette::onTintedSurface(const QColor &accent, const QColor &background, double alpha, double lightAlpha,
                                   double darkAlpha) const
{
    return m_colors->onTintedSurface(accent, background, alphas(alpha, lightAlpha, darkAlpha));
}

QColor AppPalette::tintedHoverSurface(const QColor &accent, const QColor &background, double alpha,
                                      double lightAlpha, double darkAlpha) const
{
    return m_colors->tintedHoverSurface(accent, background, alphas(alpha, lightAlpha, darkAlpha));
}

QColor AppPalette::readableOn(const QColor &foreground, const QColor &background) const
{
    return ColorMath::readableOn(foreground, background);
}

QColor AppPalette::foregroundOn(const QColor &background) const { return ColorMath::foregroundOn(background); }

QColor AppPalette::withAlpha(const QColor &color, double alpha) const { return ColorMath::withAlpha(color, alpha); }

QColor AppPalette::mix(const QColor &a, const QColor &b, double t) const { return ColorMath::mix(a, b, t); }

QVariantList AppPalette::shadowLevel(int level) const { return toVariants(m_colors->shadowLevel(level)); }

QVariantList AppPalette::segmentedShadow() const { return toVariants(m_colors->segmentedShadow()); }
