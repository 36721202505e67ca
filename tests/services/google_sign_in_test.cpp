#include "dev_server.h"
#include "devserver_calls.h"
#include "sign_in_test_support.h"
#include "log_capture.h"
#include "l10n/app_localizations.h"
#include "utils/app_settings.h"
#include "requesting_url_launcher.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/apple_sign_in.h"
#include "services/auth_service.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The platform's Apple sign-in answering what the test says; installed while it lives.
class ScriptedAppleSignIn final : public AppleSignIn {
public:
    explicit ScriptedAppleSignIn(AppleSignInResult answer) : m_answer(std::move(answer)) { AppleSignIn::setOverride(this); }
    ~ScriptedAppleSignIn() override { AppleSignIn::setOverride(nullptr); }
    QCoro::Task<AppleSignInResult> requestCredential(QList<Scope> scopes) override
    {
        requested = scopes;
        co_return AppleSignInResult(m_answer);
    }
    QList<Scope> requested;

private:
    AppleSignInResult m_answer;
};

class GoogleSignInTest : public ::testing::Test, protected DevServerCalls {
protected:
    static DevServerOptions options() { return clientTestOptions(); }

    void SetUp() override
    {
        log = std::make_unique<LogCapture>(false);
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        AppSettings::setBackendUrl(dev.baseUrl());
        AppSettings::setSignInServiceUrl(dev.signInUrl());
        AppSettings::setSignInClientId(dev.options().signInClientId);
        AppSettings::setGoogleSignInUrl(dev.signInUrl());
        AppSettings::setGoogleClientId(dev.options().googleClientId);
        StorageService::setStore(store);
        ApiClient::setReachability(std::make_shared<AllowingReachability>());
        ApiClient::resetConnectionPool();
        ApiClient::setAuthService(service);
        service->setBringWindowToFront([this] { ++broughtToFront; });
    }

    void TearDown() override
    {
        service->cancelLogin();
        timer.advance(AuthService::loginTimeoutMs); // listeners close and go
        ApiClient::setAuthService(nullptr);
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
        log.reset();
    }

    std::optional<QString> stored(const QString &key)
    {
        return store->entries().contains(key) ? std::optional(store->entries().value(key)) : std::nullopt;
    }

    // The callback address and state of the authorize address the browser was given.
    static std::pair<QUrl, QString> callbackOf(const QUrl &authorize)
    {
        const QUrlQuery query(authorize);
        return {QUrl(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)),
                query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)};
    }

    int callbackStatus(QUrl callback, const QString &query)
    {
        callback.setQuery(query);
        int status = 0;
        http(callback, "GET", {}, &status);
        return status;
    }

    std::unique_ptr<LogCapture> log; // every log line of the test
    ManualAppTimer timer; // before everything that schedules on it
    QTemporaryDir dir;
    AppSettings::Scope settingsScope;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<AuthService> service = std::make_shared<AuthService>();
    int broughtToFront = 0;
};

// The whole round trip: Google's authorize page (no code challenge), the redirect to a
// system-chosen loopback port, the backend redeeming the code; the backend's session is stored
// with the Google marker, and a later refresh never goes to the Demra sign-in service.
TEST_F(GoogleSignInTest, SignInStoresTheBackendSession)
{
    RequestingUrlLauncher browser;
    const AuthResult result = run(service->startGoogleLogin());
    ASSERT_TRUE(result.success) << result.error.value_or(QString()).toStdString();
    ASSERT_TRUE(result.accessToken);
    EXPECT_EQ(stored(StorageService::accessTokenKey), result.accessToken);
    EXPECT_EQ(stored(StorageService::refreshTokenKey), StorageService::googleRefreshMarker);
    EXPECT_FALSE(stored(StorageService::codeVerifierKey));
    EXPECT_EQ(restStatus(QStringLiteral("/api/v1/users/@me"), *result.accessToken), 200);

    ASSERT_EQ(browser.launched().size(), 1);
    const QUrl authorize = browser.launched().first();
    EXPECT_EQ(authorize.path(), QStringLiteral("/o/oauth2/v2/auth"));
    const QUrlQuery query(authorize);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")), dev.options().googleClientId);
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("code_challenge")));
    const QUrl redirect = callbackOf(authorize).first;
    EXPECT_EQ(redirect.host(), QStringLiteral("localhost"));
    EXPECT_GT(redirect.port(), 0);
    const RequestingUrlLauncher::Visit visit = awaitDeferred(browser.lastVisit());
    EXPECT_EQ(visit.status, 200);
    EXPECT_EQ(visit.finalUrl.port(), redirect.port());
    EXPECT_TRUE(QString::fromUtf8(visit.body).contains(AppLocalizations::current().signedInWith(QStringLiteral("Google")).toHtmlEscaped()));
    EXPECT_EQ(broughtToFront, 1);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/google")), 1);

    timer.advance(AuthService::loginCloseDelayMs);
    EXPECT_EQ(callbackStatus(redirect, QStringLiteral("code=x&state=") + callbackOf(authorize).second), 0); // closed

    fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 503);
    EXPECT_FALSE(run(service->refreshToken()));
    EXPECT_FALSE(service->lastRefreshFailedDueToAuth());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/o/token")), 0);
}

