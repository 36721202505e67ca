#include "loopback_wait.h"
#include "scripted_http_server.h"
#include "utils/app_settings.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "services/api_client_events.h"
#include "services/api_exchange.h"
#include "services/api_reachability.h"
#include "services/api_routes.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/token_refresher.h"
#include "utils/deferred.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {


class FakeApiReachability final : public ApiReachability {
public:
    bool allowed = true;
    int successes = 0;
    int serverDowns = 0;
    int failures = 0;
    std::vector<std::function<void()>> transportCallbacks;

    bool canPerformOnlineAction() const override { return allowed; }
    void reportNetworkSuccess() override { ++successes; }
    void reportServerDown() override { ++serverDowns; }
    void reportNetworkFailure() override { ++failures; }
    void registerOnTransportSwitched(std::function<void()> callback) override { transportCallbacks.push_back(std::move(callback)); }
    int reports() const { return successes + serverDowns + failures; }
};

// A refresh that ends when the test says, storing the new token on success.
class FakeRefresher final : public TokenRefresher {
public:
    int calls = 0;
    Deferred<bool> outcome;
    bool refusedByServer = false;

    QCoro::Task<bool> refreshToken() override
    {
        ++calls;
        const bool refreshed = co_await outcome;
        if (refreshed)
            co_await StorageService::saveAccessToken(QStringLiteral("new-token"));
        co_return refreshed;
    }
    bool lastRefreshFailedDueToAuth() const override { return refusedByServer; }
};

// A request started now whose envelope the test reads when it has arrived.
struct PendingCall {
    std::shared_ptr<std::optional<ApiResponse>> result = std::make_shared<std::optional<ApiResponse>>();
    QCoro::Task<void> runner;

    bool done() const { return result->has_value(); }
    const ApiResponse &response() const { return **result; }
};

QCoro::Task<void> collect(QCoro::Task<ApiResponse> task, std::shared_ptr<std::optional<ApiResponse>> out)
{
    *out = co_await std::move(task);
}

class ApiClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OfflineCacheService::setFolder(dir.path());
        AppSettings::setBackendUrl(server.url(QStringLiteral("/prefix/")));
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        QCoro::waitFor(StorageService::saveTokens(QStringLiteral("old-token"), QStringLiteral("refresh")));
        QCoro::waitFor(StorageService::saveUserId(account));
        ApiClient::setReachability(reachability);
        ApiClient::resetConnectionPool();
    }
    void TearDown() override
    {
        ApiClient::setAuthService(nullptr);
        ApiClient::setOnSessionExpired({});
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
    }

    PendingCall start(QCoro::Task<ApiResponse> task)
    {
        PendingCall pending;
        pending.runner = collect(std::move(task), pending.result);
        return pending;
    }
    ApiResponse finish(const PendingCall &pending)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending.done(); }, kWaitMs));
        return pending.done() ? pending.response() : ApiResponse::failure(QStringLiteral("test: no result"));
    }
    ApiResponse run(QCoro::Task<ApiResponse> task) { return finish(start(std::move(task))); }

    // Waits until a short wait (a retry delay) is scheduled and returns its length.
    qint64 nextShortWait()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return timer.msUntilNext() >= 0 && timer.msUntilNext() < 5000; }, kWaitMs));
        return timer.msUntilNext();
    }

    QUrl address(const QString &path) { return ApiAddress::build(path); }
    std::optional<QString> cached(const QString &path) { return QCoro::waitFor(OfflineCacheService::getCachedResponse(account, address(path))); }
    void cache(const QString &path, const QString &body)
    {
        QCoro::waitFor(OfflineCacheService::cacheResponse(account, body, address(path)));
    }

    ManualAppTimer timer; // before everything that schedules on it
    QTemporaryDir dir;
    AppSettings::Scope settings;
    ScriptedHttpServer server;
    std::shared_ptr<FakeApiReachability> reachability = std::make_shared<FakeApiReachability>();
    const QString account = QStringLiteral("42");
};

