#include "dev_server.h"
#include "devserver_calls.h"
#include "sign_in_test_support.h"
#include "log_capture.h"
#include "l10n/app_localizations.h"
#include "utils/app_settings.h"
#include "requesting_url_launcher.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/auth_failure_wording.h"
#include "services/auth_http.h"
#include "services/auth_service.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

void runVoid(QCoro::Task<void> task)
{
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<void> t, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
        co_await std::move(t);
        *flag = true;
    }(std::move(task), done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
}

class AuthServiceTest : public ::testing::Test, protected DevServerCalls {
protected:
    static DevServerOptions options() { return clientTestOptions(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        AppSettings::setBackendUrl(dev.baseUrl());
        AppSettings::setSignInServiceUrl(dev.signInUrl());
        AppSettings::setSignInClientId(dev.options().signInClientId);
        StorageService::setStore(store);
        ApiClient::setReachability(std::make_shared<AllowingReachability>());
        ApiClient::resetConnectionPool();
        ApiClient::setAuthService(service);
        service->setBringWindowToFront([this] { ++broughtToFront; });
    }

    void TearDown() override
    {
        service->cancelLogin();
        timer.advance(10000); // listeners close and go
        ApiClient::setAuthService(nullptr);
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
    }

    std::optional<QString> stored(const QString &key) { return store->entries().contains(key) ? std::optional(store->entries().value(key)) : std::nullopt; }

    // A full Demra sign-in through the requesting browser.
    AuthResult signIn()
    {
        RequestingUrlLauncher browser;
        const AuthResult result = run(service->startLogin());
        if (!browser.launched().isEmpty())
            lastVisit = awaitDeferred(browser.lastVisit());
        return result;
    }

    ManualAppTimer timer; // before everything that schedules on it
    QTemporaryDir dir;
    AppSettings::Scope settingsScope;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<AuthService> service = std::make_shared<AuthService>();
    QNetworkAccessManager network;
    RequestingUrlLauncher::Visit lastVisit;
    int broughtToFront = 0;
};

// The whole browser round trip: authorize with PKCE, redirect to the loopback listener, code
// exchange, backend exchange; the backend's session and the refresh token are stored.
TEST_F(AuthServiceTest, DemraSignInStoresTheBackendSession)
{
    for (const bool withRefreshToken : {true, false}) {
        SCOPED_TRACE(withRefreshToken);
        store->written.clear();
        if (!withRefreshToken)
            fault(QStringLiteral("no_refresh_token"), QStringLiteral("/o/token"));
        RequestingUrlLauncher browser;
        const AuthResult result = run(service->startLogin());
        ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
        ASSERT_TRUE(result.accessToken);
        EXPECT_EQ(stored(StorageService::accessTokenKey), result.accessToken);
        EXPECT_EQ(restStatus(QStringLiteral("/api/v1/users/@me"), *result.accessToken), 200);
        const std::optional<QString> refresh = stored(StorageService::refreshTokenKey);
        ASSERT_TRUE(refresh);
        if (withRefreshToken)
            EXPECT_FALSE(StorageService::isRefreshMarker(*refresh));
        else
            EXPECT_EQ(*refresh, StorageService::demraRefreshMarker);
        EXPECT_FALSE(stored(StorageService::codeVerifierKey)); // spent

        ASSERT_EQ(browser.launched().size(), 1);
        const QUrlQuery query(browser.launched().first());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        EXPECT_EQ(redirect.host(), QStringLiteral("localhost"));
        EXPECT_EQ(redirect.path(), QStringLiteral("/callback"));
        const RequestingUrlLauncher::Visit visit = awaitDeferred(browser.lastVisit());
        EXPECT_EQ(visit.status, 200);
        EXPECT_TRUE(QString::fromUtf8(visit.body).contains(AppLocalizations::current().signInComplete().toHtmlEscaped()));
        timer.advance(AuthService::loginCloseDelayMs);
    }
    EXPECT_EQ(broughtToFront, 2);
}

// Every way a sign-in fails ends with the localized reason and stores no session; above all a
// failed backend exchange is never turned into a session of the sign-in service's token.
TEST_F(AuthServiceTest, FailedSignInsStoreNothing)
{
    const AppLocalizations text = AppLocalizations::current();
    struct Case {
        const char *name;
        std::function<void()> arrange;
        bool refuseBrowser;
        QString expected;
    } cases[] = {
        {"denied in the browser", [this] { fault(QStringLiteral("deny_authorize"), QStringLiteral("/o/authorize")); }, false, text.signInCanceled()},
        {"browser cannot open", [] {}, true, text.couldNotOpenBrowser()},
        {"code exchange refused", [this] { fault(QStringLiteral("status"), QStringLiteral("/o/token"), 400); }, false, text.signInFailed()},
        {"backend exchange refused", [this] { fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/demra"), 401); }, false, text.signInFailed()},
        {"backend exchange down", [this] { fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/demra"), 503); }, false, text.signInFailed()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        RequestingUrlLauncher browser;
        browser.refuse = c.refuseBrowser;
        const AuthResult result = run(service->startLogin());
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.accessToken);
        EXPECT_EQ(result.error, c.expected);
        EXPECT_FALSE(stored(StorageService::accessTokenKey));
        EXPECT_FALSE(stored(StorageService::refreshTokenKey));
        control(QStringLiteral("reset"));
        timer.advance(AuthService::loginCloseDelayMs);
    }
}

// Only the awaited callback counts: a forged state is answered 400 and the flow waits on until
// its deadline; a later flow can be cancelled, and its listener is closed then.
TEST_F(AuthServiceTest, ForgedCallbacksTimeOutAndCancellation)
{
    RecordingLauncher browser;
    Pending<AuthResult> waiting = start(service->startLogin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.urls.isEmpty(); }, kWaitMs));
    const QUrlQuery authorize(browser.urls.first());
    QUrl callback(authorize.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    const QString state = authorize.queryItemValue(QStringLiteral("state"));
    for (const QString &query : {QStringLiteral("code=x&state=wrong"), QStringLiteral("code=x&state=%1&state=%1").arg(state),
                                 QStringLiteral("code=x")}) {
        callback.setQuery(query);
        int status = 0;
        http(callback, "GET", {}, &status);
        EXPECT_EQ(status, 400) << query.toStdString();
    }
    EXPECT_FALSE(waiting.done());
    timer.advance(AuthService::loginTimeoutMs - 1);
    EXPECT_FALSE(waiting.done());
    timer.advance(1);
    const AuthResult timedOut = finish(waiting);
    EXPECT_FALSE(timedOut.success);
    EXPECT_EQ(timedOut.error, AppLocalizations::current().signInTimedOut());
    callback.setQuery(QStringLiteral("code=x&state=") + state);
    int status = 0;
    http(callback, "GET", {}, &status);
    EXPECT_EQ(status, 0); // nobody listens any more

    Pending<AuthResult> cancelled = start(service->startLogin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.urls.size() == 2; }, kWaitMs));
    service->cancelLogin();
    EXPECT_EQ(finish(cancelled).error, AppLocalizations::current().signInCanceled());
    const QUrl second(QUrlQuery(browser.urls.last()).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    http(second, "GET", {}, &status);
    EXPECT_EQ(status, 0);
}

// A 401 in the middle of a session: five concurrent REST callers share one refresh through the
// backend, then each repeats once with the new token.
TEST_F(AuthServiceTest, ConcurrentCallersShareOneRefresh)
{
    ASSERT_TRUE(signIn().success);
    const QString oldToken = *stored(StorageService::accessTokenKey);
    control(QStringLiteral("reset"));
    control(QStringLiteral("tokens/expire"), {{QStringLiteral("which"), QStringLiteral("access")}});
    control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), QStringLiteral("/api/v1/auth/refresh")}});

    std::vector<Pending<ApiResponse>> callers;
    for (int i = 0; i < 5; ++i)
        callers.push_back(start(ApiClient::get(QStringLiteral("/api/v1/users/@me"))));
    // Every caller has met its 401 while the one refresh is held at the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me")) == 5
                                             && requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/refresh")) == 1; },
                                kWaitMs));
    const Pending<bool> direct = start(service->refreshToken()); // the socket asks too: same attempt
    control(QStringLiteral("release"));
    for (const Pending<ApiResponse> &caller : callers)
        EXPECT_EQ(finish(caller).statusCode(), 200);
    EXPECT_TRUE(finish(direct));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/refresh")), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me")), 10);
    EXPECT_NE(*stored(StorageService::accessTokenKey), oldToken);
}

