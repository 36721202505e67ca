#include "l10n/app_localizations.h"
#include "models/social_link.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

namespace {

class SocialLinkTest : public FixedClockTest {};

std::optional<SocialLink> parse(const char *input, SocialPlatform platform)
{
    return SocialLink::parse(QString::fromUtf8(input), platform, QStringLiteral("l1"));
}

} // namespace

TEST_F(SocialLinkTest, NormalisesInputPerPlatform)
{
    using P = SocialPlatform;
    struct Case {
        const char *input;
        P::Value platform;
        const char *value;
        const char *url;
    } cases[] = {
        {"@john_doe", P::instagram, "@john_doe", "https://instagram.com/john_doe"},
        {"@john_doe", P::github, "john_doe", "https://github.com/john_doe"},
        {"https://www.instagram.com/john_doe/?hl=en#top", P::instagram, "@john_doe", "https://instagram.com/john_doe"},
        {"HTTPS://GitHub.com/Octo/", P::github, "Octo", "https://github.com/Octo"},
        {"t.me/durov", P::telegram, "@durov", "https://t.me/durov"},
        {"https://t.me/s/channel_x", P::telegram, "@channel_x", "https://t.me/channel_x"},
        {"t.me/+AbCd", P::telegram, "t.me/+AbCd", "https://t.me/+AbCd"},
        {"telegram.me/joinchat/XyZ", P::telegram, "t.me/joinchat/XyZ", "https://t.me/joinchat/XyZ"},
        {"youtube.com/@chan", P::youtube, "@chan", "https://youtube.com/@chan"},
        {"https://m.youtube.com/channel/UC123", P::youtube, "channel/UC123", "https://youtube.com/channel/UC123"},
        {"chan", P::youtube, "@chan", "https://youtube.com/@chan"},
        {"https://mobile.twitter.com/jack", P::x, "@jack", "https://x.com/jack"},
        {"figma.com/@studio", P::figma, "@studio", "https://figma.com/@studio"},
        {"tiktok.com/@dancer", P::tiktok, "@dancer", "https://tiktok.com/@dancer"},
        {"stackoverflow.com/users/123/jane", P::stackoverflow, "123/jane", "https://stackoverflow.com/users/123/jane"},
        {"rovariz.gg/abc123", P::rovariz, "rovariz.gg/abc123", "https://rovariz.gg/abc123"},
        {"@123456789", P::rovariz, "123456789", "https://rovariz.com/users/123456789"},
        {"linkedin.com/company/acme/", P::linkedin, "company/acme", "https://linkedin.com/company/acme"},
        {"in/jane", P::linkedin, "in/jane", "https://linkedin.com/in/jane"},
        {"https://www.linkedin.com/in/jane", P::linkedin, "in/jane", "https://linkedin.com/in/jane"},
        {"jane", P::linkedin, "in/jane", "https://linkedin.com/in/jane"},
        {"open.spotify.com/artist/4Z8W", P::spotify, "artist/4Z8W", "https://open.spotify.com/artist/4Z8W"},
        {"https://open.spotify.com/user/u77", P::spotify, "u77", "https://open.spotify.com/user/u77"},
        {"steamcommunity.com/profiles/7656", P::steam, "profiles/7656", "https://steamcommunity.com/profiles/7656"},
        {"steamcommunity.com/id/gabe", P::steam, "gabe", "https://steamcommunity.com/id/gabe"},
        {"r/learn", P::reddit, "r/learn", "https://reddit.com/r/learn"},
        {"https://www.reddit.com/r/learn/", P::reddit, "r/learn", "https://reddit.com/r/learn"},
        {"u/sam", P::reddit, "u/sam", "https://reddit.com/user/sam"},
        {"reddit.com/user/sam", P::reddit, "u/sam", "https://reddit.com/user/sam"},
        {"sam", P::reddit, "u/sam", "https://reddit.com/user/sam"},
        {"example.org/docs/", P::website, "example.org/docs", "https://example.org/docs/"},
        {"HTTPS://www.Example.org/a?q=1#f", P::website, "example.org/a", "HTTPS://www.Example.org/a?q=1#f"},
        {"http://site.uz", P::website, "site.uz", "http://site.uz"},
        // A browser opens the host before the backslash; the shown value names that host.
        {"https://evil.example\\@good.example/x", P::website, "evil.example/@good.example/x",
         "https://evil.example/@good.example/x"},
    };
    for (const Case &c : cases) {
        const auto link = parse(c.input, c.platform);
        ASSERT_TRUE(link) << c.input;
        EXPECT_EQ(link->value, QString::fromUtf8(c.value)) << c.input;
        EXPECT_EQ(link->url, QString::fromUtf8(c.url)) << c.input;
        EXPECT_EQ(link->platform, SocialPlatform(c.platform).id()) << c.input;
    }
}