// The address, the headers and the body as the server sees them; the envelope as built.
TEST_F(ApiClientTest, SendsTheBuiltRequestAndReturnsTheEnvelope)
{
    server.script = [](const SeenRequest &) {
        return Answer{Answer::respond, 201, R"({"ok":true})", {{"Retry-After", "120"}, {"X-Total-Public-Academies", "7"}}};
    };
    const ApiResponse response = run(ApiClient::request(QStringLiteral("post"), QStringLiteral("/api/v1/search?q=x&page=2"),
                                                        {.body = QJsonObject{{QStringLiteral("text"), QStringLiteral("c++ é")}},
                                                         .queryParams = {{QStringLiteral("q"), QStringLiteral("c++ a&b")}}}));
    ASSERT_EQ(server.count(), 1);
    const SeenRequest &seen = server.seen.first();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/prefix/api/v1/search?q=c%2B%2B+a%26b&page=2");
    EXPECT_EQ(seen.header("authorization"), "Bearer old-token");
    EXPECT_EQ(seen.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(seen.header("accept"), "application/json");
    EXPECT_EQ(QJsonDocument::fromJson(seen.body).object().value(QStringLiteral("text")).toString(), QStringLiteral("c++ é"));

    EXPECT_EQ(response.statusCode(), 201);
    EXPECT_EQ(response.error(), std::nullopt);
    EXPECT_TRUE(response.json().value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(response.retryAfter(), 120);
    EXPECT_EQ(response.header(QStringLiteral("X-Total-Public-Academies")), QStringLiteral("7"));
    EXPECT_FALSE(response.fromCache());
    EXPECT_EQ(reachability->successes, 1);

    // A GET without a body still carries the content type; without a token, no Authorization.
    QCoro::waitFor(StorageService::saveAccessToken(QString()));
    run(ApiClient::get(QStringLiteral("api/v1/friends/requests")));
    EXPECT_EQ(server.seen.last().target, "/prefix/api/v1/friends/requests");
    EXPECT_EQ(server.seen.last().header("content-type"), "application/json; charset=utf-8");
    EXPECT_FALSE(server.seen.last().headers.contains("authorization"));
}

// Unsafe methods are never retried: each status gives its envelope and one report at once.
TEST_F(ApiClientTest, StatusesOfAPostReachTheCallerWithTheirReports)
{
    struct Case {
        int status;
        int successes, serverDowns;
    };
    const Case cases[] = {{200, 1, 0}, {404, 1, 0}, {429, 1, 0}, {500, 0, 1}, {503, 0, 1}, {504, 0, 1}, {401, 1, 0}};
    for (const Case &c : cases) {
        *reachability = FakeApiReachability();
        const int before = server.count();
        server.script = [&](const SeenRequest &) { return Answer{Answer::respond, c.status, R"({"error":"x"})"}; };
        const ApiResponse response = run(ApiClient::post(QStringLiteral("/api/v1/friends/requests")));
        EXPECT_EQ(server.count() - before, 1) << c.status;
        EXPECT_EQ(response.statusCode(), c.status);
        EXPECT_EQ(response.body(), QStringLiteral(R"({"error":"x"})"));
        EXPECT_EQ(reachability->successes, c.successes) << c.status;
        EXPECT_EQ(reachability->serverDowns, c.serverDowns) << c.status;
        EXPECT_EQ(reachability->failures, 0);
    }
}

// A read that keeps answering 5xx is retried after the table's exact waits, reports the
// server down once at the end, and falls back to the cached snapshot when there is one.
TEST_F(ApiClientTest, TransientRetriesWaitTheTableDelaysThenFallBackToTheSnapshot)
{
    struct Case {
        int maxRetries;
        std::vector<qint64> waits;
        bool snapshot;
    };
    const Case cases[] = {{2, {180, 400}, true}, {3, {250, 600, 1100}, false}, {0, {}, false}};
    const QString path = QStringLiteral("/api/v1/channels/5/messages");
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 503, "down"}; };
    for (const Case &c : cases) {
        *reachability = FakeApiReachability();
        OfflineCacheService::setFolder(dir.filePath(QString::number(c.maxRetries)));
        if (c.snapshot)
            cache(path, QStringLiteral("[1,2]"));
        const int before = server.count();
        PendingCall pending = start(ApiClient::get(path, {.maxTransientRetries = c.maxRetries}));
        for (std::size_t i = 0; i < c.waits.size(); ++i) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() - before == int(i) + 1; }, kWaitMs));
            ASSERT_EQ(nextShortWait(), c.waits[i]) << "max " << c.maxRetries << " wait " << i;
            timer.advance(c.waits[i] - 1);
            QCoreApplication::processEvents();
            EXPECT_EQ(server.count() - before, int(i) + 1);
            EXPECT_EQ(reachability->reports(), 0);
            timer.advance(1);
        }
        const ApiResponse response = finish(pending);
        EXPECT_EQ(server.count() - before, int(c.waits.size()) + 1);
        EXPECT_EQ(reachability->serverDowns, 1);
        EXPECT_EQ(response.statusCode(), c.snapshot ? 200 : 503);
        EXPECT_EQ(response.fromCache(), c.snapshot);
        EXPECT_EQ(response.body(), c.snapshot ? QStringLiteral("[1,2]") : QStringLiteral("down"));
        if (c.snapshot)
            EXPECT_EQ(response.jsonList().size(), 2);
    }
}

