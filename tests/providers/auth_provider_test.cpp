#include "online_reachability.h"
#include "dev_server.h"
#include "devserver_calls.h"
#include "l10n/app_localizations.h"
#include "utils/app_settings.h"
#include "providers/auth_provider.h"
#include "requesting_url_launcher.h"
#include "sample_data.h"
#include "services/api_client.h"
#include "services/in_flight_requests.h"
#include "services/api_reachability.h"
#include "services/apple_sign_in.h"
#include "services/auth_service.h"
#include "services/offline_cache_service.h"
#include "services/realtime_reachability.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/websocket_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 10000; // only a bound on real loopback I/O
const QString kUserId = QStringLiteral("1200000000000000001");
const QString kMe = QStringLiteral("/api/v1/users/@me");

// The platform's Apple sign-in giving a credential; installed while it lives.
class ApprovingAppleSignIn final : public AppleSignIn {
public:
    ApprovingAppleSignIn() { AppleSignIn::setOverride(this); }
    ~ApprovingAppleSignIn() override { AppleSignIn::setOverride(nullptr); }
    QCoro::Task<AppleSignInResult> requestCredential(QList<Scope>) override
    {
        co_return AppleSignInResult::credential(QStringLiteral("apple-identity"), QStringLiteral("apple-code"));
    }
};

// Runs a task to its end on the event loop; the flag tells whether it ended.
template<typename T>
std::shared_ptr<std::optional<T>> start(QCoro::Task<T> task)
{
    auto out = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> {
        T value = co_await std::move(t);
        *o = T(value);
    }(std::move(task), out);
    return out;
}

std::shared_ptr<bool> startVoid(QCoro::Task<void> task)
{
    auto done = std::make_shared<bool>(false);
    [](QCoro::Task<void> t, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
        co_await std::move(t);
        *flag = true;
    }(std::move(task), done);
    return done;
}

void runVoid(QCoro::Task<void> task)
{
    const std::shared_ptr<bool> done = startVoid(std::move(task));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
}

class AuthProviderTest : public ::testing::Test, protected DevServerCalls {
protected:
    static DevServerOptions options() { return clientTestOptions(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        QCoro::waitFor(OfflineCacheService::init());
        pointClientAtDevServer();
        AppSettings::setGoogleSignInUrl(dev.signInUrl());
        AppSettings::setGoogleClientId(dev.options().googleClientId);
        StorageService::setStore(store);
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
    }

    void TearDown() override
    {
        if (provider)
            provider->authService().cancelLogin();
        provider.reset();
        timer.advance(10000); // listeners close and go
        // A request the provider started (the socket's ticket, a revocation) may still run; it
        // cancels its time limits on this fixture's timer when it ends.
        EXPECT_TRUE(QTest::qWaitFor([] { return InFlightRequests::count() == 0; }, kWaitMs));
        ApiClient::setAuthService(nullptr);
        ApiClient::setOnSessionExpired({});
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
    }

    AuthProvider &make()
    {
        AuthProvider::Dependencies deps;
        deps.socketReachability = std::make_shared<OnlineSocketReachability>();
        deps.timer = &timer;
        deps.hooks.resetBeforeSocket = [this] { ++teardowns; };
        deps.hooks.bindAccount = [this](const std::optional<User> &user) { boundAccounts.append(user ? user->idText() : QString()); };
        deps.hooks.autoPresenceStatus = [this] { return autoPresence; };
        provider = std::make_unique<AuthProvider>(std::move(deps));
        return *provider;
    }

    // Tokens of a real Demra sign-in in the store, as a previous run leaves them.
    void storeSession()
    {
        AuthService service;
        RequestingUrlLauncher browser;
        const auto result = start(service.startLogin());
        ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs));
        ASSERT_TRUE((*result)->success);
        ASSERT_TRUE(QTest::qWaitFor([&] { return browser.lastVisit().isResolved(); }, kWaitMs));
    }

    // A provider resumed from the stored session.
    AuthProvider &resumed()
    {
        storeSession();
        AuthProvider &auth = make();
        runVoid(auth.init());
        // The socket's READY reloads the user once: let that settle first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return auth.socket().isConnected() && auth.socket().lastReadyData(); }, kWaitMs));
        runVoid(auth.refreshCurrentUser());
        return auth;
    }

    // The localized text of the devserver's error answer.
    static QString serverText(const QString &error, int status)
    {
        return AppLocalizations::current().apiFailure(error, status, std::nullopt);
    }

    // The server's own record of the profile, read with the stored session.
    QJsonObject serverProfile()
    {
        const QString path = kMe;
        return QCoro::waitFor(ApiClient::get(path)).json();
    }

    // Before everything that schedules on it; later than the sample profile's last change.
    ManualAppTimer timer{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    QTemporaryDir dir;
    AppSettings::Scope settingsScope;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<SecureStoreMemory> store = std::make_shared<SecureStoreMemory>();
    std::unique_ptr<AuthProvider> provider;
    int teardowns = 0;
    QStringList boundAccounts;
    std::optional<QString> autoPresence;
};

