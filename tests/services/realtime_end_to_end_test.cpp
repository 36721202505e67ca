// The socket client against the real devserver: a signed-in session connects with a ticket,
// subscribes, receives events, and comes back with its subscriptions after a backend restart.
// Events the server sends while the socket is down, stalled or skipping reach the session store
// as one resync, on which it loads the user again.
#include "loopback_wait.h"
#include "online_reachability.h"
#include "log_capture.h"
#include "dev_server.h"
#include "providers/auth_provider.h"
#include "utils/app_settings.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/api_realtime_credentials.h"
#include "services/offline_cache_service.h"
#include "services/pkce.h"
#include "services/realtime_reachability.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/websocket_service.h"
#include "utils/manual_app_timer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kAcademy = 1100000000000000001;
constexpr qint64 kSecondAcademy = 1100000000000000002;
constexpr qint64 kChannel = 1300000000000000002;

// The session's token provider: the stored access token.
QCoro::Task<std::optional<QString>> storedAccessToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

QList<qint64> sessionIdsOf(const QJsonObject &session, const QString &key)
{
    QList<qint64> ids;
    for (const QJsonValue &value : session.value(key).toArray())
        ids.append(value.toInteger());
    return ids;
}

class RealtimeEndToEndTest : public ::testing::Test {
protected:
    struct Reply {
        int status = 0;
        QByteArray body;
        QByteArray location;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    void SetUp() override
    {
        ASSERT_TRUE(cacheDir.isValid());
        OfflineCacheService::setFolder(cacheDir.path());
        nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        startServer(0, 0, 0);
        ASSERT_NE(restPort, 0);
        AppSettings::setBackendUrl(server->baseUrl());
        AppSettings::setSocketUrl(server->socketUrl());

        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        ASSERT_TRUE(QCoro::waitFor(StorageService::saveTokens(signIn(), StorageService::demraRefreshMarker)));
        ASSERT_TRUE(QCoro::waitFor(StorageService::saveUserId(QStringLiteral("1200000000000000001"))));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();

        log = std::make_unique<LogCapture>(); // every debug category on: none may carry a token

        WebSocketService::Dependencies deps;
        deps.credentials = std::make_shared<ApiRealtimeCredentials>(storedAccessToken);
        deps.onSessionInvalidated = [this] { ++invalidated; };
        deps.timer = &timer;
        deps.random = [](int) { return 0; }; // the shortest delay of each back-off step
        service = std::make_unique<WebSocketService>(std::move(deps));
        QObject::connect(service.get(), &WebSocketService::events, [this](const WsEvent &e) { events.append(e); });
    }

    void TearDown() override
    {
        store.reset();
        ApiClient::setAuthService(nullptr);
        ApiClient::setOnSessionExpired({});
        service.reset();
        log.reset();
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
    }

    // A test-mode devserver; ports of 0 pick free ones, which are remembered for a restart.
    void startServer(quint16 rest, quint16 signIn, quint16 socket)
    {
        DevServerOptions options;
        options.testMode = true;
        options.signInPort = signIn;
        options.socketPort = socket;
        server = std::make_unique<DevServer>(QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options);
        QString error;
        ASSERT_TRUE(server->loadData(&error)) << error.toStdString();
        restPort = server->listen(QHostAddress::LocalHost, rest);
        ASSERT_NE(restPort, 0);
        signInPort = quint16(server->signInUrl().port());
        socketPort = quint16(server->socketUrl().port());
    }

    Reply send(const QUrl &url, const QByteArray &method, const QByteArray &body = {}, const QByteArray &contentType = {})
    {
        QNetworkRequest request(url);
        if (!contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (url.path().startsWith(QLatin1String("/__test__/")))
            request.setRawHeader(HttpGate::kControlTokenHeader, server->controlToken());
        QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(kWaitMs)) << url.path().toStdString();
        Reply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeader("Location")};
        reply->deleteLater();
        return r;
    }

    Reply rest(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        const QByteArray bytes = method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        return send(server->baseUrl().resolved(QUrl(path)), method, bytes, "application/json");
    }

