#include "utils/markup/markup_media.h"

#include "utils/app_settings.h"

#include <QUrl>

bool MarkupMedia::isAllowedMediaUrl(const QString &url)
{
    if (url.isEmpty() || url.size() > 8192)
        return false;
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty() || !parsed.userInfo().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1StringView("https"))
        return true;
    if (scheme != QLatin1StringView("http"))
        return false;
    // Plain http only where nothing leaves the machine: the local backend serving sample media.
    const QUrl backend = AppSettings::backendUrl();
    if (backend.scheme().toLower() != QLatin1StringView("http") || !AppSettings::isLoopbackHost(backend.host()))
        return false;
    return parsed.host().compare(backend.host(), Qt::CaseInsensitive) == 0 && parsed.port(80) == backend.port(80);
}