TEST_F(AuthProviderTest, RegistersItselfAndClearsTheRegistrationOnDispose)
{
    AuthProvider &auth = make();
    EXPECT_EQ(AuthProvider::current(), &auth);
    auth.dispose();
    EXPECT_EQ(AuthProvider::current(), nullptr);
}

// A stored session resumes with the server's profile, which is cached for the account, and
// the socket connects with a ticket.
TEST_F(AuthProviderTest, InitResumesAStoredSession)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.isAuthenticated());
    ASSERT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.currentUser()->idText(), kUserId);
    EXPECT_EQ(auth.state(), AuthProvider::AuthState::idle);
    EXPECT_FALSE(auth.error());
    EXPECT_EQ(QCoro::waitFor(StorageService::getUserId()), kUserId);
    EXPECT_TRUE(OfflineCacheService::getCachedUserProfile(kUserId));
    EXPECT_EQ(boundAccounts.value(0), kUserId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return auth.socket().isConnected(); }, kWaitMs));
}

TEST_F(AuthProviderTest, InitWithoutStoredSessionStaysSignedOut)
{
    AuthProvider &auth = make();
    QSignalSpy changed(&auth, &AuthProvider::changed);
    runVoid(auth.init());
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(auth.currentUser());
    EXPECT_FALSE(auth.error());
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), kMe), 0);
    EXPECT_GE(changed.count(), 1);
}

// Server down at start: the session is kept, with the cached profile when there is one and
// without a user otherwise; the socket is not connected on this path.
TEST_F(AuthProviderTest, InitWithTheServerDownKeepsTheSession)
{
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached);
        storeSession();
        QCoro::waitFor(StorageService::saveUserId(kUserId));
        QCoro::waitFor(OfflineCacheService::clearAllCache());
        if (cached) {
            QJsonObject profile = SampleData::object(QStringLiteral("me.json"));
            profile.insert(QStringLiteral("display_name"), QStringLiteral("From the cache"));
            QCoro::waitFor(OfflineCacheService::cacheUserProfile(kUserId, profile));
        }
        fault(QStringLiteral("status"), kMe, 500);
        AuthProvider &auth = make();
        runVoid(auth.init());
        EXPECT_TRUE(auth.isAuthenticated());
        EXPECT_FALSE(auth.error());
        EXPECT_EQ(auth.state(), AuthProvider::AuthState::idle);
        EXPECT_FALSE(auth.socket().isConnecting() || auth.socket().isConnected());
        if (cached) {
            ASSERT_TRUE(auth.currentUser());
            EXPECT_EQ(auth.currentUser()->displayName, QStringLiteral("From the cache"));
        } else {
            EXPECT_FALSE(auth.currentUser());
            EXPECT_FALSE(auth.currentUserValue().isValid());
            // Consumers stay safe without a user, and a retry loads it once the server is back.
            runVoid(auth.refreshCurrentUser());
            EXPECT_FALSE(QCoro::waitFor(auth.setStatus(QStringLiteral("dnd"))));
            auth.updateLocalStatusOnly(QStringLiteral("idle"));
            runVoid(auth.init());
            ASSERT_TRUE(auth.currentUser());
            EXPECT_EQ(auth.currentUser()->idText(), kUserId);
        }
        provider.reset();
    }
}

// The Demra sign-in through the browser, then the profile load.
TEST_F(AuthProviderTest, LoginSignsInThroughTheBrowser)
{
    AuthProvider &auth = make();
    QList<AuthProvider::AuthState> states;
    QStringList providers;
    QObject::connect(&auth, &AuthProvider::changed, [&] {
        if (states.isEmpty() || states.last() != auth.state()) {
            states.append(auth.state());
            providers.append(auth.pendingProviderText());
        }
    });
    RequestingUrlLauncher browser;
    runVoid(auth.login());
    ASSERT_EQ(browser.launched().size(), 1);
    EXPECT_TRUE(auth.isAuthenticated());
    ASSERT_TRUE(auth.currentUser());
    EXPECT_EQ(auth.currentUser()->idText(), kUserId);
    EXPECT_FALSE(auth.error());
    EXPECT_FALSE(auth.pendingProvider());
    const QList<AuthProvider::AuthState> expected{AuthProvider::AuthState::awaitingBrowser, AuthProvider::AuthState::fetchingUser,
                                                  AuthProvider::AuthState::idle};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(providers.value(0), QStringLiteral("demra"));
}

