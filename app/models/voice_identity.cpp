#include "models/voice_identity.h"

#include "l10n/app_localizations.h"
#include "utils/app_settings.h"

#include <QUrl>

namespace VoiceIdentity {

QString effectiveName(const QString &displayName, const QString &username, qint64 userId)
{
    const QString display = displayName.trimmed();
    if (!display.isEmpty())
        return display;
    const QString user = username.trimmed();
    if (!user.isEmpty())
        return user;
    return AppLocalizations::current().user() + u' ' + QString::number(userId);
}

std::optional<QString> effectiveAvatarUrl(const QString &avatarUrl)
{
    const QString url = avatarUrl.trimmed();
    if (url.isEmpty())
        return std::nullopt;
    if (url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive))
        return url;
    QString base = AppSettings::backendUrl().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    // Leading slashes go: "//other.host/x" must stay a path on the backend.
    qsizetype start = 0;
    while (start < url.size() && (url.at(start) == u'/' || url.at(start) == u'\\'))
        ++start;
    return base + u'/' + url.mid(start);
}

} // namespace VoiceIdentity
