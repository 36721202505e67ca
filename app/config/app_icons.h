#pragma once

#include "config/app_icon_data.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What an icon draws in one style: a picture, or a glyph with an optional duotone background.
struct AppIconLayers {
    QString picture;
    AppIconGlyph glyph;
    AppIconGlyph background;
};

// The icon set for views: building icons from code points, choosing the glyphs of a style and
// the duotone background colour. Individual icons are constants of the views that use them.
class AppIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(AppIconData back READ back CONSTANT)
    Q_PROPERTY(AppIconData close READ close CONSTANT)
    Q_PROPERTY(AppIconData menu READ menu CONSTANT)
public:
    enum Style { Thin, Light, Regular, Bold, Fill, Duotone };
    Q_ENUM(Style)

    explicit AppIcons(QObject *parent = nullptr) : QObject(parent) {}

    // Toolbar glyphs of the full theme.
    static AppIconData back() { return AppIconData::fromCodePoint(0xE058); }
    static AppIconData close() { return AppIconData::fromCodePoint(0xE4F6); }
    static AppIconData menu() { return AppIconData::fromCodePoint(0xE2F0); }

    // The glyphs an icon draws: the given style, else fill or bold as `filled` says, else the
    // icon's own; a picture pair replaces the glyphs.
    static AppIconLayers resolve(const AppIconData &icon, std::optional<AppIconStyle> style,
                                 std::optional<bool> filled);
    // Colour of the duotone background: the given colour, else the icon colour, else the
    // palette's primary, else slate; its alpha times the opacity (default 0.18 light, 0.22 dark).
    static QColor duotoneBackgroundColor(const QColor &secondary, const QColor &iconColor, const QColor &primary,
                                         std::optional<double> opacity, bool light);

    Q_INVOKABLE AppIconData fromCodePoints(uint code, uint fillCode, uint duotoneCode, uint duotoneSecondaryCode = 0) const;
    Q_INVOKABLE AppIconData fromCodePoint(uint code) const { return AppIconData::fromCodePoint(code); }
    Q_INVOKABLE AppIconData withStyle(const AppIconData &icon, int style) const;
    // For QML: style -1 and filled -1 mean none. Keys: picture, glyph, family, background,
    // backgroundFamily, mirror.
    Q_INVOKABLE QVariantMap layers(const QVariant &icon, int style, int filled) const;
    // `secondary` may be undefined (none); a negative opacity means the default. Pass the
    // theme's primary and light flag so bindings follow theme switches.
    Q_INVOKABLE QColor duotoneColor(const QVariant &secondary, const QColor &iconColor, const QColor &primary,
                                    double opacity, bool light) const;
};