    // The browser sign-in with PKCE, then the backend exchange: a session token of the sample user.
    QString signIn()
    {
        const QString verifier = Pkce::generateCodeVerifier();
        const QString redirect = QStringLiteral("http://localhost:50100/callback");
        const QString clientId = server->options().signInClientId;
        QUrl authorize = server->signInUrl().resolved(QUrl(QStringLiteral("/o/authorize")));
        authorize.setQuery(ApiAddress::encodeQuery({{QStringLiteral("response_type"), QStringLiteral("code")},
                                                    {QStringLiteral("client_id"), clientId},
                                                    {QStringLiteral("redirect_uri"), redirect},
                                                    {QStringLiteral("scope"), QStringLiteral("openid profile offline_access")},
                                                    {QStringLiteral("code_challenge"), Pkce::generateCodeChallenge(verifier)},
                                                    {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                                                    {QStringLiteral("state"), Pkce::generateState()}}),
                           QUrl::StrictMode);
        const QString code = QUrlQuery(QUrl::fromEncoded(send(authorize, "GET").location)).queryItemValue(QStringLiteral("code"));
        EXPECT_FALSE(code.isEmpty());

        const QByteArray form = ApiAddress::encodeQuery({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                         {QStringLiteral("code"), code},
                                                         {QStringLiteral("redirect_uri"), redirect},
                                                         {QStringLiteral("client_id"), clientId},
                                                         {QStringLiteral("code_verifier"), verifier}})
                                    .toLatin1();
        const Reply tokens = send(server->signInUrl().resolved(QUrl(QStringLiteral("/o/token"))), "POST", form,
                                  "application/x-www-form-urlencoded");
        EXPECT_EQ(tokens.status, 200);
        const Reply session = rest("POST", QStringLiteral("/api/v1/auth/demra"),
                                   {{QStringLiteral("access_token"), tokens.json().value(QStringLiteral("access_token"))}});
        EXPECT_EQ(session.status, 200);
        const QString token = session.json().value(QStringLiteral("access_token")).toString();
        EXPECT_FALSE(token.isEmpty());
        tokensSeen.append(token);
        return token;
    }

    QJsonArray sessions() { return QJsonDocument::fromJson(rest("GET", QStringLiteral("/__test__/socket/sessions")).body).array(); }

    // The one socket session, once it has subscribed the academy and exactly the channel.
    bool waitForSubscriptions()
    {
        return QTest::qWaitFor(
            [&] {
                const QJsonArray all = sessions();
                if (all.size() != 1)
                    return false;
                const QJsonObject session = all.first().toObject();
                // READY lists the user's academies too; their 19-digit ids must arrive exactly.
                const QList<qint64> academies = sessionIdsOf(session, QStringLiteral("academy_ids"));
                const bool exact = std::all_of(academies.begin(), academies.end(), [](qint64 id) {
                    return id == kAcademy || id == kSecondAcademy;
                });
                return exact && academies.contains(kAcademy)
                    && sessionIdsOf(session, QStringLiteral("channel_ids")) == QList<qint64>{kChannel};
            },
            kWaitMs);
    }

    // Injects an event at the devserver; the number of connections it reached.
    int inject(const QString &type, qint64 id, qint64 channelId, qint64 academyId)
    {
        QJsonObject body{{QStringLiteral("t"), type}, {QStringLiteral("d"), QJsonObject{{QStringLiteral("id"), id}}}};
        if (channelId)
            body.insert(QStringLiteral("channel_id"), channelId);
        if (academyId)
            body.insert(QStringLiteral("academy_id"), academyId);
        return rest("POST", QStringLiteral("/__test__/socket/event"), body).json().value(QStringLiteral("delivered")).toInt();
    }

    bool waitForEvent(const QString &type, qint64 id)
    {
        return QTest::qWaitFor(
            [&] {
                for (const WsEvent &e : events) {
                    if (e.t == type && e.d && e.d->value(QStringLiteral("id")).toInteger() == id)
                        return true;
                }
                return false;
            },
            kWaitMs);
    }

    int countOf(const QString &type) const
    {
        return int(std::count_if(events.begin(), events.end(), [&](const WsEvent &e) { return e.t == type; }));
    }

    // Waits on the real loop until `done`, moving virtual time only through the REST client's
    // short retry waits of a ticket request (the attempt's other timer is the 15 s open limit).
    bool settle(const std::function<bool()> &done)
    {
        const auto retryWaiting = [&] {
            const qint64 next = timer.msUntilNext();
            return service->isConnecting() && next >= 0 && next < WebSocketService::openTimeoutMs;
        };
        for (int round = 0; round < 10; ++round) {
            if (!QTest::qWaitFor([&] { return done() || retryWaiting(); }, kWaitMs))
                return false;
            if (done())
                return true;
            timer.advance(timer.msUntilNext());
        }
        return false;
    }

    QJsonObject control(const QString &path, const QJsonObject &body = {})
    {
        const Reply reply = rest("POST", QStringLiteral("/__test__/") + path, body);
        EXPECT_EQ(reply.status, 200) << path.toStdString();
        return reply.json();
    }

    int requestsTo(const QString &method, const QString &path)
    {
        const QJsonArray entries = QJsonDocument::fromJson(rest("GET", QStringLiteral("/__test__/requests")).body).array();
        return int(std::count_if(entries.begin(), entries.end(), [&](const QJsonValue &e) {
            return e.toObject().value(QStringLiteral("method")).toString() == method
                && e.toObject().value(QStringLiteral("path")).toString() == path;
        }));
    }

    // The session store resumed from the stored session, its socket past READY and the user
    // loaded; the request log starts empty.
    AuthProvider &signedInStore()
    {
        AuthProvider::Dependencies deps;
        deps.socketReachability = std::make_shared<OnlineSocketReachability>();
        deps.timer = &timer;
        store = std::make_unique<AuthProvider>(std::move(deps));
        WebSocketService &socket = store->socket();
        QObject::connect(&socket, &WebSocketService::events, [this](const WsEvent &e) { storeEvents.append(e); });
        QObject::connect(&socket, &WebSocketService::resyncNeeded, [this](const WsResync &r) {
            resyncs.append(r);
            resyncAfter.append(storeEvents.isEmpty() ? QString() : storeEvents.last().t);
        });
        QCoro::waitFor(store->init());
        EXPECT_TRUE(store->currentUser().has_value());
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.isConnected() && storeReadyCount() == 1; }, kWaitMs));
        QCoro::waitFor(store->refreshCurrentUser()); // joins the reload READY started
        control(QStringLiteral("reset"));
        return *store;
    }

    int storeReadyCount() const
    {
        return int(std::count_if(storeEvents.begin(), storeEvents.end(), [](const WsEvent &e) { return e.t == u"READY"; }));
    }

    // The one socket connection's latest event number at the server.
    qint64 serverSequence()
    {
        const QJsonArray all = sessions();
        EXPECT_EQ(all.size(), 1);
        return all.first().toObject().value(QStringLiteral("last_sequence")).toInteger();
    }

    // A profile change made elsewhere: the server announces it with USER_UPDATE.
    void changeBioOnTheServer(const QString &bio)
    {
        const QJsonObject change{{QStringLiteral("bio"), bio}};
        ASSERT_EQ(QCoro::waitFor(ApiClient::patch(QStringLiteral("/api/v1/users/@me"), change)).statusCode(), 200);
    }

    // The store ends with the change it never heard of, loaded by exactly one request.
    void expectReloaded(const QString &bio)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return store->currentUser() && store->currentUser()->bio == bio; }, kWaitMs));
        EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/users/@me")), 1);
    }

    ManualAppTimer timer; // first: outlives everything that schedules on it
    AppSettings::Scope settingsScope;
    QTemporaryDir cacheDir;
    QNetworkAccessManager nam;
    std::unique_ptr<DevServer> server;
    quint16 restPort = 0;
    quint16 signInPort = 0;
    quint16 socketPort = 0;
    QStringList tokensSeen;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<WebSocketService> service;
    QList<WsEvent> events;
    int invalidated = 0;
    std::unique_ptr<AuthProvider> store;
    QList<WsEvent> storeEvents;
    QList<WsResync> resyncs;
    QStringList resyncAfter; // the type of the event that had gone out last
};

