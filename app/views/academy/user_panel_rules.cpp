#include "views/academy/user_panel_rules.h"

#include "l10n/app_localizations.h"
#include "utils/app_formatters.h"

QString UserPanelRules::avatarLabel(const QString &effectiveName, const QString &username)
{
    return effectiveName + QStringLiteral(" (@") + username + QLatin1Char(')');
}

QString UserPanelRules::walletBalance(qint64 emeralds)
{
    return AppFormatters::numberWithCommas(emeralds);
}

QString UserPanelRules::walletLabel(const QString &emeralds) const
{
    bool ok = false;
    const qint64 value = emeralds.toLongLong(&ok);
    return AppLocalizations::current().dockEmeraldWallet(walletBalance(ok ? value : 0));
}