// Failures without an answer: the retryable ones are repeated for reads and for the socket
// ticket, then reported once; a body that is not UTF-8 is never repeated.
TEST_F(ApiClientTest, FailuresWithoutAnswerAreRetriedOrReported)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 refusedPort = closed.serverPort();
    closed.close();

    AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(refusedPort)));
    PendingCall refused = start(ApiClient::post(QStringLiteral("/api/v1/ws-ticket")));
    ASSERT_EQ(nextShortWait(), 180);
    timer.advance(180);
    ASSERT_EQ(nextShortWait(), 400);
    timer.advance(400);
    const ApiResponse response = finish(refused);
    EXPECT_EQ(response.statusCode(), 0);
    EXPECT_TRUE(response.error()->startsWith(QStringLiteral("Network error: "))) << response.error()->toStdString();
    EXPECT_EQ(response.body(), QString());
    EXPECT_TRUE(response.isConnectivityOrTransientError());
    EXPECT_EQ(reachability->failures, 1);

    AppSettings::setBackendUrl(server.url());
    *reachability = FakeApiReachability();
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 200, QByteArray("\xff\xfe{}", 4)}; };
    const ApiResponse invalid = run(ApiClient::get(QStringLiteral("/api/v1/users/@me")));
    EXPECT_EQ(server.count(), 1);
    EXPECT_EQ(invalid.statusCode(), 0);
    EXPECT_TRUE(invalid.error()->startsWith(QStringLiteral("Request failed: ")));
    EXPECT_EQ(reachability->failures, 1);

    // A dropped connection on a write: no retry of ours, one failure report.
    *reachability = FakeApiReachability();
    server.script = [](const SeenRequest &) { return Answer{Answer::close}; };
    const ApiResponse dropped = run(ApiClient::put(QStringLiteral("/api/v1/users/@me"), QJsonObject{}));
    EXPECT_GE(server.count(), 2); // Qt itself may send it once more on a fresh connection
    EXPECT_TRUE(dropped.error()->startsWith(QStringLiteral("Network error: "))) << dropped.error()->toStdString();
    EXPECT_EQ(reachability->failures, 1);
}

// No status within 30 s, or 30 s of silence in the body, ends the exchange as a time-out.
TEST_F(ApiClientTest, TimesOutWithoutAnswerOrWhenTheBodyStalls)
{
    for (const Answer::Kind kind : {Answer::hold, Answer::stall}) {
        *reachability = FakeApiReachability();
        const int before = server.count();
        server.script = [kind](const SeenRequest &) { return Answer{kind, 200, "{\"partial\":"}; };
        PendingCall pending = start(ApiClient::post(QStringLiteral("/api/v1/friends/requests")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() > before; }, kWaitMs));
        if (kind == Answer::stall) // the headers have arrived: the silence limit starts again
            ASSERT_TRUE(QTest::qWaitFor([&] { return timer.msUntilNext() == ApiExchange::bodyIdleTimeoutMs; }, kWaitMs));
        timer.advance(ApiExchange::answerTimeoutMs - 1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pending.done());
        timer.advance(1);
        const ApiResponse response = finish(pending);
        EXPECT_EQ(response.statusCode(), 0);
        EXPECT_EQ(response.error(), QStringLiteral("Request timed out"));
        EXPECT_EQ(reachability->failures, 1);
    }
}