// Only a refusal (400, 401, 403) or missing credentials ends the session; a server error or a
// malformed answer keeps it. A failed backend exchange after the sign-in service's refresh
// leaves the access token as it was.
TEST_F(AuthServiceTest, RefreshRefusalOnlyForRefusedCredentials)
{
    const QString backend = QStringLiteral("/api/v1/auth/refresh");
    const QString token = QStringLiteral("/o/token");
    const QString demra = QStringLiteral("/api/v1/auth/demra");
    struct Fault {
        QString path;
        int status;
    };
    struct Case {
        const char *name;
        QString refreshValue; // "": the signed-in Demra refresh token
        std::vector<Fault> faults;
        bool refreshed;
        bool refused;
        int signInServiceRequests;
    } cases[] = {
        {"backend renews", {}, {}, true, false, 0},
        {"google session, backend down", StorageService::googleRefreshMarker, {{backend, 503}}, false, false, 0},
        {"google session, backend refuses", StorageService::googleRefreshMarker, {{backend, 401}}, false, true, 0},
        {"session marker, backend forbids", StorageService::sessionRefreshMarker, {{backend, 403}}, false, true, 0},
        {"demra, backend down, sign-in service renews", {}, {{backend, 503}}, true, false, 1},
        {"demra, backend down, sign-in service refuses", {}, {{backend, 503}, {token, 400}}, false, true, 1},
        {"demra, both down", {}, {{backend, 503}, {token, 503}}, false, false, 1},
        {"demra, malformed token answer", {}, {{backend, 503}, {token, 200}}, false, false, 1},
        {"demra, backend exchange fails", {}, {{backend, 503}, {demra, 503}}, false, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(signIn().success);
        timer.advance(AuthService::loginCloseDelayMs);
        if (!c.refreshValue.isEmpty())
            ASSERT_TRUE(run(StorageService::saveRefreshToken(c.refreshValue)));
        const QString before = *stored(StorageService::accessTokenKey);
        control(QStringLiteral("reset"));
        for (const Fault &f : c.faults)
            fault(QStringLiteral("status"), f.path, f.status);

        EXPECT_EQ(run(service->refreshToken()), c.refreshed);
        EXPECT_EQ(service->lastRefreshFailedDueToAuth(), c.refused);
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), token), c.signInServiceRequests);
        const QString after = *stored(StorageService::accessTokenKey);
        if (c.refreshed) {
            EXPECT_NE(after, before);
            EXPECT_EQ(restStatus(QStringLiteral("/api/v1/users/@me"), after), 200); // a backend session
        } else {
            EXPECT_EQ(after, before);
        }
    }

    // No credentials at all: refused without a request.
    runVoid(StorageService::clearAll());
    control(QStringLiteral("reset"));
    EXPECT_FALSE(run(service->refreshToken()));
    EXPECT_TRUE(service->lastRefreshFailedDueToAuth());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), backend) + requestsTo(QStringLiteral("POST"), token), 0);
}

