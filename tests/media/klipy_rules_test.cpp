#include "services/klipy_service.h"
#include "services/media_settings.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QUrlQuery>

namespace {

QJsonObject klipyItem(const QString &url, const QString &slug = "s")
{
    return {{"slug", slug}, {"file", QJsonObject{{"md", QJsonObject{{"gif", QJsonObject{{"url", url}}}}}}}};
}

QJsonArray klipyItems(int n)
{
    QJsonArray items;
    for (int i = 0; i < n; ++i)
        items.append(klipyItem(QStringLiteral("https://media.gifs.test/%1.gif").arg(i)));
    return items;
}

class KlipyRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaSettings::setGifServiceUrl(QUrl("https://gifs.test/api/v1/"));
        MediaSettings::setGifServiceKey("Key123");
    }
    void TearDown() override { MediaSettings::reset(); }
};

} // namespace

TEST_F(KlipyRules, RequestAddresses)
{
    const QUrl search = KlipyService::searchUrl("c++ & cats", 0, 100, QString("uz"));
    EXPECT_EQ(search.path(), "/api/v1/Key123/gifs/search");
    EXPECT_EQ(search.query(QUrl::FullyEncoded), "q=c%2B%2B%20%26%20cats&page=1&per_page=50&format_filter=gif%2Cwebp%2Cjpg&locale=uz");
    const QUrl trending = KlipyService::trendingUrl(20000, 0, QString());
    EXPECT_EQ(QUrlQuery(trending).queryItemValue("page"), "10000");
    EXPECT_EQ(QUrlQuery(trending).queryItemValue("per_page"), "1");
    EXPECT_FALSE(QUrlQuery(trending).hasQueryItem("locale"));
    EXPECT_FALSE(QUrlQuery(trending).hasQueryItem("q"));
    EXPECT_EQ(KlipyService::shareUrl("a/b?c").path(QUrl::FullyEncoded), "/api/v1/Key123/gifs/share/a%2Fb%3Fc");
    // A key cannot reshape the path.
    MediaSettings::setGifServiceKey("../x?y");
    EXPECT_EQ(KlipyService::trendingUrl(1, 1, {}).path(QUrl::FullyEncoded), "/api/v1/..%2Fx%3Fy/gifs/trending");
}

TEST(KlipyRulesRetryAfter, Seconds)
{
    const QList<std::pair<std::optional<QString>, int>> cases = {
        {std::nullopt, 30}, {"0", 1}, {"7200", 3600}, {"12", 12}, {"Wed, 21 Oct 2026 07:28:00 GMT", 30}, {"1.5", 30}};
    for (const auto &[header, seconds] : cases)
        EXPECT_EQ(KlipyService::retryAfterSeconds(header), seconds);
}

TEST(KlipyRulesParse, Pages)
{
    struct ParseCase {
        const char *label;
        QJsonObject json;
        int perPage;
        bool ok;
        int count;
        int page;
        bool hasNext;
    };
    QJsonArray dup = klipyItems(2);
    dup.append(klipyItem("https://media.gifs.test/0.gif"));
    dup.append(QJsonObject{{"slug", "nomedia"}});
    dup.append(7);
    const QList<ParseCase> cases = {
        {"array full page", {{"result", true}, {"data", klipyItems(24)}}, 24, true, 24, 3, true},
        {"array short page", {{"result", true}, {"data", klipyItems(23)}}, 24, true, 23, 3, false},
        {"array with paging", {{"result", true}, {"data", klipyItems(2)}, {"current_page", 5}, {"has_next", false}}, 2, true, 2, 5, false},
        {"object", {{"result", true}, {"data", QJsonObject{{"data", klipyItems(3)}, {"current_page", 4}, {"has_next", true}}}}, 24, true, 3, 4, true},
        {"object without paging", {{"result", true}, {"data", QJsonObject{{"data", klipyItems(3)}}}}, 3, true, 3, 3, false},
        {"duplicates and bad items", {{"result", true}, {"data", dup}}, 24, true, 2, 3, false},
        {"scalar data", {{"result", true}, {"data", 5}}, 24, true, 0, 3, false},
        {"result false", {{"result", false}, {"data", klipyItems(1)}}, 24, false, 0, 0, false},
        {"result missing", {{"data", klipyItems(1)}}, 24, false, 0, 0, false},
        {"data null", {{"result", true}, {"data", QJsonValue::Null}}, 24, false, 0, 0, false},
        {"bad has_next", {{"result", true}, {"data", klipyItems(1)}, {"has_next", "yes"}}, 24, false, 0, 0, false},
        {"bad current_page", {{"result", true}, {"data", QJsonObject{{"current_page", "2"}}}}, 24, false, 0, 0, false},
    };
    for (const auto &c : cases) {
        const KlipyResult result = KlipyService::parseResponse(c.json, 3, c.perPage, QString("cats"));
        ASSERT_EQ(result.ok(), c.ok) << c.label;
        EXPECT_FALSE(result.isRateLimited) << c.label;
        if (!result.ok())
            continue;
        EXPECT_EQ(result.page->gifs.size(), c.count) << c.label;
        EXPECT_EQ(result.page->currentPage, c.page) << c.label;
        EXPECT_EQ(result.page->hasNext, c.hasNext) << c.label;
    }
}
