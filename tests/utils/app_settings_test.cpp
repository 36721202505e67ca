#include "environment_scope.h"
#include "utils/app_settings.h"

#include <QList>
#include <algorithm>
#include <span>
#include <vector>
#include <gtest/gtest.h>

TEST(AppSettings, EnvironmentOverridesTheDefaultsWhenItHoldsAnAddress)
{
    AppSettings::Scope restore;
    const QByteArray oldServer = qgetenv("KORVEL_SERVER"), oldOrigin = qgetenv("KORVEL_WEB_ORIGIN");

    struct Case {
        const char *server;
        const char *expected;
    } cases[] = {
        {"http://127.0.0.1:8080/prefix", "http://127.0.0.1:8080/prefix"},
        {"  https://api.example.org  ", "https://api.example.org"},
        {"", "https://api.korvel.uz"},
        {"not a url", "https://api.korvel.uz"},
        {"file:///etc/passwd", "https://api.korvel.uz"},
    };
    for (const Case &c : cases) {
        qputenv("KORVEL_SERVER", c.server);
        qputenv("KORVEL_WEB_ORIGIN", "http://localhost:3000");
        AppSettings::reset();
        EXPECT_EQ(AppSettings::backendUrl(), QUrl(QString::fromUtf8(c.expected))) << c.server;
        EXPECT_EQ(AppSettings::publicWebOrigin(), QUrl(QStringLiteral("http://localhost:3000")));
    }
    EXPECT_EQ(AppSettings::serviceHosts(), (QStringList{"korvel.uz", "www.korvel.uz", "app.korvel.uz"}));
    AppSettings::setServiceHosts({QStringLiteral(" School.Example "), QString(), QStringLiteral("school.example")});
    EXPECT_EQ(AppSettings::serviceHosts(), QStringList{QStringLiteral("school.example")});

    oldServer.isNull() ? qunsetenv("KORVEL_SERVER") : qputenv("KORVEL_SERVER", oldServer);
    oldOrigin.isNull() ? qunsetenv("KORVEL_WEB_ORIGIN") : qputenv("KORVEL_WEB_ORIGIN", oldOrigin);
}

namespace {


using Address = AppSettings::Address;

struct AddressSetting {
    Address address;
    const char *variable;
    bool (*set)(const QUrl &, const QString &);
    QUrl (*get)();
    const char *fallback;
};

const AddressSetting kAddressSettings[] = {
    {Address::backend, "KORVEL_SERVER", &AppSettings::setBackendUrl, &AppSettings::backendUrl, "https://api.korvel.uz"},
    {Address::webOrigin, "KORVEL_WEB_ORIGIN", &AppSettings::setPublicWebOrigin, &AppSettings::publicWebOrigin, "https://korvel.uz"},
    {Address::signInService, "KORVEL_SIGNIN_URL", &AppSettings::setSignInServiceUrl, &AppSettings::signInServiceUrl,
     "https://accounts.demra.uz"},
    {Address::googleSignIn, "KORVEL_GOOGLE_SIGNIN_URL", &AppSettings::setGoogleSignInUrl, &AppSettings::googleSignInUrl,
     "https://accounts.google.com"},
    {Address::socket, "KORVEL_SOCKET_URL", &AppSettings::setSocketUrl, &AppSettings::socketUrl, "wss://api.korvel.uz/api/v1/ws"},
};

struct AddressCase {
    const char *value;
    bool accepted;
};

// Addresses of the servers the client talks to: https everywhere, http only on loopback hosts.
const AddressCase kWebAddresses[] = {
    {"https://api.example.org", true},
    {"https://api.example.org:8443/prefix", true},
    {"http://127.0.0.1:8080", true},
    {"http://127.45.6.7/prefix", true},
    {"http://localhost:3000", true},
    {"http://LocalHost:3000", true},
    {"http://[::1]:9000", true},
    {"http://api.example.org", false},
    {"http://128.0.0.1", false},
    {"http://[::2]:9000", false},
    {"http://localhost@evil.example", false},
    {"http://127.0.0.1:80@evil.example/", false},
    {"http://localhost.evil.example", false},
    {"http://127.0.0.1.evil.example", false},
    {"http://user:s3cret@evil.example/s3cret?token=s3cret#s3cret", false},
    {"ws://127.0.0.1:8080", false},
    {"wss://api.example.org", false},
    {"file:///etc/passwd", false},
    {"//api.example.org", false},
    {"not a url", false},
};

// The socket's own: wss everywhere, ws only on loopback hosts.
const AddressCase kSocketAddresses[] = {
    {"wss://rt.example/ws", true},
    {"ws://127.0.0.1:9000/api/v1/ws", true},
    {"ws://localhost/ws", true},
    {"ws://[::1]/ws", true},
    {"ws://rt.example/ws", false},
    {"ws://localhost@evil.example/ws", false},
    {"ws://u:s3cret@rt.example/ws?ticket=s3cret", false},
    {"https://rt.example/ws", false},
    {"http://127.0.0.1/ws", false},
    {"junk", false},
};

} // namespace