// A sign-in service that does not answer within its limits fails the refresh as a time-out,
// which is no refusal.
TEST_F(AuthServiceTest, RefreshThatTimesOutKeepsTheSession)
{
    ASSERT_TRUE(signIn().success);
    timer.advance(AuthService::loginCloseDelayMs);
    control(QStringLiteral("reset"));
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 503);
    control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), QStringLiteral("/o/token")}});
    const Pending<bool> refresh = start(service->refreshToken());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), QStringLiteral("/o/token")) == 1; }, kWaitMs));
    timer.advance(AuthHttp::standardLimits.connectMs + AuthHttp::standardLimits.headMs - 1);
    EXPECT_FALSE(refresh.done());
    timer.advance(1);
    EXPECT_FALSE(finish(refresh));
    EXPECT_FALSE(service->lastRefreshFailedDueToAuth());
    control(QStringLiteral("release"));
}

// Linking hands the sign-in service's credentials to the caller and stores no session.
TEST_F(AuthServiceTest, DemraLinkingReturnsCredentialsWithoutStoringThem)
{
    RequestingUrlLauncher browser;
    const AuthCredentials credentials = run(service->obtainDemraCredentials());
    ASSERT_TRUE(credentials.success) << credentials.error.value_or(QString()).toStdString();
    EXPECT_FALSE(credentials.accessToken.value_or(QString()).isEmpty());
    EXPECT_FALSE(credentials.identityToken.value_or(QString()).isEmpty());
    EXPECT_FALSE(credentials.code.value_or(QString()).isEmpty());
    EXPECT_TRUE(credentials.redirectUri.value_or(QString()).endsWith(QStringLiteral("/callback")));
    EXPECT_FALSE(stored(StorageService::accessTokenKey));
    EXPECT_FALSE(stored(StorageService::codeVerifierKey));
    EXPECT_TRUE(QString::fromUtf8(awaitDeferred(browser.lastVisit()).body).contains(QStringLiteral("Demra")));
    timer.advance(AuthService::linkCloseDelayMs);

    RecordingLauncher silent;
    const Pending<AuthCredentials> waiting = start(service->obtainDemraCredentials());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !silent.urls.isEmpty(); }, kWaitMs));
    service->cancelLogin(); // reaches sign-in only
    timer.advance(AuthService::linkTimeoutMs - 1);
    EXPECT_FALSE(waiting.done());
    timer.advance(1);
    EXPECT_EQ(finish(waiting).error, AppLocalizations::current().signInTimedOut());
}

