#include "utils/markdown/media_address_rule.h"

#include "utils/app_settings.h"
#include "utils/web_address.h"

#include <QUrl>

namespace MediaAddressRule {

bool allows(const QString &address)
{
    if (address.isEmpty())
        return false;
    // The picture is fetched through QUrl, which reads a backslash in the authority as user info
    // where browsers read "/": both readings must name the same host, with no user information.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QUrl browser(WebAddress::browserForm(address.trimmed()), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty()
        || !browser.isValid() || !browser.userInfo().isEmpty() || browser.host() != url.host())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QUrl backend = AppSettings::backendUrl();
    if (!AppSettings::isLoopbackHost(backend.host()))
        return false;
    const int defaultPort = backend.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    return url.host().compare(backend.host(), Qt::CaseInsensitive) == 0 && url.port(80) == backend.port(defaultPort);
}

} // namespace MediaAddressRule
