#include "utils/markup/message_link_hosts.h"

#include "utils/app_settings.h"

#include <QRegularExpression>

QStringList MessageLinkHosts::webHosts()
{
    return AppSettings::linkHosts(AppSettings::LinkHostGroup::productAndSignIn);
}

QStringList MessageLinkHosts::extendedWebHosts()
{
    return AppSettings::linkHosts(AppSettings::LinkHostGroup::all);
}

QString MessageLinkHosts::hostLabel()
{
    const QString host = AppSettings::publicWebOrigin().host().toLower();
    return host.section(u'.', 0, 0);
}

QString MessageLinkHosts::webPrefixPattern(bool extended)
{
    QStringList escaped;
    for (const QString &host : extended ? extendedWebHosts() : webHosts())
        if (!host.trimmed().isEmpty())
            escaped << QRegularExpression::escape(host.trimmed());
    const QString hosts = escaped.isEmpty() ? QStringLiteral("(?!)") : escaped.join(u'|');
    return QStringLiteral("(?:https?://)?(?:%1\\.)?(?:%2)/")
        .arg(extended ? QStringLiteral("(?:www|app)") : QStringLiteral("www"), hosts);
}
