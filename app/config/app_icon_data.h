#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

enum class AppIconStyle { thin, light, regular, bold, fill, duotone };

// One glyph of an icon font: a code point in a family, mirrored in right-to-left text.
struct AppIconGlyph {
    char32_t codePoint = 0;
    QString fontFamily;
    bool matchTextDirection = true;

    bool operator==(const AppIconGlyph &o) const
    {
        return codePoint == o.codePoint && fontFamily == o.fontFamily && matchTextDirection == o.matchTextDirection;
    }
};

// One icon of the set: the same symbol in six weights.
struct AppIconData {
    AppIconGlyph thin, light, regular, bold, fill, duotone, duotoneSecondary;
    AppIconStyle style = AppIconStyle::bold;
    std::optional<QString> pictureAsset;
    std::optional<QString> filledPictureAsset;

    // An icon whose five single-layer glyphs share `code` and whose duotone layers are
    // `duotoneCode` (foreground) and `code` (background) unless given.
    static AppIconData fromCodePoints(char32_t code, char32_t fillCode, char32_t duotoneCode,
                                      std::optional<char32_t> duotoneSecondaryCode = std::nullopt);

    AppIconData withStyle(AppIconStyle s) const
    {
        if (s == style)
            return *this;
        AppIconData copy = *this;
        copy.style = s;
        return copy;
    }
    AppIconData asDuotone() const { return withStyle(AppIconStyle::duotone); }
    AppIconData asFill() const { return withStyle(AppIconStyle::fill); }

    bool operator==(const AppIconData &o) const
    {
        return style == o.style && regular == o.regular && fill == o.fill && duotone == o.duotone
            && pictureAsset == o.pictureAsset && filledPictureAsset == o.filledPictureAsset;
    }
};

inline AppIconData AppIconData::fromCodePoints(char32_t code, char32_t fillCode, char32_t duotoneCode,
                                               std::optional<char32_t> duotoneSecondaryCode)
{
    AppIconData d;
    d.thin = {code, QStringLiteral("PhosphorThin"), true};
    d.light = {code, QStringLiteral("PhosphorLight"), true};
    d.regular = {code, QStringLiteral("PhosphorRegular"), true};
    d.bold = {code, QStringLiteral("PhosphorBold"), true};
    d.fill = {fillCode, QStringLiteral("PhosphorFill"), true};
    d.duotone = {duotoneCode, QStringLiteral("PhosphorDuotone"), true};
    d.duotoneSecondary = {duotoneSecondaryCode.value_or(code), QStringLiteral("PhosphorDuotone"), true};
    return d;
}