WsResync reconnectAfter(qint64 lastSequence, qint64 downMs)
{
    WsResync r;
    r.reason = WsResync::Reason::reconnect;
    r.lastSequence = lastSequence;
    r.downMs = downMs;
    return r;
}

TEST_F(RealtimeEndToEndTest, ConnectsSubscribesAndResubscribesAfterTheBackendRestarts)
{
    service->connect();
    ASSERT_TRUE(settle([&] { return service->isConnected() && countOf(QStringLiteral("READY")) == 1; }));
    EXPECT_EQ(countOf(QStringLiteral("HELLO")), 1);
    ASSERT_TRUE(service->lastReadyData().has_value());
    EXPECT_EQ(service->lastReadyData()->value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger(),
              1200000000000000001);

    service->subscribeToAcademies({kAcademy});
    service->switchChannel(kChannel);
    ASSERT_TRUE(waitForSubscriptions());
    EXPECT_EQ(inject(QStringLiteral("MESSAGE_CREATE"), 501, kChannel, 0), 1);
    EXPECT_TRUE(waitForEvent(QStringLiteral("MESSAGE_CREATE"), 501));

    // The backend goes away: the loss is noticed and the first retry waits the shortest step.
    server.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service->isConnected(); }, kWaitMs));
    EXPECT_EQ(timer.msUntilNext(), 350);

    // That attempt finds nothing listening and backs off to the next step, counted down.
    timer.advance(350);
    ASSERT_TRUE(settle([&] { return !service->isConnecting(); }));
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(service->reconnectAttempts(), 1);
    EXPECT_EQ(service->reconnectCountdown(), 2);
    timer.advance(1999);
    EXPECT_FALSE(service->isConnecting());

    // A new backend on the same ports. It keeps no sessions of the old one, so the session
    // signs in there (as a refresh would) before the next attempt.
    startServer(restPort, signInPort, socketPort);
    ASSERT_TRUE(QCoro::waitFor(StorageService::saveAccessToken(signIn())));
    timer.advance(1);
    ASSERT_TRUE(settle([&] { return service->isConnected() && countOf(QStringLiteral("READY")) == 2; }));
    EXPECT_EQ(service->reconnectAttempts(), 0);
    EXPECT_EQ(service->reconnectCountdown(), 0);
    EXPECT_EQ(invalidated, 0);

    // READY brings the remembered academy and channel back without being asked.
    ASSERT_TRUE(waitForSubscriptions());
    EXPECT_EQ(inject(QStringLiteral("MESSAGE_CREATE"), 502, kChannel, 0), 1);
    EXPECT_EQ(inject(QStringLiteral("CHANNEL_UPDATE"), 503, 0, kAcademy), 1);
    EXPECT_TRUE(waitForEvent(QStringLiteral("MESSAGE_CREATE"), 502));
    EXPECT_TRUE(waitForEvent(QStringLiteral("CHANNEL_UPDATE"), 503));

    // Nothing secret reached a log line on the way.
    ASSERT_EQ(tokensSeen.size(), 2);
    EXPECT_EQ(log->linesContaining(tokensSeen), QStringList());
}

