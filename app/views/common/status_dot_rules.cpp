#include "views/common/status_dot_rules.h"

#include "config/app_colors.h"
#include "config/theme.h"
#include "l10n/app_localizations.h"

QString StatusDotRules::normalize(const QString &status)
{
    const QString s = status.trimmed().toLower();
    static const QStringList known{QStringLiteral("online"), QStringLiteral("idle"), QStringLiteral("dnd"),
                                   QStringLiteral("invisible"), QStringLiteral("offline")};
    return known.contains(s) ? s : QStringLiteral("offline");
}

QColor StatusDotRules::getColor(const AppColors &colors, const QString &status)
{
    const QString s = normalize(status);
    if (s == QLatin1StringView("online"))
        return colors.online;
    if (s == QLatin1StringView("idle"))
        return colors.idle;
    if (s == QLatin1StringView("dnd"))
        return colors.dnd;
    return colors.offline;
}

QString StatusDotRules::getLabel(const AppLocalizations &l10n, const QString &status)
{
    const QString s = normalize(status);
    if (s == QLatin1StringView("online"))
        return l10n.online();
    if (s == QLatin1StringView("idle"))
        return l10n.statusIdle();
    if (s == QLatin1StringView("dnd"))
        return l10n.statusDnd();
    if (s == QLatin1StringView("invisible"))
        return l10n.statusInvisible();
    return l10n.statusOffline();
}

QColor StatusDotRules::color(const QString &status) const
{
    return getColor(Theme::instance().palette(), status);
}

QString StatusDotRules::label(const QString &status) const
{
    return getLabel(AppLocalizations::current(), status);
}
