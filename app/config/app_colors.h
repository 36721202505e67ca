#pragma once

#include "config/palette_values.h"
#include "config/app_shadow.h"

#include <QColor>
#include <QList>
#include <array>
#include <bitset>
#include <optional>

// Colours a palette derives from its given ones, each computed at its first read.
#define KORVEL_APP_DERIVED_COLORS(X) \
    X(contrastSurface) X(primaryText) X(tonalPrimarySeed) X(primarySurface) X(onPrimarySurface) \
    X(accentText) X(accentSurface) X(onAccentSurface) X(warmText) X(warmSurface) X(onWarmSurface) \
    X(pinkText) X(successText) X(successSurface) X(onSuccessSurface) X(warningText) \
    X(warningSurface) X(onWarningSurface) X(errorText) X(errorSurface) X(onErrorSurface) \
    X(infoText) X(infoSurface) X(onInfoSurface) X(onlineText) X(idleText) X(onPrimary) \
    X(onSecondary) X(onError) X(onSuccess) X(surfaceDisabledBg) X(surfaceDisabledFg) \
    X(mediaOverlaySolid) X(mediaOverlayBg) X(mediaOverlaySubtle) X(mediaOverlayContrastBg) \
    X(mediaOverlayFg) X(mediaOverlayMuted) X(callStageBg) X(dividerColor) X(shadowTint) \
    X(modalBarrierColor) X(tooltipBg) X(tooltipText) X(inputHoverBg)

// Optional alphas of the tinting operations; unset ones take the operation's defaults.
struct TintAlphas {
    std::optional<double> alpha;
    std::optional<double> lightAlpha;
    std::optional<double> darkAlpha;
};

// The palette of one theme: the given colours (public, read-only by convention: palettes are
// shared through const references), the colours derived from them, and the colour operations
// views use to place colours on whatever surface lies under them.
class AppColors {
public:
    explicit AppColors(const PaletteValues &values);

#define KORVEL_GIVEN_MEMBER(name) QColor name;
    KORVEL_APP_COLOR_FIELDS(KORVEL_GIVEN_MEMBER, KORVEL_GIVEN_MEMBER)
#undef KORVEL_GIVEN_MEMBER

    bool isLight() const { return m_isLight; }
    bool isDark() const { return !m_isLight; }

    enum class Derived {
#define KORVEL_DERIVED_ENUM(name) name,
        KORVEL_APP_DERIVED_COLORS(KORVEL_DERIVED_ENUM)
#undef KORVEL_DERIVED_ENUM
        count
    };
#define KORVEL_DERIVED_GETTER(name) QColor name() const { return derived(Derived::name); }
    KORVEL_APP_DERIVED_COLORS(KORVEL_DERIVED_GETTER)
#undef KORVEL_DERIVED_GETTER
    QColor derived(Derived field) const;

    // The given colours back as constants (what lerp mixes).
    PaletteValues values() const;

    // The 28 surfaces text must stay readable on, in the order the contrast fold visits them.
    QList<QColor> readableSurfaces() const;

    static double perceptualContrast(const QColor &text, const QColor &background);
    static QColor foregroundOn(const QColor &background);
    static QColor readableOn(const QColor &foreground, const QColor &background);

    QColor harmonizeColor(const QColor &accent) const;
    QColor tintedSurface(const QColor &accent, const QColor &background, const TintAlphas &alphas = {}) const;
    QColor onTintedSurface(const QColor &accent, const QColor &background, const TintAlphas &alphas = {}) const;
    QColor tintedHoverSurface(const QColor &accent, const QColor &background, const TintAlphas &alphas = {}) const;
    QColor hoverOn(const QColor &under) const;
    QColor contextualNeutralBg(const QColor &under) const;
    QColor contextualNeutralHoverBg(const QColor &under) const;
    QColor cardSurfaceOn(const QColor &under) const;
    QColor cardHoverSurfaceOn(const QColor &under) const;
    QColor inputHoverOn(const QColor &under) const;
    QColor inputFocusOn(const QColor &under) const;
    QColor solidAccentFill(const QColor &accent) const;
    QList<AppShadow> shadowLevel(int level) const;
    QList<AppShadow> segmentedShadow() const;
    // The palette between this one and other at t; a fresh palette with its own derived colours.
    AppColors lerp(const AppColors &other, double t) const;

private:
    QColor compute(Derived field) const;
    QColor tintSource(const QColor &accent) const;

    bool m_isLight = false;
    mutable std::array<QColor, size_t(Derived::count)> m_derived;
    mutable std::bitset<size_t(Derived::count)> m_have;
};