TEST_F(SocialLinkTest, RejectsUnusableInput)
{
    using P = SocialPlatform;
    struct Case {
        const char *input;
        P::Value platform;
    } cases[] = {
        {"   ", P::github},
        {"@@@", P::instagram},
        {"javascript:alert(1)", P::website},
        {"JavaScript:alert(1)", P::github},
        {"data:text/html,x", P::website},
        {"vbscript:x", P::website},
        {"https://github.com/", P::github},
        {"instagram.com/", P::instagram},
        {"youtube.com/", P::youtube},
        {"rovariz.gg/", P::rovariz},
        {"https://t.me/?start=1", P::telegram},
        {"https://", P::website},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse(c.input, c.platform), std::nullopt) << c.input;
}

TEST_F(SocialLinkTest, GeneratesIdAndTrimsLabel)
{
    const auto link = SocialLink::parse(QStringLiteral(" octo "), SocialPlatform::github, {}, QStringLiteral(" Code "));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->label, "Code");
    EXPECT_FALSE(link->isFeatured);
    const QStringList parts = link->id.split(u'_');
    ASSERT_EQ(parts.size(), 3) << link->id.toStdString();
    EXPECT_EQ(parts[0], "github");
    EXPECT_EQ(parts[1], QString::number(nowMs()));
    const int n = parts[2].toInt();
    EXPECT_TRUE(n >= 0 && n < 1000);
    // The same input gives the same id at the same instant.
    EXPECT_EQ(SocialLink::parse(QStringLiteral("octo"), SocialPlatform::github)->id, link->id);
}

