#include "views/common/app_input_style.h"

#include "config/app_palette.h"
#include "config/color_math.h"
#include "views/common/kit_fonts.h"

namespace {
constexpr double kErrorTintLight = 0.085;
constexpr double kErrorTintDark = 0.13;
constexpr double kDisabledAlphaLight = 0.72;
constexpr double kDisabledAlphaDark = 0.65;

std::optional<QColor> colorFrom(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    if (v.canConvert<QString>()) {
        const QColor c = QColor::fromString(v.toString());
        if (c.isValid())
            return c;
    }
    return std::nullopt;
}
} // namespace

QColor AppInputStyle::fill(const AppColors &p, const std::optional<QColor> &fill, const FillState &state)
{
    const QColor base = fill.value_or(p.inputBg);
    const bool defaultFill = !fill || ColorMath::sameRgba(*fill, p.inputBg);
    if (!state.enabled) {
        if (defaultFill)
            return p.surfaceDisabledBg();
        const QColor faded = ColorMath::withAlpha(base, p.isLight() ? kDisabledAlphaLight : kDisabledAlphaDark);
        return ColorMath::over(faded, p.surface);
    }
    const QColor shown = state.focused ? p.inputFocusOn(base) : state.hovered ? p.inputHoverOn(base) : base;
    if (!state.hasError)
        return shown;
    TintAlphas alphas;
    alphas.lightAlpha = kErrorTintLight;
    alphas.darkAlpha = kErrorTintDark;
    return p.tintedSurface(p.error, shown, alphas);
}

qint64 AppInputStyle::counterWarningFrom(qint64 maxLength)
{
    // ceil(85 * max / 100) in integers, so no rounding of 0.85 can move the threshold.
    return (maxLength * 85 + 99) / 100;
}

QString AppInputStyle::counterText(qint64 length, qint64 maxLength)
{
    return QString::number(length) + u'/' + QString::number(maxLength);
}

AppInputStyle::CounterLevel AppInputStyle::counterLevel(qint64 length, qint64 maxLength)
{
    if (maxLength <= 0)
        return CounterNormal;
    if (length >= maxLength)
        return CounterFull;
    if (length >= counterWarningFrom(maxLength))
        return CounterWarning;
    return CounterNormal;
}

QColor AppInputStyle::labelColor(const AppColors &p, bool hasError, bool focused)
{
    if (hasError)
        return p.errorText();
    return focused ? p.textPrimary : p.textMuted;
}

QColor AppInputStyle::fill(AppPalette *palette, const QVariant &fill, bool enabled, bool focused, bool hovered,
                           bool hasError) const
{
    if (!palette)
        return {};
    return AppInputStyle::fill(palette->colors(), colorFrom(fill), {enabled, focused, hovered, hasError});
}

QVariant AppInputStyle::counterColor(AppPalette *palette, int length, int maxLength) const
{
    if (!palette)
        return {};
    switch (counterLevel(length, maxLength)) {
    case CounterFull:
        return palette->colors().errorText();
    case CounterWarning:
        return palette->colors().warningText();
    case CounterNormal:
        break;
    }
    return {};
}

QColor AppInputStyle::labelColorOf(AppPalette *palette, bool hasError, bool focused) const
{
    return palette ? labelColor(palette->colors(), hasError, focused) : QColor();
}

QFont AppInputStyle::spacedFont(double pixelSize, int weight, double letterSpacing) const
{
    QFont font = KitFonts::interface(pixelSize, weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}