// Every failure ends with its localized reason and leaves the secure store untouched; above all
// a failed backend exchange stores nothing.
TEST_F(GoogleSignInTest, FailedSignInsStoreNothing)
{
    const AppLocalizations text = AppLocalizations::current();
    const QString exchange = QStringLiteral("/api/v1/auth/google");
    struct Case {
        const char *name;
        std::function<void()> arrange;
        bool refuseBrowser;
        QString expected;
    } cases[] = {
        {"denied in the browser", [this] { fault(QStringLiteral("deny_authorize"), QStringLiteral("/o/oauth2")); }, false, text.signInCanceled()},
        {"browser cannot open", [] {}, true, text.couldNotOpenBrowser()},
        {"backend refuses the code", [&] { fault(QStringLiteral("status"), exchange, 401); }, false, text.signInFailed()},
        {"backend down", [&] { fault(QStringLiteral("status"), exchange, 503); }, false, text.signInFailed()},
        {"backend unreachable", [&] { AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:1"))); }, false,
         text.unableToReachServerCheckConnection()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        RequestingUrlLauncher browser;
        browser.refuse = c.refuseBrowser;
        const AuthResult result = run(service->startGoogleLogin());
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.accessToken);
        EXPECT_EQ(result.error, c.expected);
        EXPECT_TRUE(store->written.isEmpty()) << store->written.join(QLatin1Char(' ')).toStdString();
        AppSettings::setBackendUrl(dev.baseUrl());
        control(QStringLiteral("reset"));
        timer.advance(AuthService::loginCloseDelayMs);
    }
}

// Only the awaited callback counts: a forged state is answered 400 and the sign-in waits on
// until its deadline. Cancelling while the backend redeems the code ends the sign-in at once,
// and the backend's late answer stores nothing.
TEST_F(GoogleSignInTest, WrongStateTimeOutAndCancellation)
{
    {
        RecordingLauncher browser;
        const Pending<AuthResult> waiting = start(service->startGoogleLogin());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.urls.isEmpty(); }, kWaitMs));
        const auto [callback, state] = callbackOf(browser.urls.first());
        EXPECT_EQ(callbackStatus(callback, QStringLiteral("code=x&state=wrong")), 400);
        EXPECT_EQ(callbackStatus(callback, QStringLiteral("code=x")), 400);
        timer.advance(AuthService::loginTimeoutMs - 1);
        EXPECT_FALSE(waiting.done());
        timer.advance(1);
        EXPECT_EQ(finish(waiting).error, AppLocalizations::current().signInTimedOut());
        EXPECT_EQ(callbackStatus(callback, QStringLiteral("code=x&state=") + state), 0); // closed
    }

    control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), QStringLiteral("/api/v1/auth/google")}});
    RequestingUrlLauncher browser;
    const Pending<AuthResult> redeeming = start(service->startGoogleLogin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/google")) == 1; }, kWaitMs));
    service->cancelLogin();
    EXPECT_EQ(finish(redeeming).error, AppLocalizations::current().signInCanceled());
    control(QStringLiteral("release"));
    // The exchange meets the backend's answer, sees it is stale and says so.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->lines().filter(QStringLiteral("Google sign-in failed: Login cancelled")).size() == 1; }, kWaitMs));
    EXPECT_TRUE(store->written.isEmpty());
}

// Linking hands over a code the backend can redeem, with its redirect address and client
// identifier, and stores nothing; sign-in cancellation does not reach it, its deadline does.
TEST_F(GoogleSignInTest, LinkingReturnsCredentialsWithoutStoringThem)
{
    {
        RequestingUrlLauncher browser;
        const AuthCredentials credentials = run(service->obtainGoogleCredentials());
        ASSERT_TRUE(credentials.success) << credentials.error.value_or(QString()).toStdString();
        ASSERT_TRUE(credentials.code && credentials.redirectUri);
        EXPECT_FALSE(credentials.code->isEmpty());
        EXPECT_EQ(credentials.clientId, dev.options().googleClientId);
        EXPECT_TRUE(credentials.redirectUri->endsWith(QStringLiteral("/callback")));
        EXPECT_FALSE(credentials.accessToken);
        EXPECT_TRUE(store->written.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(awaitDeferred(browser.lastVisit()).body).contains(QStringLiteral("Google")));
        EXPECT_EQ(broughtToFront, 1);
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/google")), 0);

        // What the session store sends on: the backend redeems it once.
        const QJsonObject body{{QStringLiteral("code"), *credentials.code},
                               {QStringLiteral("redirect_uri"), *credentials.redirectUri},
                               {QStringLiteral("client_id"), *credentials.clientId}};
        int status = 0;
        http(dev.baseUrl().resolved(QUrl(QStringLiteral("/api/v1/auth/google"))), "POST", QJsonDocument(body).toJson(), &status);
        EXPECT_EQ(status, 200);
        timer.advance(AuthService::linkCloseDelayMs);
    }

    RecordingLauncher browser;
    const Pending<AuthCredentials> emptyCode = start(service->obtainGoogleCredentials());
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.urls.size() == 1; }, kWaitMs));
    const auto [callback, state] = callbackOf(browser.urls.last());
    EXPECT_EQ(callbackStatus(callback, QStringLiteral("code=&state=") + state), 200);
    EXPECT_EQ(finish(emptyCode).error, AppLocalizations::current().signInFailed());
    timer.advance(AuthService::linkCloseDelayMs);

    const Pending<AuthCredentials> silent = start(service->obtainGoogleCredentials());
    ASSERT_TRUE(QTest::qWaitFor([&] { return browser.urls.size() == 2; }, kWaitMs));
    service->cancelLogin();
    timer.advance(AuthService::linkTimeoutMs - 1);
    EXPECT_FALSE(silent.done());
    timer.advance(1);
    EXPECT_EQ(finish(silent).error, AppLocalizations::current().signInTimedOut());
    EXPECT_TRUE(store->written.isEmpty());
}