TEST_F(AuthProviderTest, CancelledLoginEndsIdleWithTheCancelledText)
{
    AuthProvider &auth = make();
    class SilentLauncher final : public UrlLauncher {
    public:
        SilentLauncher() { UrlLauncher::setOverride(this); }
        ~SilentLauncher() override { UrlLauncher::setOverride(nullptr); }
        bool canLaunch(const QUrl &) const override { return true; }
        bool launch(const QUrl &) override { return true; }
    } browser;
    const std::shared_ptr<bool> done = startVoid(auth.login());
    EXPECT_EQ(auth.state(), AuthProvider::AuthState::awaitingBrowser);
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.state() == AuthProvider::AuthState::awaitingBrowser; }, kWaitMs));
    auth.cancelLogin();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
    EXPECT_EQ(auth.state(), AuthProvider::AuthState::idle);
    EXPECT_FALSE(auth.pendingProvider());
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(auth.errorText(), AppLocalizations::current().signInCanceled());
}

// A 401 ends the session only when the server refused the credentials; a transient failure of
// the refresh keeps it.
TEST_F(AuthProviderTest, ProfileLoadExpiresOnlyOnRefusal)
{
    struct Case {
        const char *name;
        std::function<void()> arm;
        bool expires;
    };
    const Case cases[] = {
        {"refresh refused",
         [this] {
             fault(QStringLiteral("status"), kMe, 401);
             fault(QStringLiteral("refuse_refresh"), QString(), 401, 10);
         },
         true},
        {"repeated request answered 401 again",
         [this] { fault(QStringLiteral("status"), kMe, 401, 10); }, true},
        {"refresh unavailable",
         [this] {
             fault(QStringLiteral("status"), kMe, 401);
             fault(QStringLiteral("status"), QStringLiteral("/api/v1/auth/refresh"), 503, 10);
             fault(QStringLiteral("status"), QStringLiteral("/o/token"), 503, 10);
         },
         false},
        {"server error", [this] { fault(QStringLiteral("status"), kMe, 500); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        teardowns = 0;
        storeSession();
        http(QStringLiteral("/__test__/reset"), "POST");
        c.arm();
        AuthProvider &auth = make();
        runVoid(auth.init());
        EXPECT_EQ(auth.state(), AuthProvider::AuthState::idle);
        if (c.expires) {
            EXPECT_FALSE(auth.isAuthenticated());
            EXPECT_FALSE(auth.currentUser());
            EXPECT_EQ(auth.errorText(), AppLocalizations::current().sessionExpiredSignInAgain());
            EXPECT_TRUE(QTest::qWaitFor([&] { return !QCoro::waitFor(StorageService::getAccessToken()); }, kWaitMs));
        } else {
            EXPECT_TRUE(auth.isAuthenticated());
            EXPECT_FALSE(auth.error());
            EXPECT_EQ(teardowns, 0);
            EXPECT_TRUE(QCoro::waitFor(StorageService::getAccessToken()));
        }
        EXPECT_EQ(teardowns, c.expires ? 1 : 0); // a burst of refusals tears down once
        provider.reset();
        http(QStringLiteral("/__test__/reset"), "POST");
    }
}

// A sign-out whose push-token deregistration is refused (the access token had expired) stays a
// sign-out: no expiry text, one teardown, the stored keys gone.
TEST_F(AuthProviderTest, SignOutWithAnExpiredAccessTokenStaysASignOut)
{
    AuthProvider &auth = resumed();
    teardowns = 0;
    http(QStringLiteral("/__test__/reset"), "POST");
    control(QStringLiteral("tokens/expire"), {{QStringLiteral("which"), QStringLiteral("access")}});
    runVoid(auth.logout());
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.authService().backgroundWork().isResolved(); }, kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([] { return InFlightRequests::count() == 0; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/@me/push-token/deregister")), 1);
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(auth.error());
    EXPECT_EQ(teardowns, 1);
    EXPECT_FALSE(QCoro::waitFor(StorageService::getAccessToken()));
}

TEST_F(AuthProviderTest, SetStatusShowsAtOnceAndKeepsTheAnswer)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    const auto result = start(auth.setStatus(QStringLiteral("dnd")));
    EXPECT_EQ(auth.currentUser()->status, QStringLiteral("dnd")); // before the answer
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs));
    EXPECT_TRUE(**result);
    EXPECT_EQ(auth.currentUser()->status, QStringLiteral("dnd"));
    EXPECT_EQ(serverProfile().value(QStringLiteral("status")).toString(), QStringLiteral("dnd"));

    // While the automatic presence service is active its status is shown; the request is sent.
    autoPresence = QStringLiteral("invisible");
    EXPECT_TRUE(QCoro::waitFor(auth.setStatus(QStringLiteral("idle"))));
    EXPECT_EQ(auth.currentUser()->status, QStringLiteral("invisible"));
    EXPECT_EQ(serverProfile().value(QStringLiteral("status")).toString(), QStringLiteral("idle"));
}

