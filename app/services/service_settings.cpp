#include "services/service_settings.h"

#include "models/record_settings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Settings {
    QString internetProbeHost;
    QString fallbackInternetProbeHost;
    QUrl socketUrl; // empty: derived from the backend address
    QUrl signInServiceUrl;
    QString signInClientId;
    QString googleClientId;
    QUrl googleSignInUrl;
};

QString hostFromEnvironment(const char *name, const QString &fallback)
{
    const QString text = qEnvironmentVariable(name).trimmed();
    return text.isEmpty() ? fallback : text;
}

Settings defaults()
{
    return Settings{
        hostFromEnvironment("KORVEL_INTERNET_PROBE_HOST", QStringLiteral("google.com")),
        hostFromEnvironment("KORVEL_FALLBACK_INTERNET_PROBE_HOST", QStringLiteral("cloudflare.com")),
        QUrl(qEnvironmentVariable("KORVEL_SOCKET_URL").trimmed()),
        QUrl(hostFromEnvironment("KORVEL_SIGNIN_URL", QStringLiteral("https://accounts.demra.uz"))),
        hostFromEnvironment("KORVEL_SIGNIN_CLIENT_ID", QStringLiteral("korvel-desktop")),
        hostFromEnvironment("KORVEL_GOOGLE_CLIENT_ID", QStringLiteral("korvel-desktop-google")),
        QUrl(hostFromEnvironment("KORVEL_GOOGLE_SIGNIN_URL", QStringLiteral("https://accounts.google.com"))),
    };
}

QMutex &mutex()
{
    static QMutex m;
    return m;
}

Settings &settings()
{
    static Settings s = defaults();
    return s;
}

} // namespace

QString ServiceSettings::internetProbeHost()
{
    QMutexLocker lock(&mutex());
    return settings().internetProbeHost;
}

QString ServiceSettings::fallbackInternetProbeHost()
{
    QMutexLocker lock(&mutex());
    return settings().fallbackInternetProbeHost;
}

QUrl ServiceSettings::socketUrl()
{
    {
        QMutexLocker lock(&mutex());
        if (!settings().socketUrl.isEmpty())
            return settings().socketUrl;
    }
    QUrl url = RecordSettings::backendUrl();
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

void ServiceSettings::setSocketUrl(const QUrl &url)
{
    QMutexLocker lock(&mutex());
    settings().socketUrl = url;
}

QUrl ServiceSettings::signInServiceUrl()
{
    QMutexLocker lock(&mutex());
    return settings().signInServiceUrl;
}

QString ServiceSettings::signInClientId()
{
    QMutexLocker lock(&mutex());
    return settings().signInClientId;
}

void ServiceSettings::setSignInServiceUrl(const QUrl &url)
{
    QMutexLocker lock(&mutex());
    settings().signInServiceUrl = url;
}

void ServiceSettings::setSignInClientId(const QString &clientId)
{
    QMutexLocker lock(&mutex());
    settings().signInClientId = clientId.trimmed();
}

QString ServiceSettings::googleClientId()
{
    QMutexLocker lock(&mutex());
    return settings().googleClientId;
}

QUrl ServiceSettings::googleSignInUrl()
{
    QMutexLocker lock(&mutex());
    return settings().googleSignInUrl;
}

void ServiceSettings::setGoogleClientId(const QString &clientId)
{
    QMutexLocker lock(&mutex());
    settings().googleClientId = clientId.trimmed();
}

void ServiceSettings::setGoogleSignInUrl(const QUrl &url)
{
    QMutexLocker lock(&mutex());
    settings().googleSignInUrl = url;
}

void ServiceSettings::setInternetProbeHost(const QString &host)
{
    QMutexLocker lock(&mutex());
    settings().internetProbeHost = host.trimmed();
}

void ServiceSettings::setFallbackInternetProbeHost(const QString &host)
{
    QMutexLocker lock(&mutex());
    settings().fallbackInternetProbeHost = host.trimmed();
}

void ServiceSettings::reset()
{
    QMutexLocker lock(&mutex());
    settings() = defaults();
}

ServiceSettings::Scope::Scope()
    : m_internetProbeHost(internetProbeHost()), m_fallbackInternetProbeHost(fallbackInternetProbeHost())
{
    QMutexLocker lock(&mutex());
    m_socketUrl = settings().socketUrl;
    m_signInServiceUrl = settings().signInServiceUrl;
    m_signInClientId = settings().signInClientId;
    m_googleClientId = settings().googleClientId;
    m_googleSignInUrl = settings().googleSignInUrl;
}

ServiceSettings::Scope::~Scope()
{
    QMutexLocker lock(&mutex());
    settings() = Settings{m_internetProbeHost, m_fallbackInternetProbeHost, m_socketUrl, m_signInServiceUrl, m_signInClientId,
                          m_googleClientId, m_googleSignInUrl};
}