// The server drops the socket; what it sends until the client is back reaches no one.
TEST_F(RealtimeEndToEndTest, EventsSentWhileTheSocketIsDownEndInOneResyncAndAReload)
{
    AuthProvider &auth = signedInStore();
    WebSocketService &socket = auth.socket();
    const qint64 lastSequence = serverSequence();
    EXPECT_EQ(control(QStringLiteral("socket/drop")).value(QStringLiteral("dropped")).toInt(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !socket.isConnected(); }, kWaitMs));
    const qint64 retryMs = timer.msUntilNext();
    ASSERT_GE(retryMs, 350);
    ASSERT_LE(retryMs, 799);

    changeBioOnTheServer(QStringLiteral("Changed while the socket was down"));
    inject(QStringLiteral("MESSAGE_CREATE"), 601, 0, 0);

    timer.advance(retryMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeReadyCount() == 2 && !resyncs.isEmpty(); }, kWaitMs));
    EXPECT_EQ(resyncs, QList<WsResync>{reconnectAfter(lastSequence, retryMs)});
    EXPECT_EQ(resyncAfter, QStringList{QStringLiteral("READY")});
    expectReloaded(QStringLiteral("Changed while the socket was down"));
    EXPECT_EQ(resyncs.size(), 1);
    EXPECT_EQ(std::count_if(storeEvents.begin(), storeEvents.end(), [](const WsEvent &e) { return e.t == u"MESSAGE_CREATE"; }), 0);
}