// A failure puts the previous status back only while the optimistic one is shown; the rest of
// the record changed meanwhile stays.
TEST_F(AuthProviderTest, FailedSetStatusRevertsOnlyTheOptimisticStatus)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    const QString before = auth.currentUser()->status;

    fault(QStringLiteral("status"), kMe, 500);
    EXPECT_FALSE(QCoro::waitFor(auth.setStatus(QStringLiteral("dnd"))));
    EXPECT_EQ(auth.currentUser()->status, before);
    EXPECT_FALSE(auth.errorText().isEmpty());

    // Answered only after a later local change: the refresh after the 401 is held.
    http(QStringLiteral("/__test__/reset"), "POST");
    fault(QStringLiteral("status"), kMe, 401, 2);
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/auth/refresh"));
    const auto result = start(auth.setStatus(QStringLiteral("dnd")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/refresh")) == 1; }, kWaitMs));
    auth.updateLocalStatusOnly(QStringLiteral("idle"));
    emit auth.socket().events(WsEvent{QStringLiteral("USER_UPDATE"), QJsonObject{{QStringLiteral("id"), kUserId}, {QStringLiteral("bio"), QStringLiteral("new bio")}}, 0});
    release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs));
    EXPECT_FALSE(**result);
    EXPECT_EQ(auth.currentUser()->status, QStringLiteral("idle"));
    EXPECT_EQ(auth.currentUser()->bio, QStringLiteral("new bio"));
    EXPECT_TRUE(auth.isAuthenticated());
}

// Answers that arrive after a sign-out, also when the same account signed in again meanwhile,
// change nothing.
TEST_F(AuthProviderTest, ResultsAfterSignOutAreDropped)
{
    enum class Op { refresh, status };
    for (const Op op : {Op::refresh, Op::status}) {
        for (const bool signInAgain : {false, true}) {
            SCOPED_TRACE(QStringLiteral("op %1, sign in again %2").arg(int(op)).arg(signInAgain).toStdString());
            http(QStringLiteral("/__test__/reset"), "POST");
            AuthProvider &auth = resumed();
            ASSERT_TRUE(auth.currentUser());
            const QString method = op == Op::refresh ? QStringLiteral("GET") : QStringLiteral("PATCH");
            fault(QStringLiteral("hold"), kMe);
            const int before = requestsTo(method, kMe);
            const std::shared_ptr<bool> done = op == Op::refresh
                ? startVoid(auth.refreshCurrentUser())
                : startVoid([](AuthProvider &a) -> QCoro::Task<void> { co_await a.setStatus(QStringLiteral("dnd")); }(auth));
            ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(method, kMe) > before; }, kWaitMs));
            runVoid(auth.logout());
            if (signInAgain) {
                RequestingUrlLauncher browser;
                runVoid(auth.login());
                ASSERT_TRUE(auth.isAuthenticated());
                ASSERT_TRUE(QTest::qWaitFor([&] { return auth.socket().isConnected() && auth.socket().lastReadyData(); }, kWaitMs));
                runVoid(auth.refreshCurrentUser());
            }
            QSignalSpy changed(&auth, &AuthProvider::changed);
            release();
            ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
            EXPECT_EQ(changed.count(), 0);
            EXPECT_FALSE(auth.error());
            EXPECT_EQ(auth.isAuthenticated(), signInAgain);
            EXPECT_EQ(auth.currentUser().has_value(), signInAgain);
            if (!signInAgain)
                EXPECT_FALSE(OfflineCacheService::getCachedUserProfile(kUserId));
            provider.reset();
        }
    }
}

TEST_F(AuthProviderTest, RefreshCurrentUserSharesOneRequest)
{
    AuthProvider &auth = resumed();
    http(QStringLiteral("/__test__/reset"), "POST");
    const std::shared_ptr<bool> first = startVoid(auth.refreshCurrentUser());
    const std::shared_ptr<bool> second = startVoid(auth.refreshCurrentUser());
    const std::shared_ptr<bool> third = startVoid(auth.refreshCurrentUser());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first && *second && *third; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), kMe), 1);
}

