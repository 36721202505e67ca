#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The weights of the icon set, in this order.
enum class AppIconStyle { thin, light, regular, bold, fill, duotone };

// One glyph of an icon font: a code point in a family, mirrored in right-to-left text.
struct AppIconGlyph {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(uint codePoint READ code)
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(bool matchTextDirection MEMBER matchTextDirection)
public:
    char32_t codePoint = 0;
    QString fontFamily;
    bool matchTextDirection = true;

    uint code() const { return uint(codePoint); }
    // The glyph as a one-character text (empty for code point 0).
    QString text() const { return codePoint ? QString::fromUcs4(&codePoint, 1) : QString(); }
    bool isValid() const { return codePoint != 0; }

    bool operator==(const AppIconGlyph &o) const
    {
        return codePoint == o.codePoint && fontFamily == o.fontFamily && matchTextDirection == o.matchTextDirection;
    }
};

inline size_t qHash(const AppIconGlyph &g, size_t seed = 0)
{
    return qHashMulti(seed, uint(g.codePoint), g.fontFamily, g.matchTextDirection);
}

// One icon of the set: the same symbol in six weights, or a picture that replaces the glyphs.
struct AppIconData {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(AppIconGlyph thin MEMBER thin)
    Q_PROPERTY(AppIconGlyph light MEMBER light)
    Q_PROPERTY(AppIconGlyph regular MEMBER regular)
    Q_PROPERTY(AppIconGlyph bold MEMBER bold)
    Q_PROPERTY(AppIconGlyph fill MEMBER fill)
    Q_PROPERTY(AppIconGlyph duotone MEMBER duotone)
    Q_PROPERTY(AppIconGlyph duotoneSecondary MEMBER duotoneSecondary)
    Q_PROPERTY(int style READ styleIndex)
    Q_PROPERTY(QString picture READ picture)
    Q_PROPERTY(QString filledPicture READ filledPicture)
    Q_PROPERTY(bool isValid READ isValid)
public:
    AppIconGlyph thin, light, regular, bold, fill, duotone, duotoneSecondary;
    AppIconStyle style = AppIconStyle::bold;
    std::optional<QString> pictureAsset;
    std::optional<QString> filledPictureAsset;

    // An icon whose five single-layer glyphs share `code` (the filled one is `fillCode`) and
    // whose duotone layers are `duotoneCode` (foreground) and `code` (background) unless given.
    static AppIconData fromCodePoints(char32_t code, char32_t fillCode, char32_t duotoneCode,
                                      std::optional<char32_t> duotoneSecondaryCode = std::nullopt);
    // The common case of the set: fill shares the code point, the duotone foreground is the next one.
    static AppIconData fromCodePoint(char32_t code) { return fromCodePoints(code, code, code + 1); }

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

    // The single-layer glyph of a style (the foreground layer for duotone).
    const AppIconGlyph &glyph(AppIconStyle s) const;
    int styleIndex() const { return int(style); }
    QString picture() const { return pictureAsset.value_or(QString()); }
    QString filledPicture() const { return filledPictureAsset.value_or(QString()); }
    bool isValid() const { return regular.isValid() || pictureAsset.has_value(); }

    // Thin, light, bold and the duotone background take no part in equality.
    bool operator==(const AppIconData &o) const
    {
        return style == o.style && regular == o.regular && fill == o.fill && duotone == o.duotone
            && pictureAsset == o.pictureAsset && filledPictureAsset == o.filledPictureAsset;
    }
};

inline size_t qHash(const AppIconData &d, size_t seed = 0)
{
    return qHashMulti(seed, int(d.style), d.regular, d.fill, d.duotone, d.pictureAsset.value_or(QString()),
                      d.filledPictureAsset.value_or(QString()), d.pictureAsset.has_value(),
                      d.filledPictureAsset.has_value());
}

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

inline const AppIconGlyph &AppIconData::glyph(AppIconStyle s) const
{
    switch (s) {
    case AppIconStyle::thin: return thin;
    case AppIconStyle::light: return light;
    case AppIconStyle::regular: return regular;
    case AppIconStyle::bold: return bold;
    case AppIconStyle::fill: return fill;
    case AppIconStyle::duotone: return duotone;
    }
    return bold;
}
