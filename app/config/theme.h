#pragma once

#include "config/app_motion.h"
#include "config/app_palette.h"
#include "config/app_theme.h"

#include <QFont>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <array>

class QQmlEngine;
class QJSEngine;

// The current theme for QML and C++: its palette, text styles, component settings and motion.
// Switching the theme swaps the palette object and emits themeChanged, so every binding to
// Theme.colors.* recolours the running scene without reloading it.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY themeChanged)
    Q_PROPERTY(bool isLight READ isLight NOTIFY themeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeChanged)
    Q_PROPERTY(AppPalette *colors READ colors NOTIFY themeChanged)
    Q_PROPERTY(QColor effectivePrimary READ effectivePrimary NOTIFY themeChanged)
    Q_PROPERTY(QVariantMap text READ text NOTIFY themeChanged)
    Q_PROPERTY(QVariantMap components READ components NOTIFY themeChanged)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT)
    Q_PROPERTY(QStringList themeNames READ themeNames CONSTANT)
    Q_PROPERTY(AppMotion *motion READ motion CONSTANT)

public:
    static Theme &instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    ThemeType type() const { return m_type; }
    void setType(ThemeType type);
    const AppColors &palette() const { return AppTheme::getColors(m_type); }
    const AppThemeData &data() const { return AppTheme::getTheme(m_type); }

    QString name() const { return themeTypeName(m_type); }
    // Accepts a stored name ("emeraldDark" or "ThemeType.emeraldDark"); anything else is the default.
    void setName(const QString &name) { setType(themeTypeFromStoredName(name)); }
    bool isLight() const { return themeTypeIsLight(m_type); }
    bool isDark() const { return !isLight(); }
    AppPalette *colors() const { return m_palettes[size_t(m_type)]; }
    QColor effectivePrimary() const { return data().effectivePrimary; }
    // Text role name ("bodyMedium") -> {font, color, lineHeight (0 when the base keeps it)}.
    QVariantMap text() const;
    QVariantMap components() const { return data().components(); }
    QFont font() const;
    QStringList fontFamilies() const { return AppTheme::fontFamilies(); }
    QStringList themeNames() const;
    AppMotion *motion() const { return m_motion; }

    Q_INVOKABLE AppPalette *paletteOf(const QString &themeName) const;
    Q_INVOKABLE QString subtitleOf(const QString &themeName) const;
    Q_INVOKABLE QString tagOf(const QString &themeName) const;
    Q_INVOKABLE QString themeFromIdentityColor(const QString &hex) const;
    Q_INVOKABLE double settingsContentMaxWidth(double width) const { return AppTheme::calcSettingsContentMaxWidth(width); }
    Q_INVOKABLE double settingsSidebarWidth(double width) const { return AppTheme::calcSettingsSidebarWidth(width); }
    // A name drawn in a user's name font (registering the font file on first use).
    Q_INVOKABLE QFont nameFont(const QString &fontId, const QFont &base) const;

signals:
    void themeChanged();

private:
    Theme();

    ThemeType m_type = kDefaultThemeType;
    std::array<AppPalette *, kThemeTypeCount> m_palettes{};
    AppMotion *m_motion;
};
