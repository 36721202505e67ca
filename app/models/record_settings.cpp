#include "models/record_settings.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Settings {
    QUrl backend;
    QUrl webOrigin;
    QStringList hosts;
};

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

Settings defaults()
{
    return Settings{
        addressFromEnvironment("KORVEL_SERVER", QStringLiteral("https://api.korvel.uz")),
        addressFromEnvironment("KORVEL_WEB_ORIGIN", QStringLiteral("https://korvel.uz")),
        {QStringLiteral("korvel.uz"), QStringLiteral("www.korvel.uz"), QStringLiteral("app.korvel.uz")},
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

} // namespace

QUrl RecordSettings::backendUrl()
{
    QMutexLocker lock(&mutex());
    return settings().backend;
}

QUrl RecordSettings::publicWebOrigin()
{
    QMutexLocker lock(&mutex());
    return settings().webOrigin;
}

QStringList RecordSettings::serviceHosts()
{
    QMutexLocker lock(&mutex());
    return settings().hosts;
}

void RecordSettings::setBackendUrl(const QUrl &url)
{
    QMutexLocker lock(&mutex());
    settings().backend = url;
}

void RecordSettings::setPublicWebOrigin(const QUrl &url)
{
    QMutexLocker lock(&mutex());
    settings().webOrigin = url;
}

void RecordSettings::setServiceHosts(const QStringList &hosts)
{
    QMutexLocker lock(&mutex());
    settings().hosts = normalisedHosts(hosts);
}

void RecordSettings::reset()
{
    QMutexLocker lock(&mutex());
    settings() = defaults();
}

RecordSettings::Scope::Scope()
    : m_backend(backendUrl()), m_webOrigin(publicWebOrigin()), m_hosts(serviceHosts())
{
}

RecordSettings::Scope::~Scope()
{
    QMutexLocker lock(&mutex());
    settings() = Settings{m_backend, m_webOrigin, m_hosts};
}
