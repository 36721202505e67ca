#include "loopback_wait.h"
#include "scripted_http_server.h"
#include "services/auth_http.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {


AuthHttpResult post(const QUrl &url)
{
    auto result = std::make_shared<std::optional<AuthHttpResult>>();
    QCoro::Task<void> runner = [](QUrl u, std::shared_ptr<std::optional<AuthHttpResult>> out) -> QCoro::Task<void> {
        const QJsonObject body{{QStringLiteral("code"), QStringLiteral("a")}};
        *out = co_await AuthHttp::postJson(u, body);
    }(url, result);
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs));
    return result->value_or(AuthHttpResult{});
}

// Token answers are small: a larger one, declared or streamed, fails as an HTTP failure with a
// clear error before it is held.
TEST(AuthHttpTest, RefusesAnswersAboveTheSmallCap)
{
    ManualAppTimer timer;
    ScriptedHttpServer server;
    const QString tooLarge = QStringLiteral("Request failed: the answer is larger than %1 bytes").arg(AuthHttp::maxAnswerBytes);
    struct Case {
        const char *name;
        Answer answer;
        bool answered;
    };
    const Case cases[] = {
        {"a token", Answer{Answer::respond, 200, R"({"access_token":"t"})"}, true},
        {"a refusal at the cap", Answer{Answer::respond, 401, QByteArray(AuthHttp::maxAnswerBytes, ' ')}, true},
        {"declared above the cap", Answer{Answer::respond, 200, "{", {}, qint64(1) << 30}, false},
        {"streamed above the cap", Answer{Answer::stream, 200, "{", {}, std::nullopt, qint64(16) << 20}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.script = [&c](const SeenRequest &) { return c.answer; };
        const AuthHttpResult result = post(server.url(QStringLiteral("/o/token")));
        EXPECT_EQ(result.answered(), c.answered);
        if (c.answered) {
            EXPECT_EQ(result.statusCode, c.answer.status);
            EXPECT_EQ(result.body, c.answer.body);
        } else {
            EXPECT_EQ(result.failure, AuthHttpResult::Failure::http);
            EXPECT_EQ(result.error, tooLarge);
            EXPECT_TRUE(result.body.isEmpty());
            EXPECT_LT(server.streamed, qint64(8) << 20);
        }
    }
}

} // namespace
