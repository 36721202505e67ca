#include "config/app_colors.h"

#include "config/color_math.h"

#include <algorithm>

using CM = ColorMath;

namespace {
QColor fromRgb(QRgb v) { return QColor::fromRgba(v); }
QRgb toRgb(const QColor &c) { return c.rgba(); }
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);
} // namespace

AppColors::AppColors(const PaletteValues &values)
{
#define KORVEL_SET_FIELD(name) name = fromRgb(values.name);
    KORVEL_APP_COLOR_FIELDS(KORVEL_SET_FIELD, KORVEL_SET_FIELD)
#undef KORVEL_SET_FIELD
    m_isLight = CM::luminance(background) > 0.5;
    if (values.inputFocusBg == 0) {
        inputFocusBg = m_isLight ? CM::over(CM::withAlpha(textPrimary, 0.062), inputBg)
                                 : CM::mix(CM::mix(inputBg, backgroundTertiary, 0.65), kBlack, 0.25);
    }
    if (values.mentionBadgeText == 0)
        mentionBadgeText = CM::foregroundOn(mentionBadgeBg);
    if (values.voiceActiveText == 0)
        voiceActiveText = CM::readableOn(success, voiceActiveBg);
    if (values.accentBadgeText == 0)
        accentBadgeText = CM::readableOn(primary, accentBadgeBg);
}

PaletteValues AppColors::values() const
{
    PaletteValues s;
#define KORVEL_GET_FIELD(name) s.name = toRgb(name);
    KORVEL_APP_COLOR_FIELDS(KORVEL_GET_FIELD, KORVEL_GET_FIELD)
#undef KORVEL_GET_FIELD
    return s;
}

QList<QColor> AppColors::readableSurfaces() const
{
    return {backgroundTertiary, backgroundSecondary, background, backgroundRaised, backgroundFloating,
            inputBg, inputFocusBg, surface, surfaceSunken, railBg, railItemBg, sidebarBg, sidebarAltBg,
            headerBg, dockBg, dockSlotBg, card, cardNested, cardNestedHover, neutralFill, controlBg,
            controlHoverBg, iconButtonBg, infoChipBg, chipBg, codeBg, quoteBg, composerBg};
}

QColor AppColors::derived(Derived field) const
{
    const auto i = size_t(field);
    if (!m_have.test(i)) {
        m_derived[i] = compute(field);
        m_have.set(i);
    }
    return m_derived[i];
}

