#include "utils/app_settings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

using Values = AppSettings::Values;

// An absolute http(s) address from the environment, or the fallback.
QUrl addressFromEnvironment(const char *name, const QString &fallback)
{
    const QString text = qEnvironmentVariable(name).trimmed();
    if (!text.isEmpty()) {
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https"))
            return url;
    }
    return QUrl(fallback);
}

QString textFromEnvironment(const char *name, const QString &fallback)
{
    const QString text = qEnvironmentVariable(name).trimmed();
    return text.isEmpty() ? fallback : text;
}

QStringList normalisedHosts(const QStringList &hosts)
{
    QStringList out;
    out.reserve(hosts.size());
    for (const QString &host : hosts) {
        const QString h = host.trimmed().toLower();
        if (!h.isEmpty() && !out.contains(h))
            out.append(h);
    }
    return out;
}

Values defaults()
{
    return Values{
        addressFromEnvironment("KORVEL_SERVER", QStringLiteral("https://api.korvel.uz")),
        addressFromEnvironment("KORVEL_WEB_ORIGIN", QStringLiteral("https://korvel.uz")),
        {QStringLiteral("korvel.uz"), QStringLiteral("www.korvel.uz"), QStringLiteral("app.korvel.uz")},
        textFromEnvironment("KORVEL_INTERNET_PROBE_HOST", QStringLiteral("google.com")),
        textFromEnvironment("KORVEL_FALLBACK_INTERNET_PROBE_HOST", QStringLiteral("cloudflare.com")),
        QUrl(qEnvironmentVariable("KORVEL_SOCKET_URL").trimmed()),
        QUrl(textFromEnvironment("KORVEL_SIGNIN_URL", QStringLiteral("https://accounts.demra.uz"))),
        textFromEnvironment("KORVEL_SIGNIN_CLIENT_ID", QStringLiteral("korvel-desktop")),
        textFromEnvironment("KORVEL_GOOGLE_CLIENT_ID", QStringLiteral("korvel-desktop-google")),
        QUrl(textFromEnvironment("KORVEL_GOOGLE_SIGNIN_URL", QStringLiteral("https://accounts.google.com"))),
    };
}

QMutex &mutex()
{
    static QMutex m;
    return m;
}

Values &values()
{
    static Values v = defaults();
    return v;
}

template<typename T>
T read(T Values::*field)
{
    QMutexLocker lock(&mutex());
    return values().*field;
}

template<typename T>
void write(T Values::*field, T value)
{
    QMutexLocker lock(&mutex());
    values().*field = std::move(value);
}

} // namespace

QUrl AppSettings::backendUrl() { return read(&Values::backend); }
QUrl AppSettings::publicWebOrigin() { return read(&Values::webOrigin); }
QStringList AppSettings::serviceHosts() { return read(&Values::hosts); }
QString AppSettings::internetProbeHost() { return read(&Values::internetProbeHost); }
QString AppSettings::fallbackInternetProbeHost() { return read(&Values::fallbackInternetProbeHost); }
QUrl AppSettings::signInServiceUrl() { return read(&Values::signInServiceUrl); }
QString AppSettings::signInClientId() { return read(&Values::signInClientId); }
QString AppSettings::googleClientId() { return read(&Values::googleClientId); }
QUrl AppSettings::googleSignInUrl() { return read(&Values::googleSignInUrl); }

QUrl AppSettings::socketUrl()
{
    const QUrl configured = read(&Values::socketUrl);
    if (!configured.isEmpty())
        return configured;
    QUrl url = backendUrl();
    url.setScheme(url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? QStringLiteral("ws")
                                                                                          : QStringLiteral("wss"));
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/v1/ws"));
    url.setQuery(QString());
    url.setFragment(QString());
    url.setUserInfo(QString());
    return url;
}

void AppSettings::setBackendUrl(const QUrl &url) { write(&Values::backend, url); }
void AppSettings::setPublicWebOrigin(const QUrl &url) { write(&Values::webOrigin, url); }
void AppSettings::setServiceHosts(const QStringList &hosts) { write(&Values::hosts, normalisedHosts(hosts)); }
void AppSettings::setInternetProbeHost(const QString &host) { write(&Values::internetProbeHost, host.trimmed()); }
void AppSettings::setFallbackInternetProbeHost(const QString &host)
{
    write(&Values::fallbackInternetProbeHost, host.trimmed());
}
void AppSettings::setSocketUrl(const QUrl &url) { write(&Values::socketUrl, url); }
void AppSettings::setSignInServiceUrl(const QUrl &url) { write(&Values::signInServiceUrl, url); }
void AppSettings::setSignInClientId(const QString &clientId) { write(&Values::signInClientId, clientId.trimmed()); }
void AppSettings::setGoogleClientId(const QString &clientId) { write(&Values::googleClientId, clientId.trimmed()); }
void AppSettings::setGoogleSignInUrl(const QUrl &url) { write(&Values::googleSignInUrl, url); }

void AppSettings::reset()
{
    QMutexLocker lock(&mutex());
    values() = defaults();
}

AppSettings::Scope::Scope()
{
    QMutexLocker lock(&mutex());
    m_saved = values();
}

AppSettings::Scope::~Scope()
{
    QMutexLocker lock(&mutex());
    values() = m_saved;
}