// USER_UPDATE merges the own record's changes; the rest is ignored.
TEST_F(AuthProviderTest, UserUpdateMerges)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    const User held = *auth.currentUser();
    const QString later = QStringLiteral("2030-01-01T00:00:00Z");
    const QString earlier = QStringLiteral("2000-01-01T00:00:00Z");
    struct Case {
        const char *name;
        QJsonObject data;
        QString status;      // the status held before the event
        QString displayName; // expected afterwards
        QString expectedStatus;
    };
    const Case cases[] = {
        {"own id as text", {{"id", kUserId}, {"display_name", "Merged"}}, "online", "Merged", "online"},
        {"own id as user_id number", {{"user_id", kUserId.toLongLong()}, {"display_name", "ById"}}, "online", "ById", "online"},
        {"another user", {{"id", "1200000000000000002"}, {"display_name", "Other"}}, "online", held.displayName, "online"},
        {"older than held", {{"id", kUserId}, {"display_name", "Old"}, {"updated_at", earlier}}, "online", held.displayName, "online"},
        {"newer than held", {{"id", kUserId}, {"display_name", "New"}, {"updated_at", later}}, "online", "New", "online"},
        {"offline while invisible", {{"id", kUserId}, {"status", "offline"}}, "invisible", held.displayName, "invisible"},
        {"offline while online", {{"id", kUserId}, {"status", "offline"}}, "online", held.displayName, "offline"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auth.updateLocalUser(held.copyWith({.status = c.status}));
        emit auth.socket().events(WsEvent{QStringLiteral("USER_UPDATE"), c.data, 0});
        EXPECT_EQ(auth.currentUser()->displayName, c.displayName);
        EXPECT_EQ(auth.currentUser()->status, c.expectedStatus);
    }

    // End to end: a profile change on the server reaches the store over the socket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth.socket().isConnected(); }, kWaitMs));
    auth.updateLocalUser(held);
    const QString path = kMe;
    const QJsonObject change{{QStringLiteral("bio"), QStringLiteral("Changed elsewhere")}};
    ASSERT_EQ(QCoro::waitFor(ApiClient::patch(path, change)).statusCode(), 200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return auth.currentUser()->bio == QStringLiteral("Changed elsewhere"); }, kWaitMs));
}

TEST_F(AuthProviderTest, BalanceUpdateKeepsMissingValues)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    auth.updateLocalUser(auth.currentUser()->copyWith({.emeralds = 10, .withdrawableEmeralds = 3, .pendingEmeralds = 2}));
    emit auth.socket().events(WsEvent{QStringLiteral("USER_BALANCE_UPDATE"), QJsonObject{{QStringLiteral("balance"), 120.9}}, 0});
    EXPECT_EQ(auth.currentUser()->emeralds, 120);
    EXPECT_EQ(auth.currentUser()->pendingEmeralds, 2);
    EXPECT_EQ(auth.currentUser()->withdrawableEmeralds, 3);
    emit auth.socket().events(WsEvent{QStringLiteral("user_balance_update"),
                                      QJsonObject{{QStringLiteral("user_id"), 5}, {QStringLiteral("emeralds"), 1}}, 0});
    EXPECT_EQ(auth.currentUser()->emeralds, 120);
}

// The Google sign-in through the browser and the backend's code exchange, then the profile
// load; a denial in the browser ends idle with the service's text.
TEST_F(AuthProviderTest, LoginWithGoogleSignsInThroughTheBrowser)
{
    for (const bool denied : {false, true}) {
        SCOPED_TRACE(denied);
        if (denied)
            fault(QStringLiteral("deny_authorize"), QStringLiteral("/o/oauth2"));
        AuthProvider &auth = make();
        QStringList providers;
        QObject::connect(&auth, &AuthProvider::changed, [&] { providers.append(auth.pendingProviderText()); });
        RequestingUrlLauncher browser;
        runVoid(auth.loginWithGoogle());
        ASSERT_EQ(browser.launched().size(), 1);
        EXPECT_EQ(browser.launched().first().path(), QStringLiteral("/o/oauth2/v2/auth"));
        EXPECT_EQ(providers.value(0), QStringLiteral("google"));
        EXPECT_FALSE(auth.pendingProvider());
        EXPECT_EQ(auth.state(), AuthProvider::AuthState::idle);
        EXPECT_EQ(auth.isAuthenticated(), !denied);
        EXPECT_EQ(auth.currentUser().has_value(), !denied);
        EXPECT_EQ(auth.errorText(), denied ? AppLocalizations::current().signInCanceled() : QString());
        EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/google")), denied ? 0 : 1);
        if (!denied)
            EXPECT_EQ(auth.currentUser()->idText(), kUserId);
        provider.reset();
        http(QStringLiteral("/__test__/reset"), "POST");
    }
}

