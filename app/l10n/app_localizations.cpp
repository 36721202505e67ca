#include "l10n/app_localizations.h"

#include <QLocale>
#include <optional>

namespace {
std::optional<QString> &lastLoaded()
{
    static std::optional<QString> locale;
    return locale;
}

QString languageOf(const QString &locale)
{
    QString lang = locale.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    return lang;
}
} // namespace

AppLocalizations::AppLocalizations(const QString &locale) : m_language(languageOf(locale)) {}

AppLocalizations AppLocalizations::current()
{
    const auto &last = lastLoaded();
    return AppLocalizations(last ? *last : QStringLiteral("uz"));
}

AppLocalizations AppLocalizations::load(const QString &locale)
{
    lastLoaded() = locale;
    return AppLocalizations(locale);
}

QString AppLocalizations::tr(const QString &en, const QString &ru, const QString &uz) const
{
    if (m_language == QLatin1String("uz"))
        return uz;
    if (m_language == QLatin1String("ru"))
        return ru;
    return en;
}

QString AppLocalizations::user() const
{
    return tr(QStringLiteral("User"), QStringLiteral("Пользователь"), QStringLiteral("Foydalanuvchi"));
}

QString AppLocalizations::socialPlatformYouTube() const
{
    return QStringLiteral("YouTube");
}

QString AppLocalizations::welcomeNotificationTitle() const
{
    return tr(QStringLiteral("Welcome to Korvel"), QStringLiteral("Добро пожаловать в Korvel"),
              QStringLiteral("Korvelga xush kelibsiz"));
}
