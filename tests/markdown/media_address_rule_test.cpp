#include "utils/app_settings.h"
#include "utils/markdown/media_address_rule.h"

#include <gtest/gtest.h>

TEST(MediaAddressRule, AllowsHttpsAndOnlyTheLoopbackBackendOverHttp)
{
    struct MediaRuleCase {
        const char *backend;
        const char *address;
        bool allowed;
    } cases[] = {
        {"https://api.korvel.uz", "https://cdn.korvel.uz/e/1.png", true},
        {"https://api.korvel.uz", "HTTPS://cdn.korvel.uz/e/1.png?x=1", true},
        {"https://api.korvel.uz", "https://user:pw@cdn.korvel.uz/e/1.png", false},
        {"https://api.korvel.uz", "https://cdn.korvel.uz\\@evil.example/e.png", false}, // a browser's host is cdn.korvel.uz, user info left
        {"https://api.korvel.uz", "https:///e/1.png", false},
        {"https://api.korvel.uz", "http://cdn.korvel.uz/e/1.png", false},
        {"https://api.korvel.uz", "http://127.0.0.1:8080/media/e.png", false}, // the backend is not local
        {"https://api.korvel.uz", "data:image/png;base64,AAAA", false},
        {"https://api.korvel.uz", "/media/e.png", false},
        {"https://api.korvel.uz", "e.png", false},
        {"https://api.korvel.uz", "file:///etc/passwd", false},
        {"https://api.korvel.uz", "ftp://cdn.korvel.uz/e.png", false},
        {"https://api.korvel.uz", "", false},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/media/e.png", true},
        {"http://127.0.0.1:8080", "http://127.0.0.1:9090/media/e.png", false}, // another local service
        {"http://127.0.0.1:8080", "http://example.org/e.png", false},
        {"http://localhost:8080/api", "http://LOCALHOST:8080/media/e.png", true},
        {"http://127.0.0.1", "http://127.0.0.1/media/e.png", true},
    };
    for (const MediaRuleCase &c : cases) {
        AppSettings::Scope scope;
        ASSERT_TRUE(AppSettings::setBackendUrl(QUrl(QString::fromLatin1(c.backend))));
        EXPECT_EQ(MediaAddressRule::allows(QString::fromLatin1(c.address)), c.allowed) << c.backend << " " << c.address;
    }
}