// The socket's token is refreshed first when it expires within 30 s, and not otherwise.
TEST_F(AuthServiceTest, RealtimeTokenIsRefreshedNearExpiry)
{
    ASSERT_TRUE(signIn().success);
    const QString first = *stored(StorageService::accessTokenKey);
    control(QStringLiteral("reset"));
    const qint64 lifetimeMs = qint64(dev.options().accessTokenTtlSec) * 1000;
    timer.advance(lifetimeMs - 31000);
    EXPECT_EQ(run(service->getRealtimeAccessToken()), first);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/refresh")), 0);

    timer.advance(2000); // 29 s left
    const std::optional<QString> renewed = run(service->getRealtimeAccessToken());
    ASSERT_TRUE(renewed);
    EXPECT_NE(*renewed, first);
    EXPECT_EQ(renewed, stored(StorageService::accessTokenKey));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/refresh")), 1);

    // Refused at expiry: no token for the socket. Not three parts: returned as it is.
    timer.advance(lifetimeMs);
    ASSERT_TRUE(run(StorageService::saveRefreshToken(StorageService::googleRefreshMarker)));
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 401);
    EXPECT_EQ(run(service->getRealtimeAccessToken()), std::nullopt);
    ASSERT_TRUE(run(StorageService::saveAccessToken(QStringLiteral("opaque-token"))));
    EXPECT_EQ(run(service->getRealtimeAccessToken()), QStringLiteral("opaque-token"));
}