// An answer above the cap fails with a clear error as soon as it shows: by its declared length
// before any body is read, or while it streams without one. The server was reached, so
// reachability hears of an answer; the same answer would come again, so it is not retried.
TEST_F(ApiClientTest, RefusesAnswersAboveTheSizeCapWithoutHoldingThem)
{
    const auto tooLarge = [](qint64 cap) { return QStringLiteral("Request failed: the answer is larger than %1 bytes").arg(cap); };

    // 768 MB declared, a byte of it sent, then nothing: no time-out needed to end it.
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 200, "[", {}, qint64(768) << 20}; };
    const ApiResponse declared = run(ApiClient::get(QStringLiteral("/api/v1/users/@me")));
    EXPECT_EQ(declared.statusCode(), 0);
    EXPECT_EQ(declared.error(), tooLarge(ApiExchangeLimits::defaultMaxResponseBytes));
    EXPECT_EQ(server.count(), 1);
    EXPECT_EQ(reachability->successes, 1);
    EXPECT_EQ(reachability->failures, 0);

    // An endless-looking stream without a length: given up after the cap, long before its end.
    constexpr qint64 cap = 1 << 20;
    constexpr qint64 total = qint64(64) << 20;
    *reachability = FakeApiReachability();
    server.script = [](const SeenRequest &) { return Answer{Answer::stream, 503, {}, {}, std::nullopt, total}; };
    const ApiResponse capped = run(ApiClient::get(QStringLiteral("/api/v1/users/@me"), {.maxResponseBytes = cap}));
    EXPECT_EQ(capped.error(), tooLarge(cap));
    EXPECT_GT(server.streamed, cap);
    EXPECT_LT(server.streamed, total / 4) << "the client kept reading past its cap";
    EXPECT_EQ(server.count(), 2);
    EXPECT_EQ(reachability->serverDowns, 1);
    EXPECT_EQ(reachability->failures, 0);

    // Exactly at the cap is fine, one byte more is not, whichever way the length is told.
    struct Case {
        Answer::Kind kind;
        QByteArray body;
        bool accepted;
    };
    const Case cases[] = {
        {Answer::respond, "[1,2,34]", true},
        {Answer::respond, "[1,2,345]", false},
        {Answer::stream, "[1,2,34]", true},
        {Answer::stream, "[1,2,345]", false},
    };
    for (const Case &c : cases) {
        server.script = [&c](const SeenRequest &) { return Answer{c.kind, 200, c.body}; };
        const ApiResponse response = run(ApiClient::get(QStringLiteral("/api/v1/users/@me"), {.maxResponseBytes = 8}));
        EXPECT_EQ(response.statusCode(), c.accepted ? 200 : 0) << c.body.constData() << ' ' << c.kind;
        EXPECT_EQ(response.body(), c.accepted ? QString::fromLatin1(c.body) : QString());
        EXPECT_EQ(response.error(), c.accepted ? std::nullopt : std::optional<QString>(tooLarge(8)));
    }
}

// Bytes that keep coming just often enough to dodge the silence limit do not hold a call
// open: the whole exchange has a deadline, and its expiry is a time-out like the others.
TEST_F(ApiClientTest, OverallDeadlineEndsATricklingAnswer)
{
    server.script = [](const SeenRequest &) { return Answer{Answer::stall, 200, "["}; };
    PendingCall pending = start(ApiClient::post(QStringLiteral("/api/v1/friends/requests")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() == 1; }, kWaitMs));

    constexpr qint64 interval = 25000; // under the silence limit
    qint64 elapsed = 0;
    while (elapsed + interval < ApiExchangeLimits::defaultDeadlineMs) {
        timer.advance(interval);
        elapsed += interval;
        const qint64 before = timer.msUntilNext();
        ASSERT_TRUE(server.lastSocket);
        server.lastSocket->write("1");
        // The byte has arrived once the silence limit started again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer.msUntilNext() != before; }, kWaitMs)) << elapsed;
        EXPECT_FALSE(pending.done());
    }
    timer.advance(ApiExchangeLimits::defaultDeadlineMs - elapsed - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pending.done());
    timer.advance(1);
    const ApiResponse response = finish(pending);
    EXPECT_EQ(response.statusCode(), 0);
    EXPECT_EQ(response.error(), ApiExchange::timeoutError);
    EXPECT_EQ(reachability->failures, 1);

    // Set per call, and each attempt of a read has its own, retried like any time-out.
    server.script = [](const SeenRequest &) { return Answer{Answer::stall, 200, "["}; };
    PendingCall read = start(ApiClient::get(QStringLiteral("/api/v1/users/@me"), {.maxTransientRetries = 1, .deadlineMs = 5000}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() == 2; }, kWaitMs));
    timer.advance(5000);
    ASSERT_EQ(nextShortWait(), 180);
    timer.advance(180);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() == 3; }, kWaitMs));
    timer.advance(5000);
    EXPECT_EQ(finish(read).error(), ApiExchange::timeoutError);
}

