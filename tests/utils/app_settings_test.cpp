#include "utils/app_settings.h"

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