// Sign-out wipes the session's keys, deregisters the push token with the old token and revokes
// at the sign-in service only its own refresh token: after it, that token can no longer renew,
// and one request reached /o/revoke, so the backend's token never went there. Nothing is sent
// for an empty session; a session without a real refresh token is deregistered only.
TEST_F(AuthServiceTest, SignOutRevokesAndWipes)
{
    service->setPushTokenSource([] { return std::optional<QString>(QStringLiteral("push-1")); });
    struct Case {
        const char *name;
        QString refreshValue; // "": as signed in
        bool emptySession;
        int deregistrations;
        int revocations;
    } cases[] = {
        {"demra session", {}, false, 1, 1},
        {"demra session without refresh token", StorageService::demraRefreshMarker, false, 1, 0},
        {"google session", StorageService::googleRefreshMarker, false, 1, 0},
        {"no session", {}, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(signIn().success);
        timer.advance(AuthService::loginCloseDelayMs);
        const QString refresh = *stored(StorageService::refreshTokenKey);
        if (!c.refreshValue.isEmpty())
            ASSERT_TRUE(run(StorageService::saveRefreshToken(c.refreshValue)));
        if (c.emptySession)
            ASSERT_TRUE(run(StorageService::saveAccessToken(QString())));
        ASSERT_TRUE(run(StorageService::saveUserId(QStringLiteral("1200000000000000001"))));
        const QString deviceId = run(StorageService::getDeviceId());
        control(QStringLiteral("reset"));

        runVoid(service->logout());
        for (const QString &key : StorageService::signOutKeys())
            EXPECT_FALSE(stored(key)) << key.toStdString();
        EXPECT_EQ(stored(StorageService::deviceIdKey), deviceId);
        awaitDeferred(service->backgroundWork());
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/@me/push-token/deregister")), c.deregistrations);
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/o/revoke")), c.revocations);
        if (c.revocations > 0) {
            QByteArray form = "grant_type=refresh_token&refresh_token=" + QUrl::toPercentEncoding(refresh) + "&client_id="
                            + QUrl::toPercentEncoding(dev.options().signInClientId);
            QNetworkRequest request(dev.signInUrl().resolved(QUrl(QStringLiteral("/o/token"))));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            QNetworkReply *reply = network.post(request, form);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            if (!reply->isFinished())
                loop.exec();
            EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
            reply->deleteLater();
        }
    }
}

// A sign-in service that records what reaches it.
class RecordingSignInService {
public:
    struct Seen {
        QString path;
        QByteArray body;
    };

    RecordingSignInService()
    {
        m_http.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            seen.push_back({request.url().path(), request.body()});
            QHttpServerResponse(QHttpServerResponder::StatusCode::Ok).write(std::move(responder));
        });
        m_port = m_http.listen(QHostAddress::LocalHost);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

    std::vector<Seen> seen;

private:
    QHttpServer m_http;
    quint16 m_port = 0;
};

// What sign-out sends the sign-in service, exactly: a real refresh token with its hint and our
// client identifier, after the deregistration has ended (or run out of its 3 s); never the
// access token, never a marker, and nothing at all without an access token.
TEST_F(AuthServiceTest, SignOutSendsTheSignInServiceOnlyItsOwnRefreshToken)
{
    RecordingSignInService recorder;
    const QString refresh = QStringLiteral("demra+refresh/token=");
    const QString refreshRevocation = QStringLiteral("token=demra%2Brefresh%2Ftoken%3D&token_type_hint=refresh_token&client_id=")
        + QString::fromLatin1(QUrl::toPercentEncoding(dev.options().signInClientId));
    struct Case {
        const char *name;
        bool session; // false: an empty access token
        std::optional<QString> refresh;
        QStringList bodies;
    } cases[] = {
        {"demra session", true, refresh, {refreshRevocation}},
        {"google session", true, StorageService::googleRefreshMarker, {}},
        {"demra session without refresh token", true, StorageService::demraRefreshMarker, {}},
        {"renewed by the backend only", true, StorageService::sessionRefreshMarker, {}},
        {"apple marker", true, StorageService::appleRefreshMarker, {}},
        {"no refresh value", true, std::nullopt, {}},
        {"empty access token", false, refresh, {}},
    };
    const QString deregister = QStringLiteral("/api/v1/users/@me/push-token/deregister");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings::setSignInServiceUrl(dev.signInUrl());
        ASSERT_TRUE(signIn().success);
        timer.advance(AuthService::loginCloseDelayMs);
        const QString access = c.session ? *stored(StorageService::accessTokenKey) : QString();
        ASSERT_TRUE(run(StorageService::saveAccessToken(access)));
        if (c.refresh)
            ASSERT_TRUE(run(StorageService::saveRefreshToken(*c.refresh)));
        else
            runVoid(StorageService::deleteToken(StorageService::refreshTokenKey));
        AppSettings::setSignInServiceUrl(recorder.url());
        recorder.seen.clear();
        control(QStringLiteral("reset"));
        // The deregistration is held: revocation waits for it until its time limit.
        control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), deregister}});

        runVoid(service->logout());
        if (c.session) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), deregister) == 1; }, kWaitMs));
            QCoreApplication::processEvents();
            EXPECT_TRUE(recorder.seen.empty());
            EXPECT_FALSE(service->backgroundWork().isResolved());
            timer.advance(AuthService::deregisterLimitMs);
        }
        awaitDeferred(service->backgroundWork());
        release();
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), deregister), c.session ? 1 : 0);
        QStringList bodies;
        for (const RecordingSignInService::Seen &seen : recorder.seen) {
            EXPECT_EQ(seen.path, QStringLiteral("/o/revoke"));
            if (!access.isEmpty())
                EXPECT_FALSE(seen.body.contains(QUrl::toPercentEncoding(access))) << seen.body.toStdString();
            bodies.append(QString::fromLatin1(seen.body));
        }
        EXPECT_EQ(bodies, c.bodies);
    }
}