// A 200 that is not the JSON the read returns (an error page, a cut-off body, the other kind
// of document, another content type) reaches the caller as it is and leaves the snapshot.
TEST_F(ApiClientTest, OnlyJsonOfTheReadsKindReplacesTheSnapshot)
{
    struct Case {
        const char *name;
        const char *path; // friends: an array; an event: an object
        QByteArray contentType;
        QByteArray body;
        bool cached;
    };
    const Case cases[] = {
        {"an HTML page", "/api/v1/friends", "text/html; charset=utf-8", "<html><body>Sign in to the hotspot</body></html>", false},
        {"truncated JSON", "/api/v1/friends", "application/json", R"([{"id":1},{"id":)", false},
        {"an object for a list", "/api/v1/friends", "application/json", R"({"error":"maintenance"})", false},
        {"an array for an object", "/api/v1/events/3", "application/json", "[]", false},
        {"a bare value", "/api/v1/friends", "application/json", "42", false},
        {"JSON named as text", "/api/v1/friends", "text/plain", "[]", false},
        {"empty", "/api/v1/friends", "application/json", "", false},
        {"a list", "/api/v1/friends", "application/json; charset=utf-8", R"([{"id":2}])", true},
        {"a list without a content type", "/api/v1/friends", "", "[]", true},
        {"an object as +json", "/api/v1/events/3", "application/vnd.korvel+json", R"({"event":{"id":3}})", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QString::fromLatin1(c.path);
        const QString good = QStringLiteral("[\"good\"]");
        cache(path, good);
        server.script = [&c](const SeenRequest &) {
            Answer answer{Answer::respond, 200, c.body};
            if (!c.contentType.isEmpty())
                answer.headers.append({"Content-Type", c.contentType});
            return answer;
        };
        const ApiResponse response = run(ApiClient::get(path));
        EXPECT_EQ(response.statusCode(), 200);
        EXPECT_FALSE(response.fromCache());
        EXPECT_EQ(response.body(), QString::fromUtf8(c.body));
        EXPECT_EQ(cached(path), c.cached ? QString::fromUtf8(c.body) : good);
    }

    // A refused error page of a failing read still falls back to the snapshot.
    cache(QStringLiteral("/api/v1/friends"), QStringLiteral("[\"good\"]"));
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 500, "<html>oops</html>", {{"Content-Type", "text/html"}}}; };
    const ApiResponse down = run(ApiClient::get(QStringLiteral("/api/v1/friends"), {.maxTransientRetries = 0}));
    EXPECT_TRUE(down.fromCache());
    EXPECT_EQ(down.body(), QStringLiteral("[\"good\"]"));
}

// Offline: writes are refused without traffic, reads answer from the snapshot, recovery
// requests and bypassing calls go out, and reachability hears nothing of refusals.
TEST_F(ApiClientTest, OfflineGateRefusesWritesAndAnswersCachedReads)
{
    reachability->allowed = false;
    cache(QStringLiteral("/api/v1/friends"), QStringLiteral("[\"cached\"]"));

    const ApiResponse refused = run(ApiClient::post(QStringLiteral("/api/v1/friends/requests")));
    EXPECT_EQ(refused.statusCode(), 0);
    EXPECT_EQ(refused.error(), ApiResponse::offlineError);
    EXPECT_EQ(run(ApiClient::request(QStringLiteral("HEAD"), QStringLiteral("/api/v1/friends"))).error(), ApiResponse::offlineError);
    EXPECT_EQ(run(ApiClient::get(QStringLiteral("/api/v1/dms"))).error(), ApiResponse::offlineError);
    const ApiResponse friends = run(ApiClient::get(QStringLiteral("/api/v1/friends")));
    EXPECT_EQ(friends.statusCode(), 200);
    EXPECT_TRUE(friends.fromCache());
    EXPECT_EQ(friends.jsonList().first().toString(), QStringLiteral("cached"));
    EXPECT_TRUE(friends.headers().isEmpty());
    EXPECT_EQ(server.count(), 0);
    EXPECT_EQ(reachability->reports(), 0);

    run(ApiClient::post(QStringLiteral("/api/v1/ws-ticket")));
    run(ApiClient::post(QStringLiteral("/api/v1/auth/refresh")));
    run(ApiClient::request(QStringLiteral("POST"), QStringLiteral("/api/v1/friends/requests"), {.bypassOfflineGate = true}));
    EXPECT_EQ(server.count(), 3);

    QSignalSpy blocked(ApiClient::events(), &ApiClientEvents::offlineActionBlocked);
    EXPECT_FALSE(ApiClient::requireOnline());
    reachability->allowed = true;
    EXPECT_TRUE(ApiClient::requireOnline());
    EXPECT_EQ(blocked.count(), 1);
}

