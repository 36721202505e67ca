#include "services/service_settings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Settings {
    QString internetProbeHost;
    QString fallbackInternetProbeHost;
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
}

ServiceSettings::Scope::~Scope()
{
    QMutexLocker lock(&mutex());
    settings() = Settings{m_internetProbeHost, m_fallbackInternetProbeHost};
}
