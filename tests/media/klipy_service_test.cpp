#include "../services/scripted_http_server.h"
#include "services/klipy_service.h"
#include "services/media_settings.h"
#include "utils/app_clock.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

class KlipyServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KlipyService::resetForTests();
        MediaSettings::setGifServiceUrl(server.url("/v1"));
        MediaSettings::setGifServiceKey("testkey");
        now = QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
        AppClock::setOverride([this] { return now; });
        server.script = [this](const SeenRequest &r) { return answer(r); };
    }
    void TearDown() override
    {
        AppClock::setOverride({});
        MediaSettings::reset();
        KlipyService::resetForTests();
    }

    ScriptedHttpServer server;
    QDateTime now;
    std::function<Answer(const SeenRequest &)> answer = [](const SeenRequest &) {
        const QJsonObject page{{"result", true},
                               {"data", QJsonObject{{"data", QJsonArray{QJsonObject{
                                                                {"slug", "cat"},
                                                                {"file", QJsonObject{{"md", QJsonObject{{"gif", QJsonObject{{"url", "https://media.test/cat.gif"}}}}}}}}}},
                                                    {"has_next", true}}}};
        return Answer{Answer::respond, 200, QJsonDocument(page).toJson(QJsonDocument::Compact)};
    };
};

} // namespace

TEST_F(KlipyServiceTest, SearchAnswersAPage)
{
    const KlipyResult result = QCoro::waitFor(KlipyService::search("  cats  ", 1));
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.page->gifs.size(), 1);
    EXPECT_EQ(result.page->gifs[0].searchQuery, QString("cats"));
    EXPECT_TRUE(result.page->hasNext);
    ASSERT_EQ(server.count(), 1);
    EXPECT_TRUE(server.seen[0].target.startsWith("/v1/testkey/gifs/search?q=cats&page=1&per_page=24"));
    EXPECT_EQ(server.seen[0].header("accept"), "application/json");
    EXPECT_EQ(server.seen[0].header("user-agent"), "Korvel/0.1");

    QCoro::waitFor(KlipyService::search("   ", 2));
    EXPECT_TRUE(server.seen[1].target.startsWith("/v1/testkey/gifs/trending?page=2"));
}

TEST_F(KlipyServiceTest, RateLimitHoldsLaterRequests)
{
    answer = [](const SeenRequest &) { return Answer{Answer::respond, 429, "", {{"Retry-After", "7200"}}}; };
    const KlipyResult limited = QCoro::waitFor(KlipyService::getTrending(1));
    EXPECT_FALSE(limited.ok());
    EXPECT_TRUE(limited.isRateLimited);
    EXPECT_EQ(KlipyService::rateLimitedUntil(), now.addSecs(3600));
    EXPECT_TRUE(QCoro::waitFor(KlipyService::search("x", 1)).isRateLimited);
    EXPECT_EQ(server.count(), 1);
    now = now.addSecs(3601);
    QCoro::waitFor(KlipyService::search("x", 1));
    EXPECT_EQ(server.count(), 2);
}

TEST_F(KlipyServiceTest, OtherFailuresAreNotRateLimits)
{
    struct KlipyFailureCase {
        const char *label;
        Answer answer;
    };
    const QList<KlipyFailureCase> cases = {
        {"redirect", Answer{Answer::respond, 301, "", {{"Location", "https://elsewhere.test/"}}}},
        {"server error", Answer{Answer::respond, 500, "{}"}},
        {"array body", Answer{Answer::respond, 200, "[1,2]"}},
        {"result false", Answer{Answer::respond, 200, R"({"result":false,"data":[]})"}},
        {"bad utf-8", Answer{Answer::respond, 200, "{\"result\":true,\"data\":\"\xff\xfe\"}"}},
        {"dropped", Answer{Answer::close}},
    };
    for (const auto &c : cases) {
        answer = [c](const SeenRequest &) { return c.answer; };
        const int before = server.count();
        const KlipyResult result = QCoro::waitFor(KlipyService::search("q", 1));
        EXPECT_FALSE(result.ok()) << c.label;
        EXPECT_FALSE(result.isRateLimited) << c.label;
        EXPECT_FALSE(result.error.contains("testkey")) << c.label;
        EXPECT_GE(server.count(), before + 1) << c.label; // not followed anywhere else
    }
    MediaSettings::setGifServiceKey("  ");
    EXPECT_FALSE(KlipyService::isConfigured());
    const int before = server.count();
    EXPECT_FALSE(QCoro::waitFor(KlipyService::search("q", 1)).ok());
    KlipyService::registerShare("slug", "q");
    QCoreApplication::processEvents();
    EXPECT_EQ(server.count(), before);
}

TEST_F(KlipyServiceTest, ShareRegistration)
{
    QList<QByteArray> bodies;
    answer = [&](const SeenRequest &r) {
        bodies.append(r.body);
        return Answer{Answer::respond, 200, "{}"};
    };
    KlipyService::registerShare("", "q");
    KlipyService::registerShare("cat/1", "");
    KlipyService::registerShare("dog", "good dog");
    QElapsedTimer waited;
    waited.start();
    while (bodies.size() < 2 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(bodies.size(), 2);
    QStringList targets;
    for (const auto &r : server.seen)
        targets.append(QString::fromLatin1(r.target));
    EXPECT_TRUE(targets.contains("/v1/testkey/gifs/share/cat%2F1"));
    EXPECT_TRUE(bodies.contains("{}"));
    EXPECT_TRUE(bodies.contains(R"({"q":"good dog"})"));
}