// Apple linking asks for email and full name and words each answer of the platform; without
// an Apple sign-in on this platform it fails cleanly. Nothing is ever stored.
TEST_F(GoogleSignInTest, AppleLinkingWordsEachAnswer)
{
    const AppLocalizations text = AppLocalizations::current();
    {
        const AuthCredentials unavailable = run(service->obtainAppleCredentials());
        EXPECT_FALSE(unavailable.success);
        EXPECT_EQ(unavailable.error, text.signInFailed());
        EXPECT_FALSE(unavailable.identityToken);
    }
    using Code = AppleSignInResult::ErrorCode;
    struct Case {
        const char *name;
        AppleSignInResult answer;
        std::optional<QString> expectedError; // none: success
    } cases[] = {
        {"credential", AppleSignInResult::credential(QStringLiteral("apple-id-token"), QStringLiteral("apple-code")), std::nullopt},
        {"credential without code", AppleSignInResult::credential(QStringLiteral("apple-id-token"), std::nullopt), std::nullopt},
        {"no identity token", AppleSignInResult::credential(QString(), QStringLiteral("apple-code")), text.signInFailed()},
        {"user cancelled", AppleSignInResult::authorizationError(Code::canceled, QStringLiteral("The user canceled")), text.signInCanceled()},
        {"authorization failed", AppleSignInResult::authorizationError(Code::failed, QStringLiteral("The operation failed")), text.signInFailed()},
        {"network error", AppleSignInResult::otherError(QStringLiteral("network unreachable")), text.unableToReachServerCheckConnection()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAppleSignIn apple(c.answer);
        const AuthCredentials credentials = run(service->obtainAppleCredentials());
        EXPECT_EQ(apple.requested, (QList<AppleSignIn::Scope>{AppleSignIn::Scope::email, AppleSignIn::Scope::fullName}));
        EXPECT_EQ(credentials.success, !c.expectedError);
        EXPECT_EQ(credentials.error, c.expectedError);
        if (!c.expectedError) {
            EXPECT_EQ(credentials.identityToken, c.answer.identityToken);
            EXPECT_EQ(credentials.code, c.answer.authorizationCode);
        }
    }
    EXPECT_TRUE(store->written.isEmpty());
}

// No token, code or state reaches a log line through sign-in, a failed sign-in and linking.
TEST_F(GoogleSignInTest, NoSecretReachesTheLog)
{
    log.reset();
    log = std::make_unique<LogCapture>(); // with every debug category on
    QStringList secrets;
    {
        RequestingUrlLauncher browser;
        ASSERT_TRUE(run(service->startGoogleLogin()).success);
        const RequestingUrlLauncher::Visit visit = awaitDeferred(browser.lastVisit());
        secrets << callbackOf(browser.launched().first()).second << QUrlQuery(visit.finalUrl).queryItemValue(QStringLiteral("code"));
        timer.advance(AuthService::loginCloseDelayMs);
    }
    {
        fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/google"), 401);
        RequestingUrlLauncher browser;
        EXPECT_FALSE(run(service->startGoogleLogin()).success);
        const RequestingUrlLauncher::Visit visit = awaitDeferred(browser.lastVisit());
        secrets << callbackOf(browser.launched().first()).second << QUrlQuery(visit.finalUrl).queryItemValue(QStringLiteral("code"));
        timer.advance(AuthService::loginCloseDelayMs);
    }
    {
        RequestingUrlLauncher browser;
        const AuthCredentials credentials = run(service->obtainGoogleCredentials());
        ASSERT_TRUE(credentials.success);
        secrets << callbackOf(browser.launched().first()).second << *credentials.code;
        timer.advance(AuthService::linkCloseDelayMs);
    }
    secrets << store->written;
    secrets.removeAll(QString());
    secrets.removeAll(StorageService::googleRefreshMarker);
    EXPECT_EQ(secrets.size(), 7);
    EXPECT_FALSE(log->ownLines().isEmpty());
    for (const QString &line : log->ownLines())
        EXPECT_TRUE(line.startsWith(QLatin1Char('['))) << line.toStdString();
    EXPECT_EQ(log->linesContaining(secrets), QStringList());
}

} // namespace