// Successful cacheable reads are stored for the account; 404 drops the path's snapshots;
// successful writes drop the reads they make stale; an account switch during a request
// leaves the cache alone.
TEST_F(ApiClientTest, CachesReadsAndInvalidatesAfterWrites)
{
    server.script = [](const SeenRequest &request) {
        if (request.method == "GET" && request.target.contains("/api/v1/friends"))
            return Answer{Answer::respond, 200, "[\"fresh\"]"};
        if (request.target.endsWith("/api/v1/events/3"))
            return Answer{Answer::respond, 404, "{}"};
        return Answer{Answer::respond, 204, ""};
    };
    run(ApiClient::get(QStringLiteral("/api/v1/friends")));
    EXPECT_EQ(cached(QStringLiteral("/api/v1/friends")), QStringLiteral("[\"fresh\"]"));
    run(ApiClient::get(QStringLiteral("/api/v1/friends/requests"))); // not a cacheable read
    EXPECT_EQ(cached(QStringLiteral("/api/v1/friends/requests")), std::nullopt);

    cache(QStringLiteral("/api/v1/events/3"), QStringLiteral("{}"));
    run(ApiClient::get(QStringLiteral("/api/v1/events/3")));
    EXPECT_EQ(cached(QStringLiteral("/api/v1/events/3")), std::nullopt);

    cache(QStringLiteral("/api/v1/academies/1/channels"), QStringLiteral("a"));
    cache(QStringLiteral("/api/v1/channels/5/messages"), QStringLiteral("b"));
    run(ApiClient::patch(QStringLiteral("/api/v1/messages/9"), {}));
    EXPECT_TRUE(cached(QStringLiteral("/api/v1/academies/1/channels")));
    run(ApiClient::del(QStringLiteral("/api/v1/channels/7")));
    EXPECT_EQ(cached(QStringLiteral("/api/v1/academies/1/channels")), std::nullopt);
    EXPECT_EQ(cached(QStringLiteral("/api/v1/channels/5/messages")), std::nullopt);
    EXPECT_TRUE(cached(QStringLiteral("/api/v1/friends")));
    run(ApiClient::post(QStringLiteral("/api/v1/friends/requests/1/accept")));
    EXPECT_EQ(cached(QStringLiteral("/api/v1/friends")), std::nullopt);

    server.script = [](const SeenRequest &) { return Answer{Answer::hold}; };
    PendingCall switched = start(ApiClient::get(QStringLiteral("/api/v1/dms")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() == 7; }, kWaitMs));
    QCoro::waitFor(StorageService::saveUserId(QStringLiteral("43")));
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 200, "[]"}; };
    timer.advance(ApiExchange::answerTimeoutMs); // the held read times out, is retried and answered
    ASSERT_EQ(nextShortWait(), 180);
    timer.advance(180);
    EXPECT_EQ(finish(switched).statusCode(), 200);
    EXPECT_EQ(cached(QStringLiteral("/api/v1/dms")), std::nullopt);
}

// Concurrent 401s share one refresh, then each repeats once with the new token.
TEST_F(ApiClientTest, ConcurrentUnauthorizedCallersShareOneRefreshAndRepeat)
{
    auto refresher = std::make_shared<FakeRefresher>();
    ApiClient::setAuthService(refresher);
    int expiries = 0;
    ApiClient::setOnSessionExpired([&] { ++expiries; });
    server.script = [](const SeenRequest &request) {
        if (request.header("authorization") != "Bearer new-token")
            return Answer{Answer::respond, 401, "{}"};
        return Answer{Answer::respond, 200, "\"" + request.target + "\""};
    };

    constexpr int callers = 5;
    std::vector<PendingCall> pending;
    for (int i = 0; i < callers; ++i)
        pending.push_back(start(ApiClient::get(QStringLiteral("/api/v1/items/%1").arg(i))));
    // Every caller has its 401 (reported as an answer) and waits on the refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reachability->successes == callers; }, kWaitMs));
    EXPECT_EQ(refresher->calls, 1);
    refresher->outcome.resolve(true);
    for (int i = 0; i < callers; ++i) {
        const ApiResponse response = finish(pending[i]);
        EXPECT_EQ(response.statusCode(), 200);
        EXPECT_EQ(response.json().value(QStringLiteral("data")).toString(), QStringLiteral("/prefix/api/v1/items/%1").arg(i));
    }
    EXPECT_EQ(server.count(), 2 * callers);
    EXPECT_EQ(refresher->calls, 1);

    // A second 401 after the refresh comes back as it is.
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 401, "{}"}; };
    EXPECT_EQ(run(ApiClient::get(QStringLiteral("/api/v1/items/9"))).statusCode(), 401);
    EXPECT_EQ(server.count(), 2 * callers + 2);
    EXPECT_EQ(refresher->calls, 2);
    EXPECT_EQ(expiries, 0);
}