// The server's record replaces the held one and is cached; a refusal keeps the held user and
// shows the server's reason in the current language.
TEST_F(AuthProviderTest, UpdateProfileHoldsTheServerRecordOrTheError)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    struct Case {
        const char *name;
        QJsonObject fields;
        std::optional<int> faultStatus;
        bool ok;
        QString error;
    };
    const Case cases[] = {
        {"accepted", {{"bio", "Updated bio"}, {"display_name", "Aziz K."}}, std::nullopt, true, QString()},
        {"refused field", {{"bio", "Never"}, {"language", "de"}}, std::nullopt, false, serverText(QStringLiteral("Invalid language"), 400)},
        {"server error", {{"bio", "Never"}}, 500, false, serverText(QStringLiteral("injected fault"), 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.faultStatus)
            fault(QStringLiteral("status"), kMe, *c.faultStatus);
        const User before = *auth.currentUser();
        QSignalSpy changed(&auth, &AuthProvider::changed);
        EXPECT_EQ(QCoro::waitFor(auth.updateProfile(c.fields)), c.ok);
        EXPECT_EQ(auth.errorText(), c.error);
        EXPECT_GE(changed.count(), 1);
        const QString bio = c.ok ? c.fields.value(QStringLiteral("bio")).toString() : before.bio;
        EXPECT_EQ(auth.currentUser()->bio, bio);
        EXPECT_EQ(OfflineCacheService::getCachedUserProfile(kUserId)->value(QStringLiteral("bio")).toString(), bio);
        if (c.ok)
            EXPECT_EQ(auth.currentUser()->displayName, QStringLiteral("Aziz K."));
    }
}

TEST_F(AuthProviderTest, CheckUsernameAnswersAvailabilityWithAReason)
{
    AuthProvider &auth = resumed();
    struct Case {
        const char *name;
        QString username;
        std::optional<int> faultStatus;
        bool available;
        QString message;
    };
    const Case cases[] = {
        {"invalid characters", QStringLiteral("c++teacher.2"), std::nullopt, false, QStringLiteral("Username is invalid: only letters, numbers, dots and underscores")},
        {"free name", QStringLiteral("new.teacher_2"), std::nullopt, true, QString()},
        {"taken", QStringLiteral("Dilnoza"), std::nullopt, false, QStringLiteral("Username is already taken")},
        {"rate limited", QStringLiteral("new.teacher_2"), 429, false, serverText(QStringLiteral("injected fault"), 429)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.faultStatus)
            fault(QStringLiteral("status"), QStringLiteral("/api/v1/users/check-username"), *c.faultStatus);
        const QJsonObject answer = QCoro::waitFor(auth.checkUsername(c.username));
        EXPECT_EQ(answer.value(QStringLiteral("available")).toBool(), c.available);
        EXPECT_EQ(answer.value(QStringLiteral("message")).toString(), c.message);
    }
}

// The local records change, notify and queue the cached profile only when they differ; the
// name font is sent whenever signed in, also when it was already held.
TEST_F(AuthProviderTest, LocalRecordsChangeOnlyWhatDiffers)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    auth.updateLocalUser(auth.currentUser()->copyWith({.emeralds = 10, .withdrawableEmeralds = 3, .pendingEmeralds = 2}));
    QSignalSpy changed(&auth, &AuthProvider::changed);
    const auto cached = [](const char *key) { return OfflineCacheService::getCachedUserProfile(kUserId)->value(QLatin1String(key)); };

    auth.updateCurrentUserTheme(auth.currentUser()->theme);
    auth.updateCurrentUserLanguage(auth.currentUser()->language);
    EXPECT_EQ(changed.count(), 0);
    auth.updateCurrentUserTheme(QStringLiteral("nordDark"));
    auth.updateCurrentUserLanguage(QStringLiteral("ru"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(auth.currentUser()->theme, QStringLiteral("nordDark"));
    EXPECT_EQ(auth.currentUser()->language, QStringLiteral("ru"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cached("language").toString() == QStringLiteral("ru"); }, kWaitMs));
    EXPECT_EQ(cached("theme").toString(), QStringLiteral("nordDark"));

    auth.updateEmeralds(120);
    EXPECT_EQ(auth.currentUser()->emeralds, 120);
    EXPECT_EQ(auth.currentUser()->pendingEmeralds, 2);
    EXPECT_EQ(auth.currentUser()->withdrawableEmeralds, 3);
    auth.updateEmeralds(7, 1, 0);
    EXPECT_EQ(auth.currentUser()->pendingEmeralds, 1);
    EXPECT_EQ(auth.currentUser()->withdrawableEmeralds, 0);
    EXPECT_EQ(changed.count(), 4);

    const int patches = requestsTo(QStringLiteral("PATCH"), kMe);
    // The server's USER_UPDATE for the PATCH notifies later: count before it comes.
    const std::shared_ptr<bool> sent = startVoid(auth.updateCurrentUserNameFont(auth.currentUser()->nameFont));
    EXPECT_EQ(changed.count(), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *sent; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("PATCH"), kMe), patches + 1);
    runVoid(auth.updateCurrentUserNameFont(QStringLiteral("serif")));
    EXPECT_EQ(auth.currentUser()->nameFont, QStringLiteral("serif"));
    EXPECT_EQ(serverProfile().value(QStringLiteral("name_font")).toString(), QStringLiteral("serif"));
}

