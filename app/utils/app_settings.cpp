#include "utils/app_settings.h"

#include <atomic>

#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>

namespace {

using Values = AppSettings::Values;
using Address = AppSettings::Address;
using Refusal = AppSettings::Refusal;

void addRefusal(QList<Refusal> &refusals, Address setting, const QString &source, const QUrl &url, const QString &reason)
{
    // Scheme and host only: never the user information, path, query or fragment.
    const Refusal refusal{setting, source, url.scheme().toLower(), url.host(QUrl::FullyEncoded).toLower(), reason};
    if (!refusals.contains(refusal))
        refusals.append(refusal);
}

// The address in a KORVEL_* variable when it is one the setting accepts; the fallback (with the
// refusal recorded) otherwise. An unset or blank variable is no refusal.
QUrl addressFromEnvironment(const char *name, Address setting, const QUrl &fallback, QList<Refusal> &refusals)
{
    const QString text = qEnvironmentVariable(name).trimmed();
    if (text.isEmpty())
        return fallback;
    const QUrl url(text, QUrl::StrictMode);
    if (const std::optional<QString> reason = AppSettings::addressRefusal(setting, url)) {
        addRefusal(refusals, setting, QString::fromLatin1(name), url, *reason);
        return fallback;
    }
    return url;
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
    Values v;
    v.backend = addressFromEnvironment("KORVEL_SERVER", Address::backend, QUrl(QStringLiteral("https://api.korvel.uz")), v.refusals);
    v.webOrigin = addressFromEnvironment("KORVEL_WEB_ORIGIN", Address::webOrigin, QUrl(QStringLiteral("https://korvel.uz")), v.refusals);
    v.hosts = {QStringLiteral("korvel.uz"), QStringLiteral("www.korvel.uz"), QStringLiteral("app.korvel.uz")};
    v.linkProductHosts = {QStringLiteral("korvel.app")};
    v.linkSignInHosts = {QStringLiteral("demra.uz")};
    v.linkRegionalHosts = {QStringLiteral("korvel.ru")};
    v.internetProbeHost = textFromEnvironment("KORVEL_INTERNET_PROBE_HOST", QStringLiteral("google.com"));
    v.fallbackInternetProbeHost = textFromEnvironment("KORVEL_FALLBACK_INTERNET_PROBE_HOST", QStringLiteral("cloudflare.com"));
    v.socketUrl = addressFromEnvironment("KORVEL_SOCKET_URL", Address::socket, QUrl(), v.refusals);
    v.signInServiceUrl = addressFromEnvironment("KORVEL_SIGNIN_URL", Address::signInService,
                                                QUrl(QStringLiteral("https://accounts.demra.uz")), v.refusals);
    v.signInClientId = textFromEnvironment("KORVEL_SIGNIN_CLIENT_ID", QStringLiteral("korvel-desktop"));
    v.googleClientId = textFromEnvironment("KORVEL_GOOGLE_CLIENT_ID", QStringLiteral("korvel-desktop-google"));
    v.googleSignInUrl = addressFromEnvironment("KORVEL_GOOGLE_SIGNIN_URL", Address::googleSignIn,
                                               QUrl(QStringLiteral("https://accounts.google.com")), v.refusals);
    return v;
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

std::atomic<quint64> g_settingsGeneration{1};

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
    ++g_settingsGeneration;
}

// The address goes in when the setting accepts it; otherwise the refusal is recorded.
bool writeAddress(QUrl Values::*field, Address setting, const QUrl &url, const QString &source)
{
    const std::optional<QString> reason = AppSettings::addressRefusal(setting, url);
    QMutexLocker lock(&mutex());
    if (reason) {
        addRefusal(values().refusals, setting, source, url, *reason);
        return false;
    }
    values().*field = url;
    ++g_settingsGeneration;
    return true;
}

} // namespace

QString AppSettings::settingName(Address setting)
{
    switch (setting) {
    case Address::backend:
        return QStringLiteral("backend address");
    case Address::webOrigin:
        return QStringLiteral("public web origin");
    case Address::signInService:
        return QStringLiteral("sign-in service address");
    case Address::googleSignIn:
        return QStringLiteral("Google sign-in address");
    case Address::socket:
        return QStringLiteral("socket address");
    }
    return QString();
}

bool AppSettings::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    if (!address.setAddress(host))
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return (address.toIPv4Address() >> 24) == 127;
    return address.protocol() == QAbstractSocket::IPv6Protocol && address.scopeId().isEmpty()
        && address == QHostAddress(QHostAddress::LocalHostIPv6);
}