// Only a refresh refused by the server ends the session; one that failed on the network keeps it.
TEST_F(ApiClientTest, RefusedRefreshExpiresTheSession)
{
    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 401, "{}"}; };
    int expiries = 0;
    ApiClient::setOnSessionExpired([&] { ++expiries; });
    EXPECT_EQ(run(ApiClient::get(QStringLiteral("/api/v1/users/@me"))).statusCode(), 401); // no auth service yet

    for (const bool refused : {false, true}) {
        auto refresher = std::make_shared<FakeRefresher>();
        refresher->refusedByServer = refused;
        refresher->outcome.resolve(false);
        ApiClient::setAuthService(refresher);
        const ApiResponse response = run(ApiClient::get(QStringLiteral("/api/v1/users/@me")));
        EXPECT_EQ(response.statusCode(), 401);
        EXPECT_EQ(refresher->calls, 1);
        EXPECT_EQ(expiries, refused ? 1 : 0);
    }
    EXPECT_EQ(server.count(), 3);
}

TEST_F(ApiClientTest, TransportSwitchHookIsInstalledOnce)
{
    ApiClient::initConnectivityHooks();
    ApiClient::initConnectivityHooks();
    ASSERT_LE(reachability->transportCallbacks.size(), 1u); // another case may have installed it
    if (!reachability->transportCallbacks.empty())
        reachability->transportCallbacks.front()();
    EXPECT_EQ(run(ApiClient::get(QStringLiteral("/api/v1/users/@me"))).statusCode(), 200);
}

TEST(ApiAddressTest, BuildsPathAndQueryUnderTheBackend)
{
    struct Case {
        const char *backend;
        const char *path;
        ApiQueryParams params;
        const char *expected;
    };
    const Case cases[] = {
        {"https://api.test", "/api/v1/friends", {}, "https://api.test/api/v1/friends"},
        {"https://api.test/", "api/v1/friends", {}, "https://api.test/api/v1/friends"},
        {"https://api.test:8443/base/", "/api/v1/x", {}, "https://api.test:8443/base/api/v1/x"},
        {"https://api.test/base", "/api/v1/app/version?platform=windows", {}, "https://api.test/base/api/v1/app/version?platform=windows"},
        {"https://api.test", "/s?q=x&page=2", {{"q", "a b"}}, "https://api.test/s?q=a+b&page=2"},
        {"https://api.test", "/s", {{"q", "c++"}, {"tag", "a&b=c/é"}}, "https://api.test/s?q=c%2B%2B&tag=a%26b%3Dc%2F%C3%A9"},
        {"https://api.test", "/s?a=1+2%2B3&flag", {}, "https://api.test/s?a=1+2%2B3&flag="},
    };
    for (const Case &c : cases) {
        const QUrl url = ApiAddress::build(QUrl(QString::fromUtf8(c.backend)), QString::fromUtf8(c.path), c.params);
        EXPECT_EQ(url.toEncoded(), QByteArray(c.expected)) << c.path;
    }
}

TEST(ApiRoutesTest, CacheableReadsRecoveryPathsAndRetryRules)
{
    for (const char *path : {"/api/v1/users/@me/academies", "/api/v1/friends", "/api/v1/dms", "/api/v1/academies/categories",
                             "/api/v1/academies/discover", "/api/v1/dms/12/messages", "/api/v1/channels/5/messages",
                             "/api/v1/academies/3/members", "/api/v1/events/9"})
        EXPECT_TRUE(ApiRoutes::isCacheableRead(QString::fromUtf8(path))) << path;
    for (const char *path : {"/api/v1/friends/", "/api/v1/channels/x/messages", "/api/v1/academies/3/roles", "/api/v1/events/9/rsvp",
                             "/prefix/api/v1/friends", "/api/v1/channels/5/messages/"})
        EXPECT_FALSE(ApiRoutes::isCacheableRead(QString::fromUtf8(path))) << path;

    EXPECT_TRUE(ApiRoutes::isRecoveryRequest(QStringLiteral("/api/v1/ws-ticket")));
    EXPECT_TRUE(ApiRoutes::isRecoveryRequest(QStringLiteral("/api/v1/auth/refresh")));
    EXPECT_FALSE(ApiRoutes::isRecoveryRequest(QStringLiteral("/api/v1/ws-ticket/x")));

    EXPECT_TRUE(ApiRoutes::canTransientRetry("OPTIONS", QStringLiteral("/x")));
    EXPECT_TRUE(ApiRoutes::canTransientRetry("POST", QStringLiteral("/api/v1/ws-ticket")));
    EXPECT_FALSE(ApiRoutes::canTransientRetry("POST", QStringLiteral("/api/v1/ws-ticket?x=1")));
    EXPECT_FALSE(ApiRoutes::canTransientRetry("DELETE", QStringLiteral("/api/v1/friends")));

    for (const char *type : {"application/json", "Application/JSON; charset=utf-8", " application/problem+json ", "text/x+json"})
        EXPECT_TRUE(ApiRoutes::isJsonMediaType(QString::fromLatin1(type))) << type;
    for (const char *type : {"text/json", "application/jsonp", "application/json-seq", "application/+json", "+json", "text/html", ""})
        EXPECT_FALSE(ApiRoutes::isJsonMediaType(QString::fromLatin1(type))) << type;
}