// Every server address setting takes the same rule whether its value comes from a setter (the
// command line goes through one) or the environment; a refused value leaves the default, and
// its refusal names the setting, the source, the scheme and the host, never the rest.
TEST(AppSettings, ServerAddressesAreHttpsUnlessTheHostIsLoopback)
{
    EnvironmentScope environment;
    for (const AddressSetting &setting : kAddressSettings) {
        const bool socket = setting.address == Address::socket;
        for (const AddressCase &c : socket ? std::span<const AddressCase>(kSocketAddresses) : std::span<const AddressCase>(kWebAddresses)) {
            SCOPED_TRACE(std::string(setting.variable) + " = " + c.value);
            const QUrl url(QString::fromUtf8(c.value), QUrl::StrictMode);
            const QUrl expected = c.accepted ? url : QUrl(QString::fromUtf8(setting.fallback));
            for (const bool fromEnvironment : {false, true}) {
                SCOPED_TRACE(fromEnvironment ? "environment" : "setter");
                AppSettings::Scope restore;
                environment.set(setting.variable, fromEnvironment ? QByteArray(c.value) : QByteArray());
                AppSettings::reset();
                if (!fromEnvironment)
                    EXPECT_EQ(setting.set(url, QStringLiteral("--test")), c.accepted);
                EXPECT_EQ(setting.get(), expected);

                const QList<AppSettings::Refusal> refusals = AppSettings::refusals();
                ASSERT_EQ(refusals.size(), c.accepted ? 0 : 1);
                if (c.accepted)
                    continue;
                const AppSettings::Refusal &refusal = refusals.first();
                EXPECT_EQ(refusal.setting, setting.address);
                EXPECT_EQ(refusal.source, fromEnvironment ? QString::fromLatin1(setting.variable) : QStringLiteral("--test"));
                EXPECT_EQ(refusal.scheme, url.scheme().toLower());
                EXPECT_FALSE(refusal.reason.isEmpty());
                EXPECT_TRUE(refusal.summary().contains(AppSettings::settingName(setting.address)));
                for (const char *secret : {"s3cret", "user", "/ws", "/etc"})
                    EXPECT_FALSE(refusal.summary().contains(QLatin1String(secret))) << refusal.summary().toStdString();
            }
        }
        environment.set(setting.variable, QByteArray());
    }
}

// The host that counts is the one the network connects to, and the refusal says so.
TEST(AppSettings, RefusalNamesTheHostTheNetworkWouldUse)
{
    EnvironmentScope environment;
    environment.set("KORVEL_SERVER", "http://localhost@evil.example/x?token=t0k3n");
    environment.set("KORVEL_SOCKET_URL", "ws://[::2]:9/ws");
    environment.set("KORVEL_SIGNIN_URL", "not a url");
    AppSettings::reset();
    QStringList summaries;
    for (const AppSettings::Refusal &refusal : AppSettings::refusals())
        summaries.append(refusal.summary());
    EXPECT_EQ(summaries, (QStringList{
                             "KORVEL_SERVER: http://evil.example refused as the backend address (http is allowed only for "
                             "loopback hosts, use https)",
                             "KORVEL_SOCKET_URL: ws://[::2] refused as the socket address (ws is allowed only for loopback "
                             "hosts, use wss)",
                             "KORVEL_SIGNIN_URL: a value refused as the sign-in service address (not an absolute address "
                             "with a host)",
                         }));

    // The same refusal again is reported once; the derived socket follows the default backend.
    EXPECT_FALSE(AppSettings::setBackendUrl(QUrl(QStringLiteral("http://localhost@evil.example/y")), QStringLiteral("KORVEL_SERVER")));
    EXPECT_EQ(AppSettings::refusals().size(), 3);
    AppSettings::setSocketUrl(QUrl());
    EXPECT_EQ(AppSettings::socketUrl(), QUrl(QStringLiteral("wss://api.korvel.uz/api/v1/ws")));
    ASSERT_TRUE(AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:8080"))));
    EXPECT_EQ(AppSettings::socketUrl(), QUrl(QStringLiteral("ws://127.0.0.1:8080/api/v1/ws")));
}
