#include "config/app_icons.h"

#include "config/color_math.h"

#include <algorithm>

AppIconLayers AppIcons::resolve(const AppIconData &icon, std::optional<AppIconStyle> style, std::optional<bool> filled)
{
    const AppIconStyle effective = style ? *style : filled ? (*filled ? AppIconStyle::fill : AppIconStyle::bold) : icon.style;
    AppIconLayers layers;
    if (icon.pictureAsset && icon.filledPictureAsset) {
        const bool useFilled = effective == AppIconStyle::fill || filled.value_or(false);
        layers.picture = useFilled ? *icon.filledPictureAsset : *icon.pictureAsset;
        return layers;
    }
    layers.glyph = icon.glyph(effective);
    if (effective == AppIconStyle::duotone)
        layers.background = icon.duotoneSecondary;
    return layers;
}

QColor AppIcons::duotoneBackgroundColor(const QColor &secondary, const QColor &iconColor, const QColor &primary,
                                        std::optional<double> opacity, bool light)
{
    QColor c = secondary.isValid() ? secondary
        : iconColor.isValid()      ? iconColor
        : primary.isValid()        ? primary
                                   : QColor(0x94, 0xA3, 0xB8);
    const double o = std::clamp(opacity.value_or(light ? 0.18 : 0.22), 0.0, 1.0);
    return ColorMath::withAlpha(c, std::clamp(c.alphaF() * o, 0.0, 1.0));
}

AppIconData AppIcons::fromCodePoints(uint code, uint fillCode, uint duotoneCode, uint duotoneSecondaryCode) const
{
    return AppIconData::fromCodePoints(code, fillCode, duotoneCode,
                                       duotoneSecondaryCode ? std::optional<char32_t>(duotoneSecondaryCode) : std::nullopt);
}

AppIconData AppIcons::withStyle(const AppIconData &icon, int style) const
{
    return icon.withStyle(AppIconStyle(std::clamp(style, 0, 5)));
}

QVariantMap AppIcons::layers(const QVariant &icon, int style, int filled) const
{
    AppIconLayers l;
    if (icon.canConvert<AppIconData>()) {
        l = resolve(icon.value<AppIconData>(),
                    style >= 0 && style <= 5 ? std::optional<AppIconStyle>(AppIconStyle(style)) : std::nullopt,
                    filled >= 0 ? std::optional<bool>(filled != 0) : std::nullopt);
    } else if (icon.canConvert<AppIconGlyph>()) {
        l.glyph = icon.value<AppIconGlyph>(); // a single glyph draws plainly
    }
    return {{QStringLiteral("picture"), l.picture},
            {QStringLiteral("glyph"), l.glyph.text()},
            {QStringLiteral("family"), l.glyph.fontFamily},
            {QStringLiteral("background"), l.background.text()},
            {QStringLiteral("backgroundFamily"), l.background.fontFamily},
            {QStringLiteral("mirror"), l.glyph.matchTextDirection}};
}

QColor AppIcons::duotoneColor(const QVariant &secondary, const QColor &iconColor, const QColor &primary,
                               double opacity, bool light) const
{
    const QColor second = secondary.isValid() && !secondary.isNull() ? secondary.value<QColor>() : QColor();
    return duotoneBackgroundColor(second, iconColor, primary,
                                  opacity >= 0 ? std::optional<double>(opacity) : std::nullopt, light);
}