TEST(SocialLink, JsonFormAndFeaturedFlag)
{
    struct Case {
        const char *json;
        bool featured;
    } cases[] = {
        {R"({"is_featured":true})", true},
        {R"({"isFeatured":true})", true},
        {R"({"is_featured":1})", true},
        {R"({"is_featured":"true"})", false},
        {R"({"is_featured":2})", false},
        {R"({"is_featured":false,"isFeatured":true})", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SocialLink::fromJson(QJsonDocument::fromJson(c.json).object()).isFeatured, c.featured) << c.json;

    const SocialLink read = SocialLink::fromJson(QJsonDocument::fromJson(R"({"id":5,"value":" x ","platform":null})").object());
    EXPECT_EQ(read.id, "5");
    EXPECT_EQ(read.value, " x ");
    EXPECT_EQ(read.platform, "website");
    EXPECT_EQ(read.toJson().toJson(), R"({"id":"5","platform":"website","value":" x ","url":""})");

    SocialLink full = read;
    full.label = QStringLiteral("Blog");
    full.isFeatured = true;
    EXPECT_EQ(full.toJson().toJson(),
              R"({"id":"5","platform":"website","value":" x ","url":"","label":"Blog","is_featured":true})");
    EXPECT_EQ(SocialLink::fromJson(full.toJson().toJsonObject()), full);
}

TEST(SocialLink, HandleAndDisplayValue)
{
    struct Case {
        const char *platform;
        const char *value;
        const char *url;
        const char *handle;
        const char *display;
    } cases[] = {
        {"instagram", "john", "", "@john", "john"},
        {"instagram", "@john", "", "@john", "@john"},
        {"github", "octo", "", "octo", "octo"},
        {"website", "blog.uz", "", "blog.uz", "blog.uz"},
        {"instagram", "https://instagram.com/john", "", "@john", "https://instagram.com/john"},
        {"github", "", "https://github.com/octo", "octo", "github.com/octo"},
        {"website", "", "https://www.site.uz/", "site.uz", "site.uz"},
        {"website", "", "::not a url", "::not a url", "::not a url"},
        {"telegram", "t.me/+inv", "", "t.me/+inv", "t.me/+inv"},
    };
    for (const Case &c : cases) {
        SocialLink link;
        link.platform = QString::fromUtf8(c.platform);
        link.value = QString::fromUtf8(c.value);
        link.url = QString::fromUtf8(c.url);
        EXPECT_EQ(link.handleOrUsername(), QString::fromUtf8(c.handle)) << c.platform << " " << c.value << c.url;
        EXPECT_EQ(link.displayValue(), QString::fromUtf8(c.display)) << c.platform << " " << c.value << c.url;
    }
}

TEST(SocialPlatform, FromIdAndDetection)
{
    using P = SocialPlatform;
    EXPECT_EQ(P::fromId(QStringLiteral("  Twitter ")), P::x);
    EXPECT_EQ(P::fromId(QStringLiteral("stack_overflow")), P::stackoverflow);
    EXPECT_EQ(P::fromId(QStringLiteral("dev_to")), P::devto);
    EXPECT_EQ(P::fromId(QStringLiteral("GitHub")), P::github);
    EXPECT_EQ(P::fromId(QStringLiteral("myspace")), P::website);
    EXPECT_EQ(P::fromId(QString()), P::website);
    for (const SocialPlatform p : P::all())
        EXPECT_EQ(P::fromId(p.id()), p) << p.id().toStdString();

    struct Case {
        const char *text;
        std::optional<P::Value> platform;
    } cases[] = {
        {"https://t.me/durov", P::telegram},
        {"tg://resolve?domain=x", P::telegram},
        {"instagr.am/p", P::instagram},
        {"https://youtu.be/xyz", P::youtube},
        {"twitter.com/jack", P::x},
        {"octo.github.io", P::github},
        {"https://www.linkedin.com/in/jane", P::linkedin},
        {"rovariz.gg/abc", P::rovariz},
        {"fb.watch/v1", P::facebook},
        {"redd.it/abc", P::reddit},
        {"s.team/p/x", P::steam},
        // Hosts count only as whole names.
        {"https://dropbox.com/s/x", P::website},
        {"chat.meetup.com", P::website},
        {"www.anything", P::website},
        {"example.org", P::website},
        {"hello world.com", std::nullopt},
        {"word.x", std::nullopt},
        {".com", std::nullopt},
        {"   ", std::nullopt},
        {"plain", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto detected = P::tryDetectPlatform(QString::fromUtf8(c.text));
        EXPECT_EQ(detected ? std::optional<P::Value>(detected->value()) : std::nullopt, c.platform) << c.text;
    }
}

TEST(SocialPlatform, LocalizedNames)
{
    EXPECT_EQ(SocialPlatform(SocialPlatform::website).localizedName(AppLocalizations(QStringLiteral("ru"))),
              QString::fromUtf8("Веб-сайт"));
    EXPECT_EQ(SocialPlatform(SocialPlatform::website).localizedName(AppLocalizations(QStringLiteral("uz"))), "Veb-sayt");
    EXPECT_EQ(SocialPlatform(SocialPlatform::website).localizedName(AppLocalizations(QStringLiteral("en"))), "Website");
    EXPECT_EQ(SocialPlatform(SocialPlatform::x).localizedName(AppLocalizations(QStringLiteral("ru"))), "X (Twitter)");
    EXPECT_EQ(SocialPlatform(SocialPlatform::youtube).localizedName(AppLocalizations(QStringLiteral("uz"))), "YouTube");
}