TEST(ApiRoutesTest, WritesInvalidateTheReadsTheyMakeStale)
{
    const QStringList cachedPaths = {"/api/v1/dms", "/api/v1/friends", "/api/v1/users/@me/academies", "/api/v1/channels/5/messages",
                                     "/api/v1/academies/3/events", "/api/v1/events/9"};
    struct Case {
        const char *written;
        QStringList removed;
    };
    const Case cases[] = {
        {"/api/v1/dms", {"/api/v1/dms"}},
        {"/api/v1/dms/4/read", {"/api/v1/dms"}},
        {"/api/v1/dms/4/messages", {}},
        {"/api/v1/messages/9", {}},
        {"/api/v1/friends/requests", {"/api/v1/friends"}},
        {"/api/v1/friends", {}},
        {"/api/v1/channels/7/messages", {"/api/v1/users/@me/academies", "/api/v1/channels/5/messages", "/api/v1/academies/3/events"}},
        {"/api/v1/invites/abc", {"/api/v1/users/@me/academies", "/api/v1/channels/5/messages", "/api/v1/academies/3/events"}},
        {"/api/v1/events/9/rsvp", {"/api/v1/academies/3/events", "/api/v1/events/9"}},
        {"/api/v1/users/@me", {}},
    };
    for (const Case &c : cases) {
        const auto rule = ApiRoutes::invalidationAfterWrite(QString::fromUtf8(c.written));
        QStringList removed;
        for (const QString &path : cachedPaths) {
            if (rule && (*rule)(path))
                removed.append(path);
        }
        EXPECT_EQ(removed, c.removed) << c.written;
    }
}

TEST(ApiResponseTest, DecodesTheBodyByItsKind)
{
    struct Case {
        const char *body;
        const char *json; // compact JSON of json()
        int listSize;
    };
    const Case cases[] = {
        {"", "{}", 0},
        {"not json", "{}", 0},
        {"1,2", "{}", 0},
        {R"({"a":1})", R"({"a":1})", 0},
        {"[1,2,3]", R"({"data":[1,2,3]})", 3},
        {"42", R"({"data":42})", 0},
        {"\"text\"", R"({"data":"text"})", 0},
        {"true", R"({"data":true})", 0},
    };
    for (const Case &c : cases) {
        const ApiResponse response(200, QString::fromUtf8(c.body));
        EXPECT_EQ(QJsonDocument(response.json()).toJson(QJsonDocument::Compact), QByteArray(c.json)) << c.body;
        EXPECT_EQ(response.jsonList().size(), c.listSize) << c.body;
    }

    EXPECT_EQ(ApiExchange::parseRetryAfter(QStringLiteral("120")), 120);
    EXPECT_EQ(ApiExchange::parseRetryAfter(QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT")), std::nullopt);
    EXPECT_EQ(ApiExchange::parseRetryAfter(QStringLiteral("1.5")), std::nullopt);

    for (const int status : {0, 408, 502, 503, 504})
        EXPECT_TRUE(ApiResponse(status, QString()).isConnectivityOrTransientError()) << status;
    for (const int status : {200, 400, 401, 429, 500})
        EXPECT_FALSE(ApiResponse(status, QString()).isConnectivityOrTransientError()) << status;
    EXPECT_TRUE(ApiResponse::offline().isConnectivityOrTransientError());
}

} // namespace