// The server stalls: the connection stays open but nothing more comes, heartbeat
// acknowledgements included, so the third heartbeat tick declares it dead.
TEST_F(RealtimeEndToEndTest, EventsLostToAStalledSocketEndInOneResyncAndAReload)
{
    AuthProvider &auth = signedInStore();
    WebSocketService &socket = auth.socket();
    const qint64 lastSequence = serverSequence();
    EXPECT_EQ(control(QStringLiteral("socket/stall")).value(QStringLiteral("stalled")).toInt(), 1);

    changeBioOnTheServer(QStringLiteral("Changed while the socket was stalled"));
    EXPECT_EQ(inject(QStringLiteral("MESSAGE_CREATE"), 602, 0, 0), 1); // sent, as far as the server knows

    const int intervalMs = server->options().heartbeatIntervalMs;
    timer.advance(2 * intervalMs);
    EXPECT_TRUE(socket.isConnected()); // two heartbeats out, none acknowledged yet
    EXPECT_TRUE(resyncs.isEmpty());
    timer.advance(intervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storeReadyCount() == 2 && !resyncs.isEmpty(); }, kWaitMs));
    EXPECT_EQ(resyncs, QList<WsResync>{reconnectAfter(lastSequence, 3 * intervalMs)});
    EXPECT_EQ(resyncAfter, QStringList{QStringLiteral("READY")});
    expectReloaded(QStringLiteral("Changed while the socket was stalled"));
    EXPECT_EQ(resyncs.size(), 1);
    EXPECT_EQ(std::count_if(storeEvents.begin(), storeEvents.end(), [](const WsEvent &e) { return e.t == u"MESSAGE_CREATE"; }), 0);
}

// Events lost on a live connection show as a gap in its numbering: the store loads the user
// again without any reconnection.
TEST_F(RealtimeEndToEndTest, EventsSkippedOnALiveSocketEndInOneResyncAndAReload)
{
    AuthProvider &auth = signedInStore();
    const qint64 lastSequence = serverSequence();
    EXPECT_EQ(control(QStringLiteral("socket/skip"), {{QStringLiteral("count"), 2}}).value(QStringLiteral("skipping")).toInt(), 1);

    changeBioOnTheServer(QStringLiteral("Changed in a gap"));
    EXPECT_EQ(inject(QStringLiteral("MESSAGE_CREATE"), 603, 0, 0), 1);
    EXPECT_EQ(inject(QStringLiteral("MESSAGE_CREATE"), 604, 0, 0), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !resyncs.isEmpty(); }, kWaitMs));

    WsResync gap;
    gap.reason = WsResync::Reason::gap;
    gap.lastSequence = lastSequence;
    gap.firstSequenceAfter = lastSequence + 3;
    gap.missedCount = 2;
    EXPECT_EQ(resyncs, QList<WsResync>{gap});
    EXPECT_EQ(resyncAfter, QStringList{QStringLiteral("MESSAGE_CREATE")});
    EXPECT_EQ(storeEvents.last().d->value(QStringLiteral("id")).toInteger(), 604);
    expectReloaded(QStringLiteral("Changed in a gap"));
    EXPECT_TRUE(auth.socket().isConnected());
    EXPECT_EQ(storeReadyCount(), 1);
}

} // namespace