QColor AppColors::compute(Derived field) const
{
    const bool light = m_isLight;
    auto tinted = [&](const QColor &c, double lightAlpha, double darkAlpha) {
        return CM::over(CM::withAlpha(c, light ? lightAlpha : darkAlpha), background);
    };
    switch (field) {
    case Derived::contrastSurface: {
        const QList<QColor> surfaces = readableSurfaces();
        QColor running = surfaces.first();
        for (qsizetype i = 1; i < surfaces.size(); ++i) {
            const double lr = CM::luminance(running), ln = CM::luminance(surfaces[i]);
            if (light ? !(lr <= ln) : !(lr > ln))
                running = surfaces[i];
        }
        return running;
    }
    case Derived::primaryText: return CM::readableOn(primary, contrastSurface());
    case Derived::tonalPrimarySeed: return CM::luminance(primary) >= 0.02 ? primary : accent;
    case Derived::primarySurface: return tinted(tonalPrimarySeed(), 0.13, 0.16);
    case Derived::onPrimarySurface: return CM::readableOn(tonalPrimarySeed(), primarySurface());
    case Derived::accentText: return CM::readableOn(accent, contrastSurface());
    case Derived::accentSurface: return tinted(accent, 0.13, 0.16);
    case Derived::onAccentSurface: return CM::readableOn(accent, accentSurface());
    case Derived::warmText: return CM::readableOn(warm, contrastSurface());
    case Derived::warmSurface: return tinted(warm, 0.14, 0.16);
    case Derived::onWarmSurface: return CM::readableOn(warm, warmSurface());
    case Derived::pinkText: return CM::readableOn(pink, contrastSurface());
    case Derived::successText: return CM::readableOn(success, contrastSurface());
    case Derived::successSurface: return tinted(success, 0.13, 0.16);
    case Derived::onSuccessSurface: return CM::readableOn(success, successSurface());
    case Derived::warningText: return CM::readableOn(warning, contrastSurface());
    case Derived::warningSurface: return tinted(warning, 0.14, 0.16);
    case Derived::onWarningSurface: return CM::readableOn(warning, warningSurface());
    case Derived::errorText: return CM::readableOn(error, contrastSurface());
    case Derived::errorSurface: return tinted(error, 0.12, 0.16);
    case Derived::onErrorSurface: return CM::readableOn(error, errorSurface());
    case Derived::infoText: return CM::readableOn(info, contrastSurface());
    case Derived::infoSurface: return tinted(info, 0.12, 0.16);
    case Derived::onInfoSurface: return CM::readableOn(info, infoSurface());
    case Derived::onlineText: return CM::readableOn(online, contrastSurface());
    case Derived::idleText: return CM::readableOn(idle, contrastSurface());
    case Derived::onPrimary: return CM::foregroundOn(primary);
    case Derived::onSecondary: return CM::foregroundOn(accent);
    case Derived::onError: return CM::foregroundOn(error);
    case Derived::onSuccess: return CM::foregroundOn(success);
    case Derived::surfaceDisabledBg:
        return light ? CM::mix(neutralFill, backgroundTertiary, 0.35) : CM::mix(backgroundSecondary, backgroundRaised, 0.35);
    case Derived::surfaceDisabledFg: return CM::withAlpha(textMuted, light ? 0.72 : 0.62);
    case Derived::mediaOverlaySolid: return CM::mix(QColor(0x0B, 0x0E, 0x14), backgroundTertiary, light ? 0.06 : 0.24);
    case Derived::mediaOverlayBg: return CM::withAlpha(mediaOverlaySolid(), 0.72);
    case Derived::mediaOverlaySubtle: return CM::withAlpha(mediaOverlaySolid(), 0.54);
    case Derived::mediaOverlayContrastBg: return CM::over(mediaOverlayBg(), kWhite);
    case Derived::mediaOverlayFg: return QColor(0xF6, 0xF8, 0xFB);
    case Derived::mediaOverlayMuted: return QColor(0xD0, 0xD7, 0xE2);
    case Derived::callStageBg: return light ? background : backgroundTertiary;
    case Derived::dividerColor: return CM::withAlpha(border, light ? 0.72 : 0.55);
    case Derived::shadowTint: return light ? CM::mix(kBlack, textPrimary, 0.55) : kBlack;
    case Derived::modalBarrierColor: return CM::withAlpha(shadowTint(), light ? 0.3 : 0.56);
    case Derived::tooltipBg: return light ? CM::mix(textPrimary, backgroundTertiary, 0.06) : backgroundFloating;
    case Derived::tooltipText: return light ? CM::mix(card, background, 0.15) : textPrimary;
    case Derived::inputHoverBg:
        return light ? CM::over(CM::withAlpha(textPrimary, 0.028), inputBg) : CM::mix(inputBg, background, 0.3);
    case Derived::count: break;
    }
    return {};
}

double AppColors::perceptualContrast(const QColor &text, const QColor &background)
{
    return CM::perceptualContrast(text, background);
}

QColor AppColors::foregroundOn(const QColor &background) { return CM::foregroundOn(background); }

QColor AppColors::readableOn(const QColor &foreground, const QColor &background)
{
    return CM::readableOn(foreground, background);
}

QColor AppColors::harmonizeColor(const QColor &accentColor) const
{
    if (accentColor.alpha() == 0)
        return accentColor;
    const QColor anchor = CM::luminance(primary) < 0.02 ? accent : primary;
    const QColor blended = CM::mix(accentColor, anchor, m_isLight ? 0.055 : 0.065);
    double s = CM::hslSaturation(blended);
    if (s <= 0.08)
        return blended;
    const double cap = m_isLight ? 0.84 : 0.86;
    if (s > cap)
        s = std::clamp(cap + (s - cap) * 0.25, 0.0, 1.0);
    return CM::withHslSaturation(blended, s);
}

QColor AppColors::tintSource(const QColor &accentColor) const
{
    return accentColor.rgba() == primary.rgba() ? tonalPrimarySeed() : accentColor;
}

QColor AppColors::tintedSurface(const QColor &accentColor, const QColor &bg, const TintAlphas &alphas) const
{
    const QColor h = harmonizeColor(tintSource(accentColor));
    const double a = alphas.alpha ? *alphas.alpha
                                  : (m_isLight ? alphas.lightAlpha.value_or(0.12) : alphas.darkAlpha.value_or(0.17));
    return CM::over(CM::withAlpha(h, a), bg);
}

QColor AppColors::onTintedSurface(const QColor &accentColor, const QColor &bg, const TintAlphas &alphas) const
{
    const QColor source = tintSource(accentColor);
    return CM::readableOn(harmonizeColor(source), tintedSurface(source, bg, alphas));
}