// Each link brings the provider's credentials to the server and holds the answered record; a
// Demra link's answer carries the session's new token, which is stored. Failures change
// nothing locally.
TEST_F(AuthProviderTest, LinksAndUnlinksHoldTheAnsweredRecord)
{
    AuthProvider &auth = resumed();
    ASSERT_TRUE(auth.currentUser());
    ASSERT_TRUE(auth.currentUser()->googleLinked && auth.currentUser()->demraLinked);
    RequestingUrlLauncher browser;
    ApprovingAppleSignIn apple;
    using Op = QCoro::Task<std::optional<QString>> (AuthProvider::*)();
    struct Step {
        const char *name;
        Op op;
        std::optional<QString> result;
        bool User::*flag;
        bool linked;
    };
    const Step steps[] = {
        {"google already linked", &AuthProvider::linkGoogleAccount, serverText(QStringLiteral("Google account is already linked"), 409), &User::googleLinked, true},
        {"unlink google", &AuthProvider::unlinkGoogleAccount, std::nullopt, &User::googleLinked, false},
        {"link google", &AuthProvider::linkGoogleAccount, std::nullopt, &User::googleLinked, true},
        {"unlink apple, not linked", &AuthProvider::unlinkAppleAccount, serverText(QStringLiteral("Apple account is not linked"), 400), &User::appleLinked, false},
        {"link apple", &AuthProvider::linkAppleAccount, std::nullopt, &User::appleLinked, true},
        {"unlink demra", &AuthProvider::unlinkDemraAccount, std::nullopt, &User::demraLinked, false},
        {"link demra", &AuthProvider::linkDemraAccount, std::nullopt, &User::demraLinked, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        const std::optional<QString> tokenBefore = QCoro::waitFor(StorageService::getAccessToken());
        const auto result = start((auth.*s.op)());
        ASSERT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, kWaitMs));
        EXPECT_EQ(**result, s.result);
        EXPECT_EQ((*auth.currentUser()).*s.flag, s.linked);
        EXPECT_EQ(User::fromJson(*OfflineCacheService::getCachedUserProfile(kUserId)).*s.flag, s.linked);
        const std::optional<QString> tokenAfter = QCoro::waitFor(StorageService::getAccessToken());
        const bool renewed = std::string(s.name) == "link demra";
        EXPECT_EQ(tokenAfter != tokenBefore, renewed);
    }
    // The renewed token is the one the session now uses.
    EXPECT_EQ(serverProfile().value(QStringLiteral("demra_linked")).toBool(), true);

    // Credentials that fail give their own text and send nothing.
    AppleSignIn::setOverride(nullptr);
    const int posts = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/@me/link/apple"));
    const std::optional<QString> failed = QCoro::waitFor(auth.linkAppleAccount());
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->isEmpty());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/users/@me/link/apple")), posts);
    EXPECT_TRUE(auth.currentUser()->appleLinked);
}

// Deleting or deactivating signs out once the server has done it; a refusal gives the server's
// reason and keeps the session.
TEST_F(AuthProviderTest, DeleteAndDisableSignOutOnlyOnSuccess)
{
    using Op = QCoro::Task<std::optional<QString>> (AuthProvider::*)();
    struct Case {
        const char *name;
        Op op;
        QString method;
        QString path;
        std::optional<int> faultStatus;
    };
    const QString disable = QStringLiteral("/api/v1/users/@me/disable");
    const Case cases[] = {
        {"delete refused", &AuthProvider::deleteAccount, QStringLiteral("DELETE"), kMe, 403},
        {"disable fails", &AuthProvider::disableAccount, QStringLiteral("POST"), disable, 500},
        {"disable", &AuthProvider::disableAccount, QStringLiteral("POST"), disable, std::nullopt},
        {"delete", &AuthProvider::deleteAccount, QStringLiteral("DELETE"), kMe, std::nullopt}, // last: the account is gone
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        http(QStringLiteral("/__test__/reset"), "POST");
        AuthProvider &auth = resumed();
        ASSERT_TRUE(auth.isAuthenticated());
        if (c.faultStatus)
            fault(QStringLiteral("status"), c.path, *c.faultStatus);
        const std::optional<QString> result = QCoro::waitFor((auth.*c.op)());
        EXPECT_EQ(requestsTo(c.method, c.path), 1);
        if (c.faultStatus) {
            EXPECT_EQ(result, serverText(QStringLiteral("injected fault"), *c.faultStatus));
            EXPECT_TRUE(auth.isAuthenticated());
            EXPECT_TRUE(auth.currentUser());
        } else {
            EXPECT_FALSE(result);
            EXPECT_FALSE(auth.isAuthenticated());
            EXPECT_FALSE(auth.currentUser());
            EXPECT_FALSE(QCoro::waitFor(StorageService::getAccessToken()));
        }
        provider.reset();
    }
}