std::optional<QString> AppSettings::addressRefusal(Address setting, const QUrl &url)
{
    // The host is what the network connects to, so "http://localhost@evil.example" is remote.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return QStringLiteral("not an absolute address with a host");
    const bool socket = setting == Address::socket;
    const QString secure = socket ? QStringLiteral("wss") : QStringLiteral("https");
    const QString plain = socket ? QStringLiteral("ws") : QStringLiteral("http");
    const QString scheme = url.scheme().toLower();
    if (scheme == secure)
        return std::nullopt;
    if (scheme == plain) {
        if (isLoopbackHost(url.host()))
            return std::nullopt;
        return QStringLiteral("%1 is allowed only for loopback hosts, use %2").arg(plain, secure);
    }
    return QStringLiteral("the scheme must be %1, or %2 for loopback hosts").arg(secure, plain);
}

QString AppSettings::Refusal::summary() const
{
    QString shown = scheme.isEmpty() ? QString() : scheme + QLatin1Char(':');
    if (!host.isEmpty())
        shown += QStringLiteral("//") + (host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host);
    if (shown.isEmpty())
        shown = QStringLiteral("a value");
    return QStringLiteral("%1: %2 refused as the %3 (%4)").arg(source, shown, settingName(setting), reason);
}

QUrl AppSettings::backendUrl() { return read(&Values::backend); }
QUrl AppSettings::publicWebOrigin() { return read(&Values::webOrigin); }
QStringList AppSettings::serviceHosts() { return read(&Values::hosts); }
QStringList AppSettings::linkHosts(LinkHostGroup group)
{
    QStringList hosts = normalisedHosts(QStringList{publicWebOrigin().host()} + read(&Values::linkProductHosts));
    if (group != LinkHostGroup::product)
        hosts = normalisedHosts(hosts + read(&Values::linkSignInHosts));
    if (group == LinkHostGroup::all)
        hosts = normalisedHosts(hosts + read(&Values::linkRegionalHosts));
    return hosts;
}

void AppSettings::setLinkHosts(const QStringList &product, const QStringList &signIn, const QStringList &regional)
{
    write(&Values::linkProductHosts, normalisedHosts(product));
    write(&Values::linkSignInHosts, normalisedHosts(signIn));
    write(&Values::linkRegionalHosts, normalisedHosts(regional));
}

QString AppSettings::internetProbeHost() { return read(&Values::internetProbeHost); }
QString AppSettings::fallbackInternetProbeHost() { return read(&Values::fallbackInternetProbeHost); }
QUrl AppSettings::signInServiceUrl() { return read(&Values::signInServiceUrl); }
QString AppSettings::signInClientId() { return read(&Values::signInClientId); }
QString AppSettings::googleClientId() { return read(&Values::googleClientId); }
QUrl AppSettings::googleSignInUrl() { return read(&Values::googleSignInUrl); }
QList<AppSettings::Refusal> AppSettings::refusals() { return read(&Values::refusals); }

QUrl AppSettings::socketUrl()
{
    const QUrl configured = read(&Values::socketUrl);
    if (!configured.isEmpty())
        return configured;
    // The backend is http only on a loopback host, so ws is too.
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

bool AppSettings::setBackendUrl(const QUrl &url, const QString &source)
{
    return writeAddress(&Values::backend, Address::backend, url, source);
}

bool AppSettings::setPublicWebOrigin(const QUrl &url, const QString &source)
{
    return writeAddress(&Values::webOrigin, Address::webOrigin, url, source);
}

void AppSettings::setServiceHosts(const QStringList &hosts) { write(&Values::hosts, normalisedHosts(hosts)); }
void AppSettings::setInternetProbeHost(const QString &host) { write(&Values::internetProbeHost, host.trimmed()); }
void AppSettings::setFallbackInternetProbeHost(const QString &host)
{
    write(&Values::fallbackInternetProbeHost, host.trimmed());
}

bool AppSettings::setSocketUrl(const QUrl &url, const QString &source)
{
    if (url.isEmpty()) {
        write(&Values::socketUrl, QUrl());
        return true;
    }
    return writeAddress(&Values::socketUrl, Address::socket, url, source);
}

bool AppSettings::setSignInServiceUrl(const QUrl &url, const QString &source)
{
    return writeAddress(&Values::signInServiceUrl, Address::signInService, url, source);
}

void AppSettings::setSignInClientId(const QString &clientId) { write(&Values::signInClientId, clientId.trimmed()); }
void AppSettings::setGoogleClientId(const QString &clientId) { write(&Values::googleClientId, clientId.trimmed()); }

bool AppSettings::setGoogleSignInUrl(const QUrl &url, const QString &source)
{
    return writeAddress(&Values::googleSignInUrl, Address::googleSignIn, url, source);
}

void AppSettings::reset()
{
    Values fresh = defaults();
    QMutexLocker lock(&mutex());
    values() = std::move(fresh);
    ++g_settingsGeneration;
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
    ++g_settingsGeneration;
}

quint64 AppSettings::generation()
{
    return g_settingsGeneration.load();
}