QColor AppColors::tintedHoverSurface(const QColor &accentColor, const QColor &bg, const TintAlphas &alphas) const
{
    const QColor h = harmonizeColor(tintSource(accentColor));
    double a;
    if (alphas.alpha)
        a = std::clamp(*alphas.alpha + (m_isLight ? 0.06 : 0.07), 0.0, 1.0);
    else
        a = m_isLight ? alphas.lightAlpha.value_or(0.18) : alphas.darkAlpha.value_or(0.24);
    return CM::over(CM::withAlpha(h, a), bg);
}

QColor AppColors::hoverOn(const QColor &under) const { return CM::over(hoverOverlay, under); }

QColor AppColors::contextualNeutralBg(const QColor &under) const
{
    return m_isLight ? CM::over(CM::withAlpha(textPrimary, 0.068), under) : CM::over(CM::withAlpha(kWhite, 0.09), under);
}

QColor AppColors::contextualNeutralHoverBg(const QColor &under) const
{
    return m_isLight ? CM::over(CM::withAlpha(textPrimary, 0.118), under) : CM::over(CM::withAlpha(kWhite, 0.145), under);
}

QColor AppColors::cardSurfaceOn(const QColor &under) const
{
    const double lu = CM::luminance(under);
    if (std::abs(lu - CM::luminance(surface)) < 0.008)
        return cardNested;
    if (std::abs(lu - CM::luminance(cardNested)) >= 0.008)
        return card;
    return surface;
}

QColor AppColors::cardHoverSurfaceOn(const QColor &under) const
{
    const QColor c = cardSurfaceOn(under);
    if (c.rgba() == cardNested.rgba())
        return cardNestedHover;
    return m_isLight ? CM::over(CM::withAlpha(textPrimary, 0.038), c) : CM::over(CM::withAlpha(kWhite, 0.048), c);
}

QColor AppColors::inputHoverOn(const QColor &under) const
{
    if (under.rgba() == inputBg.rgba())
        return inputHoverBg();
    if (m_isLight)
        return CM::over(CM::withAlpha(textPrimary, 0.032), under);
    if (CM::luminance(under) >= CM::luminance(background))
        return CM::over(CM::withAlpha(textPrimary, 0.036), under);
    return CM::mix(under, background, 0.28);
}

QColor AppColors::inputFocusOn(const QColor &under) const
{
    if (under.rgba() == inputBg.rgba())
        return inputFocusBg;
    if (m_isLight)
        return CM::over(CM::withAlpha(textPrimary, 0.068), under);
    if (CM::luminance(under) >= CM::luminance(background))
        return CM::over(CM::withAlpha(textPrimary, 0.072), under);
    return CM::mix(CM::mix(under, backgroundTertiary, 0.65), kBlack, 0.25);
}

QColor AppColors::solidAccentFill(const QColor &accentColor) const
{
    const QColor h = harmonizeColor(accentColor);
    const bool grey = CM::hslSaturation(h) < 0.06;
    double lo, hi;
    if (m_isLight) {
        lo = grey ? 0.18 : 0.34;
        hi = grey ? 0.42 : 0.52;
    } else {
        lo = grey ? 0.38 : 0.42;
        hi = grey ? 0.72 : 0.64;
    }
    QColor r = CM::withHslLightness(h, std::clamp(CM::hslLightness(h), lo, hi));
    r.setAlphaF(1.0f);
    return r;
}

QList<AppShadow> AppColors::shadowLevel(int level) const
{
    const QColor tint = shadowTint();
    auto shadow = [&](double alpha, double y, double blur) {
        return AppShadow{CM::withAlpha(tint, alpha), QPointF(0, y), blur, 0};
    };
    if (level == 1)
        return {m_isLight ? shadow(0.07, 2, 8) : shadow(0.24, 2, 10)};
    if (level == 2)
        return m_isLight ? QList<AppShadow>{shadow(0.12, 5, 16), shadow(0.04, 1, 4)} : QList<AppShadow>{shadow(0.36, 5, 18)};
    return m_isLight ? QList<AppShadow>{shadow(0.16, 10, 28), shadow(0.05, 2, 6)} : QList<AppShadow>{shadow(0.46, 10, 28)};
}

QList<AppShadow> AppColors::segmentedShadow() const
{
    if (!m_isLight)
        return {};
    return {AppShadow{CM::withAlpha(shadowTint(), 0.08), QPointF(0, 1), 4, 0}};
}

AppColors AppColors::lerp(const AppColors &other, double t) const
{
    PaletteValues s;
#define KORVEL_LERP_FIELD(name) s.name = CM::mix(name, other.name, t).rgba();
    KORVEL_APP_COLOR_FIELDS(KORVEL_LERP_FIELD, KORVEL_LERP_FIELD)
#undef KORVEL_LERP_FIELD
    return AppColors(s);
}