// The first matching rule words a raw failure; what no rule names is a plain sign-in failure.
TEST(AuthFailureWordingTest, FirstMatchingRuleWins)
{
    const AppLocalizations text = AppLocalizations::current();
    const std::pair<const char *, QString> cases[] = {
        {"access_denied", text.signInCanceled()},
        {"Login cancelled", text.signInCanceled()},
        {"Could not open browser", text.couldNotOpenBrowser()},
        {"Login timed out — please try again", text.signInTimedOut()},
        {"Token exchange error: socket timed out", text.signInTimedOut()},
        {"Token exchange error: Network error (socket error 1)", text.unableToReachServerCheckConnection()},
        {"This Demra account is already linked", text.accountAlreadyLinked()},
        {"access_denied_by_policy", text.signInFailed()},
        {"Token exchange failed", text.signInFailed()},
    };
    for (const auto &[message, expected] : cases)
        EXPECT_EQ(AuthFailureWording::authenticationFailure(QString::fromUtf8(message)), expected) << message;
}

// No token, code, verifier or state reaches a log line, whatever the flow and its outcome,
// even with every debug category on.
TEST_F(AuthServiceTest, NoSecretReachesTheLog)
{
    const LogCapture log;

    RequestingUrlLauncher browser;
    const AuthResult result = run(service->startLogin());
    const RequestingUrlLauncher::Visit visit = awaitDeferred(browser.lastVisit());
    timer.advance(AuthService::loginCloseDelayMs);
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 503);
    const bool viaSignInService = run(service->refreshToken());
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 503);
    fault(QStringLiteral("status"), QStringLiteral("/o/token"), 400);
    const bool refused = run(service->refreshToken());
    const bool viaBackend = run(service->refreshToken());
    fault(QStringLiteral("deny_authorize"), QStringLiteral("/o/authorize"), 200);
    const AuthResult denied = run(service->startLogin());
    runVoid(service->logout());
    awaitDeferred(service->backgroundWork());

    EXPECT_TRUE(result.success);
    EXPECT_TRUE(viaSignInService);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(viaBackend);
    EXPECT_FALSE(denied.success);
    QStringList secrets = store->written; // tokens, refresh tokens and verifiers
    const QUrlQuery authorize(browser.launched().first());
    secrets << authorize.queryItemValue(QStringLiteral("state")) << authorize.queryItemValue(QStringLiteral("code_challenge"))
            << QUrlQuery(visit.finalUrl).queryItemValue(QStringLiteral("code"));
    secrets.removeAll(QString());
    secrets.removeAll(StorageService::demraRefreshMarker);
    secrets.removeAll(StorageService::sessionRefreshMarker);
    EXPECT_GE(secrets.size(), 8);
    EXPECT_FALSE(log.ownLines().isEmpty());
    for (const QString &line : log.ownLines())
        EXPECT_TRUE(line.startsWith(QLatin1Char('['))) << line.toStdString();
    EXPECT_EQ(log.linesContaining(secrets), QStringList());
}

} // namespace