// Answers of the account operations that come after a sign-out change nothing, also when the
// same account signed in again meanwhile: no record, no error, no token, no second sign-out.
TEST_F(AuthProviderTest, AccountResultsAfterSignOutAreDropped)
{
    struct Case {
        const char *name;
        std::function<QCoro::Task<void>(AuthProvider &)> run;
        QString method;
        QString path;
        bool signInAgainToo; // a held deletion would mark the account deleted for the next sign-in
        std::function<QCoro::Task<void>(AuthProvider &)> prepare; // brings the account where the operation applies
    };
    const Case cases[] = {
        {"update profile",
         [](AuthProvider &a) -> QCoro::Task<void> {
             const QJsonObject fields{{QStringLiteral("bio"), QStringLiteral("late")}};
             co_await a.updateProfile(fields);
         },
         QStringLiteral("PATCH"), kMe, true},
        {"link demra", [](AuthProvider &a) -> QCoro::Task<void> { co_await a.linkDemraAccount(); }, QStringLiteral("POST"),
         QStringLiteral("/api/v1/users/@me/link/demra"), true,
         [](AuthProvider &a) -> QCoro::Task<void> {
             if (a.currentUser()->demraLinked)
                 co_await a.unlinkDemraAccount();
         }},
        {"unlink google", [](AuthProvider &a) -> QCoro::Task<void> { co_await a.unlinkGoogleAccount(); }, QStringLiteral("POST"),
         QStringLiteral("/api/v1/users/@me/unlink/google"), true,
         [](AuthProvider &a) -> QCoro::Task<void> {
             if (!a.currentUser()->googleLinked)
                 co_await a.linkGoogleAccount();
         }},
        {"disable", [](AuthProvider &a) -> QCoro::Task<void> { co_await a.disableAccount(); }, QStringLiteral("POST"),
         QStringLiteral("/api/v1/users/@me/disable"), true},
        {"delete", [](AuthProvider &a) -> QCoro::Task<void> { co_await a.deleteAccount(); }, QStringLiteral("DELETE"), kMe, false},
    };
    for (const Case &c : cases) {
        for (const bool signInAgain : {false, true}) {
            if (signInAgain && !c.signInAgainToo)
                continue;
            SCOPED_TRACE(QStringLiteral("%1, sign in again %2").arg(QLatin1String(c.name)).arg(signInAgain).toStdString());
            http(QStringLiteral("/__test__/reset"), "POST");
            AuthProvider &auth = resumed();
            ASSERT_TRUE(auth.currentUser());
            RequestingUrlLauncher browser; // after the stored sign-in, whose own browser unregisters itself
            if (c.prepare)
                runVoid(c.prepare(auth));
            fault(QStringLiteral("hold"), c.path);
            const int before = requestsTo(c.method, c.path);
            const std::shared_ptr<bool> done = startVoid(c.run(auth));
            ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(c.method, c.path) > before; }, kWaitMs));
            runVoid(auth.logout());
            if (signInAgain) {
                runVoid(auth.login());
                ASSERT_TRUE(auth.isAuthenticated());
                ASSERT_TRUE(QTest::qWaitFor([&] { return auth.socket().isConnected() && auth.socket().lastReadyData(); }, kWaitMs));
                runVoid(auth.refreshCurrentUser());
            }
            const std::optional<QString> token = QCoro::waitFor(StorageService::getAccessToken());
            const std::optional<User> held = auth.currentUser();
            QSignalSpy changed(&auth, &AuthProvider::changed);
            release();
            ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
            EXPECT_EQ(changed.count(), 0);
            EXPECT_FALSE(auth.error());
            EXPECT_EQ(auth.isAuthenticated(), signInAgain);
            EXPECT_EQ(QCoro::waitFor(StorageService::getAccessToken()), token);
            if (signInAgain)
                EXPECT_EQ(auth.currentUser()->toJson().toJsonObject(), held->toJson().toJsonObject());
            else
                EXPECT_FALSE(OfflineCacheService::getCachedUserProfile(kUserId));
        }
    }
}

} // namespace
