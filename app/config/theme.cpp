#include "config/theme.h"

#include "config/app_fonts.h"
#include "config/user_name_font.h"
#include "l10n/app_localizations.h"

#include <QGuiApplication>
#include <QQmlEngine>

namespace {
const std::array<const char *, kAppTextRoleCount> kRoleNames = {
    "displayLarge", "displayMedium", "displaySmall", "headlineLarge", "headlineMedium", "headlineSmall",
    "titleLarge", "titleMedium", "titleSmall", "bodyLarge", "bodyMedium", "bodySmall", "labelLarge",
    "labelMedium", "labelSmall",
};
} // namespace

Theme &Theme::instance()
{
    static Theme *theme = new Theme(); // lives for the process; QML never owns it
    return *theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = &instance();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

Theme::Theme() : m_motion(new AppMotion(this))
{
    for (ThemeType t : allThemeTypes())
        m_palettes[size_t(t)] = new AppPalette(&AppTheme::getColors(t), this);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        AppFonts::registerStartupFonts();
        QGuiApplication::setPalette(data().controlsPalette);
    }
}

void Theme::setType(ThemeType type)
{
    if (type == m_type)
        return;
    m_type = type;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setPalette(data().controlsPalette);
    emit themeChanged();
}

QVariantMap Theme::text() const
{
    QVariantMap m;
    const AppThemeData &d = data();
    for (size_t i = 0; i < kRoleNames.size(); ++i) {
        const AppTextStyle &s = d.textStyles[i];
        m.insert(QString::fromLatin1(kRoleNames[i]),
                 QVariantMap{{QStringLiteral("font"), s.toFont()},
                             {QStringLiteral("color"), s.color},
                             {QStringLiteral("lineHeight"), s.height.value_or(0)}});
    }
    return m;
}

QFont Theme::font() const
{
    return data().textStyle(AppTextRole::bodyMedium).toFont();
}

QStringList Theme::themeNames() const
{
    QStringList names;
    for (ThemeType t : allThemeTypes())
        names << themeTypeName(t);
    return names;
}

AppPalette *Theme::paletteOf(const QString &themeName) const
{
    return m_palettes[size_t(themeTypeFromStoredName(themeName))];
}

QString Theme::subtitleOf(const QString &themeName) const
{
    return themeTypeLocalizedSubtitle(themeTypeFromStoredName(themeName), AppLocalizations::current());
}

QString Theme::tagOf(const QString &themeName) const
{
    return themeTypeLocalizedTag(themeTypeFromStoredName(themeName), AppLocalizations::current());
}

QString Theme::themeFromIdentityColor(const QString &hex) const
{
    return themeTypeName(themeTypeFromIdentityColor(hex));
}

QFont Theme::nameFont(const QString &fontId, const QFont &base) const
{
    return UserNameFont::fromId(fontId).applyTo(base);
}
