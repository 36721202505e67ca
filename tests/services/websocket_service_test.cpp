#include "log_capture.h"
#include "utils/app_settings.h"
#include "services/reconnect_backoff.h"
#include "services/websocket_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// Readable failures: gtest finds it by the record's namespace.
void PrintTo(const WsResync &r, std::ostream *os)
{
    *os << (r.reason == WsResync::Reason::gap ? "gap" : "reconnect") << "{last=" << r.lastSequence
        << " firstAfter=" << r.firstSequenceAfter << " missed=" << r.missedCount << " downMs=" << r.downMs
        << " seamless=" << r.seamlessHandoff << '}';
}

namespace {

const QString kToken = QStringLiteral("access-token-7f3a9c");

// A socket endpoint on loopback that records every request address and every frame, and
// sends what the test scripts.
class ScriptedSocketServer : public QObject {
public:
    struct Frame {
        int connection;
        QJsonObject json;
    };

    QWebSocketServer server{QStringLiteral("scripted"), QWebSocketServer::NonSecureMode};
    QList<QUrl> urls;
    QList<QPointer<QWebSocket>> clients;
    QList<Frame> frames;

    ScriptedSocketServer()
    {
        QObject::connect(&server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *client = server.nextPendingConnection()) {
                client->setParent(this); // the server hands its sockets over unowned
                const int index = static_cast<int>(clients.size());
                urls.append(client->requestUrl());
                clients.append(client);
                QObject::connect(client, &QWebSocket::textMessageReceived, this, [this, index](const QString &text) {
                    frames.append({index, QJsonDocument::fromJson(text.toUtf8()).object()});
                });
            }
        });
    }
    bool listen(quint16 port = 0) { return server.listen(QHostAddress::LocalHost, port); }
    // Refuses new connections and drops the open ones.
    void stop()
    {
        server.close();
        for (const auto &client : clients)
            if (client)
                client->abort();
    }
    QWebSocket *last() const { return clients.isEmpty() ? nullptr : clients.last().data(); }
    void send(const QString &text) { last()->sendTextMessage(text); }
    QList<QJsonObject> framesOf(const QString &type, int connection = -1) const
    {
        QList<QJsonObject> result;
        for (const Frame &frame : frames)
            if (frame.json.value(QStringLiteral("t")).toString() == type && (connection < 0 || frame.connection == connection))
                result.append(frame.json);
        return result;
    }
};

class FakeCredentials final : public RealtimeCredentials {
public:
    std::optional<QString> token = kToken;
    std::deque<SocketTicket> tickets; // then `fallback`
    SocketTicket fallback = SocketTicket::issuedWith(QStringLiteral("tk+/=&x y"));
    int ticketRequests = 0;

    QCoro::Task<std::optional<QString>> accessToken() override
    {
        std::optional<QString> copy = token; // co_return moves from a named value
        co_return copy;
    }
    QCoro::Task<SocketTicket> fetchTicket() override
    {
        ++ticketRequests;
        SocketTicket next = fallback;
        if (!tickets.empty()) {
            next = tickets.front();
            tickets.pop_front();
        }
        co_return next;
    }
};

class FakeRealtimeReachability final : public RealtimeReachability {
public:
    bool offline = false;
    int successes = 0;
    int reconnecting = 0;
    std::function<void()> restored;
    std::function<void()> switched;

    bool isOffline() const override { return offline; }
    void reportNetworkSuccess() override { ++successes; }
    void reportWsReconnecting() override { ++reconnecting; }
    void setCallbacks(std::function<void()> r, std::function<void()> s) override
    {
        restored = std::move(r);
        switched = std::move(s);
    }
    void clearCallbacks() override { restored = switched = nullptr; }
};

class FakeInbox final : public RealtimeNotificationInbox {
public:
    QList<IncomingSystemNotification> added;
    int syncs = 0;
    void addNotification(const IncomingSystemNotification &n) override { added.append(n); }
    void handleRemoteReadEvent(const QJsonObject &) override {}
    void syncFromServer() override { ++syncs; }
};


QList<qint64> frameIdsOf(const QJsonObject &frame, const QString &key)
{
    QList<qint64> ids;
    for (const QJsonValue &value : frame.value(QStringLiteral("d")).toObject().value(key).toArray())
        ids.append(value.toInteger());
    return ids;
}

class WebSocketServiceTest : public ::testing::Test {
protected:
    ManualAppTimer timer; // first: outlives the service that schedules on it
    AppSettings::Scope settingsScope;
    ScriptedSocketServer server;
    std::shared_ptr<FakeCredentials> credentials = std::make_shared<FakeCredentials>();
    std::shared_ptr<FakeRealtimeReachability> reachability = std::make_shared<FakeRealtimeReachability>();
    std::shared_ptr<FakeInbox> inbox = std::make_shared<FakeInbox>();
    bool randomMax = false;
    int invalidated = 0;
    QList<WsEvent> events;
    QList<bool> states;
    // Each resync with the event that had gone out last when it came.
    QList<std::pair<WsResync, QString>> resyncs;
    std::unique_ptr<WebSocketService> service;

    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        AppSettings::setSocketUrl(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/ws").arg(server.server.serverPort())));
        WebSocketService::Dependencies deps;
        deps.credentials = credentials;
        deps.reachability = reachability;
        deps.inbox = inbox;
        deps.onSessionInvalidated = [this] { ++invalidated; };
        deps.timer = &timer;
        deps.random = [this](int bound) { return randomMax ? bound - 1 : 0; };
        service = std::make_unique<WebSocketService>(std::move(deps));
        QObject::connect(service.get(), &WebSocketService::events, [this](const WsEvent &e) { events.append(e); });
        QObject::connect(service.get(), &WebSocketService::connectionState, [this](bool up) { states.append(up); });
        QObject::connect(service.get(), &WebSocketService::resyncNeeded, [this](const WsResync &r) {
            resyncs.append({r, events.isEmpty() ? QString() : events.last().toString()});
        });
    }
    void TearDown() override { service.reset(); }

    static bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }
    // Waits until the service is open and the server has seen connection number `count`.
    void waitOpen(int count)
    {
        ASSERT_TRUE(waitFor([&] { return service->isConnected() && server.clients.size() == count; }));
    }
    void serverSends(const QString &text, int expectedEvents)
    {
        server.send(text);
        ASSERT_TRUE(waitFor([&] { return events.size() >= expectedEvents; })) << text.toStdString();
    }
    // Frames reach the server in order: once the marker is there, everything before it is too.
    void flushToServer()
    {
        const qint64 marker = 900000 + server.frames.size();
        service->sendTyping(marker);
        ASSERT_TRUE(waitFor([&] {
            return !server.frames.isEmpty() &&
                   server.frames.last().json.value(QStringLiteral("d")).toObject().value(QStringLiteral("channel_id")).toInteger() == marker;
        }));
        server.frames.removeLast();
    }
};

TEST(ReconnectBackoffTest, DelaysFollowTheTable)
{
    struct Case {
        int attempts;
        bool handoff;
        int min;
        int max;
        int countdownAtMin; // 0: not counted down
    };
    const Case cases[] = {
        {0, false, 350, 799, 0},     {1, false, 2000, 2999, 2},  {2, false, 4000, 5999, 4},
        {3, false, 8000, 11999, 8},  {4, false, 16000, 23999, 16}, {5, false, 30000, 30000, 30},
        {40, false, 30000, 30000, 30}, {0, true, 160, 759, 0},   {7, true, 160, 759, 0},
    };
    const ReconnectBackoff::Random low = [](int) { return 0; };
    const ReconnectBackoff::Random high = [](int bound) { return bound - 1; };
    for (const Case &c : cases) {
        EXPECT_EQ(ReconnectBackoff::delayMs(c.attempts, c.handoff, low), c.min) << c.attempts;
        EXPECT_EQ(ReconnectBackoff::delayMs(c.attempts, c.handoff, high), c.max) << c.attempts;
        const int shown = ReconnectBackoff::isCountedDown(c.attempts, c.handoff) ? ReconnectBackoff::countdownSeconds(c.min) : 0;
        EXPECT_EQ(shown, c.countdownAtMin) << c.attempts;
    }
    EXPECT_EQ(ReconnectBackoff::countdownSeconds(2400), 3);
    EXPECT_EQ(ReconnectBackoff::handoffJitterMs(std::nullopt), 1000);
    EXPECT_EQ(ReconnectBackoff::handoffJitterMs(50), 250);
    EXPECT_EQ(ReconnectBackoff::handoffJitterMs(10000), 2000);
    EXPECT_EQ(ReconnectBackoff::handoffJitterMs(700.9), 700);
}

TEST(SocketUrlSettingTest, DerivedFromTheBackendUnlessSet)
{
    AppSettings::Scope settingsScope;
    AppSettings::setSocketUrl(QUrl());
    const std::pair<const char *, const char *> cases[] = {
        {"https://api.korvel.uz", "wss://api.korvel.uz/api/v1/ws"},
        {"http://127.0.0.1:8080", "ws://127.0.0.1:8080/api/v1/ws"},
        {"https://host.example:8443/prefix/", "wss://host.example:8443/prefix/api/v1/ws"},
    };
    for (const auto &[backend, socket] : cases) {
        AppSettings::setBackendUrl(QUrl(QString::fromLatin1(backend)));
        EXPECT_EQ(AppSettings::socketUrl(), QUrl(QString::fromLatin1(socket))) << backend;
    }
    AppSettings::setSocketUrl(QUrl(QStringLiteral("wss://rt.example/ws")));
    EXPECT_EQ(AppSettings::socketUrl(), QUrl(QStringLiteral("wss://rt.example/ws")));
}

TEST_F(WebSocketServiceTest, ConnectsWithTicketHeartbeatsAndReplacesAStaleSocket)
{
    service->connect();
    service->connect(); // joins the running attempt
    EXPECT_EQ(credentials->ticketRequests, 1);
    waitOpen(1);
    EXPECT_EQ(states, QList<bool>{true});
    EXPECT_EQ(reachability->successes, 1);

    const QUrl url = server.urls.first();
    EXPECT_EQ(url.path(), QStringLiteral("/api/v1/ws"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded), QStringLiteral("tk+/=&x y"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("token")));

    // Several envelopes in one frame, handled in order.
    serverSends(QStringLiteral("{\"t\":\"HELLO\",\"d\":{\"heartbeat_interval\":1000}}\n \n{\"t\":\"READY\",\"d\":{}}"), 2);
    EXPECT_EQ(events[0].t, QStringLiteral("HELLO"));
    EXPECT_EQ(events[1].t, QStringLiteral("READY"));
    EXPECT_EQ(timer.msUntilNext(), 1000); // the heartbeat is the only timer left

    timer.advance(1000);
    ASSERT_TRUE(waitFor([&] { return server.framesOf(QStringLiteral("HEARTBEAT")).size() == 1; }));
    EXPECT_EQ(server.framesOf(QStringLiteral("HEARTBEAT")).first().keys(), QStringList{QStringLiteral("t")});
    serverSends(QStringLiteral("{\"t\":\"HEARTBEAT_ACK\"}"), 3);

    // Two more go unacknowledged; the third tick replaces the socket without a back-off.
    timer.advance(2000);
    flushToServer();
    EXPECT_EQ(server.framesOf(QStringLiteral("HEARTBEAT"), 0).size(), 3);
    EXPECT_EQ(server.clients.size(), 1);
    timer.advance(1000);
    waitOpen(2);
    EXPECT_EQ(credentials->ticketRequests, 2);
    EXPECT_EQ(states, (QList<bool>{true, false, true}));
}

TEST_F(WebSocketServiceTest, HelloIntervalsAndMalformedLines)
{
    struct Case {
        const char *hello;
        int intervalMs;
    };
    const Case cases[] = {
        {R"({"t":"HELLO"})", 20000},
        {R"({"t":"HELLO","d":{}})", 20000},
        {R"({"t":"HELLO","d":{"heartbeat_interval":0}})", 20000},
        {R"({"t":"HELLO","d":{"heartbeat_interval":-5}})", 20000},
        {R"({"t":"HELLO","d":"{\"heartbeat_interval\":25000}"})", 25000},
    };
    service->connect();
    int connections = 1;
    for (const Case &c : cases) {
        waitOpen(connections);
        serverSends(QString::fromLatin1(c.hello), static_cast<int>(events.size()) + 1);
        EXPECT_EQ(timer.msUntilNext(), c.intervalMs) << c.hello;
        service->reconnectNow();
        ++connections;
    }
    waitOpen(connections);

    // A bad line drops only itself; a wrong kind under a key the service reads drops the event;
    // binary frames are not part of the protocol.
    events.clear();
    server.last()->sendBinaryMessage(QByteArrayLiteral("{\"t\":\"BINARY\"}"));
    server.send(QStringLiteral("{\"t\":\"A\"}\n{not json\n{\"t\":\"HELLO\",\"d\":{\"heartbeat_interval\":\"x\"}}\n"
                               "{\"t\":\"READY\",\"d\":{\"academies\":\"1\"}}\n{\"t\":\"B\",\"s\":3}"));
    ASSERT_TRUE(waitFor([&] { return events.size() == 2; }));
    serverSends(QStringLiteral("{\"t\":\"C\"}"), 3);
    EXPECT_EQ(events[0].t, QStringLiteral("A"));
    EXPECT_EQ(events[1].t, QStringLiteral("B"));
    EXPECT_EQ(events[2].t, QStringLiteral("C"));
    EXPECT_EQ(events[1].s, 3);
}

TEST_F(WebSocketServiceTest, BacksOffExactlyWhileTheServerIsDownAndRecoversAfterRestart)
{
    service->connect();
    waitOpen(1);
    const quint16 port = server.server.serverPort();
    server.stop();
    ASSERT_TRUE(waitFor([&] { return states.size() == 2; }));
    EXPECT_EQ(reachability->reconnecting, 1);
    EXPECT_EQ(service->reconnectCountdown(), 0);
    EXPECT_EQ(timer.msUntilNext(), 350);

    struct Step {
        int delayMs;
        int countdown; // shown at the start of the wait that follows this attempt
    };
    const Step steps[] = {{350, 2}, {2000, 4}, {4000, 8}, {8000, 16}, {16000, 30}, {30000, 30}, {30000, 30}};
    for (const Step &step : steps) {
        const int before = credentials->ticketRequests;
        timer.advance(step.delayMs - 1);
        EXPECT_EQ(credentials->ticketRequests, before) << step.delayMs;
        timer.advance(1);
        EXPECT_EQ(credentials->ticketRequests, before + 1) << step.delayMs;
        ASSERT_TRUE(waitFor([&] { return !service->isConnecting(); })) << step.delayMs;
        EXPECT_EQ(service->reconnectCountdown(), step.countdown) << step.delayMs;
    }
    timer.advance(1000);
    EXPECT_EQ(service->reconnectCountdown(), 29);

    // The server comes back: the next attempt connects, READY is delivered and the sequence
    // starts over.
    ASSERT_TRUE(server.listen(port));
    timer.advance(29000);
    waitOpen(2);
    EXPECT_EQ(service->reconnectCountdown(), 0);
    EXPECT_EQ(service->reconnectAttempts(), 0);
    serverSends(QStringLiteral("{\"t\":\"READY\",\"d\":{\"voice_states\":[{\"user_id\":1}]}}"), 1);
    EXPECT_EQ(inbox->syncs, 1);
    EXPECT_EQ(service->readyVoiceStates().size(), 1);
    serverSends(QStringLiteral("{\"t\":\"MESSAGE_CREATE\",\"d\":{\"id\":5}}"), 2);
    EXPECT_EQ(events.last().d->value(QStringLiteral("id")).toInteger(), 5);

    server.last()->abort();
    ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
    EXPECT_EQ(timer.msUntilNext(), 350);
}

TEST_F(WebSocketServiceTest, WithoutATicketTheAttemptFailsAndNoSecretReachesAnAddressOrALog)
{
    std::optional<LogCapture> capture(std::in_place);

    credentials->tickets = {SocketTicket::none(), SocketTicket::issuedWith(QString()), SocketTicket::none()};
    credentials->fallback = SocketTicket::issuedWith(QStringLiteral("ticket-secret-51e2"));
    service->connect();
    EXPECT_FALSE(service->isConnecting());
    EXPECT_EQ(states, QList<bool>{false});
    EXPECT_EQ(reachability->reconnecting, 1);
    timer.advance(350);
    timer.advance(2000);
    timer.advance(3999);
    EXPECT_EQ(credentials->ticketRequests, 3);
    timer.advance(1);
    waitOpen(1);
    service->reconnectNow();
    waitOpen(2);
    const QStringList log = capture->lines();
    capture.reset();
    EXPECT_EQ(server.urls.size(), 2);
    for (const QUrl &url : server.urls) {
        EXPECT_FALSE(QUrlQuery(url).hasQueryItem(QStringLiteral("token"))) << url.toString().toStdString();
        EXPECT_FALSE(url.toString().contains(kToken));
    }
    for (const QString &line : log) {
        EXPECT_FALSE(line.contains(kToken)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("ticket-secret"))) << line.toStdString();
    }
}

TEST_F(WebSocketServiceTest, RefusedTicketOrNoSessionOpensNothingAndSchedulesNothing)
{
    credentials->tickets = {SocketTicket::refusedBySession()};
    service->connect();
    EXPECT_EQ(invalidated, 1);
    credentials->token.reset();
    service->connect();
    EXPECT_EQ(credentials->ticketRequests, 1);
    EXPECT_EQ(timer.pendingCount(), 0);
    EXPECT_FALSE(service->isConnecting());
    EXPECT_TRUE(server.urls.isEmpty());

    // Offline: no attempt until the network returns.
    credentials->token = kToken;
    reachability->offline = true;
    service->connect();
    EXPECT_EQ(credentials->ticketRequests, 1);
    reachability->offline = false;
    reachability->restored();
    waitOpen(1);
}

TEST_F(WebSocketServiceTest, ServerHandoffReconnectsWithJitterAndMarksASeamlessReady)
{
    randomMax = true;
    struct Case {
        const char *data;
        int delayMs;
    };
    const Case cases[] = {{R"({"jitter_ms":50})", 369}, {R"({"jitter_ms":1000})", 1119},
                          {R"({"jitter_ms":10000})", 2119}, {"{}", 1119}};
    service->connect();
    int connections = 1;
    for (const Case &c : cases) {
        waitOpen(connections);
        server.send(QStringLiteral("{\"t\":\"SERVER_HANDOFF\",\"d\":%1}").arg(QString::fromLatin1(c.data)));
        ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
        EXPECT_TRUE(service->isInGracefulHandoff());
        EXPECT_EQ(timer.msUntilNext(), c.delayMs) << c.data;
        EXPECT_EQ(reachability->reconnecting, 0);
        timer.advance(c.delayMs);
        ++connections;
    }
    waitOpen(connections);

    // READY 3 s after the hand-off: seamless, no inbox sync.
    timer.advance(3000 - 1119);
    events.clear();
    serverSends(QStringLiteral("{\"t\":\"READY\",\"d\":{}}"), 1);
    EXPECT_TRUE(events.last().d->value(QStringLiteral("was_seamless_handoff")).toBool());
    EXPECT_TRUE(service->lastReadyData()->value(QStringLiteral("was_seamless_handoff")).toBool());
    EXPECT_EQ(inbox->syncs, 0);

    // READY 9 s after it: an ordinary one.
    server.send(QStringLiteral("{\"t\":\"SERVER_HANDOFF\"}"));
    ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
    timer.advance(1119);
    waitOpen(++connections);
    timer.advance(9000 - 1119);
    serverSends(QStringLiteral("{\"t\":\"READY\",\"d\":{}}"), 3);
    EXPECT_FALSE(events.last().d->contains(QStringLiteral("was_seamless_handoff")));
    EXPECT_EQ(inbox->syncs, 1);

    // A failure within the 12 s of grace retries quickly, whatever the attempt count.
    server.send(QStringLiteral("{\"t\":\"SERVER_HANDOFF\",\"d\":{\"jitter_ms\":250}}"));
    ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
    server.stop();
    timer.advance(369);
    ASSERT_TRUE(waitFor([&] { return !service->isConnecting(); }));
    EXPECT_EQ(timer.msUntilNext(), 759);
}

TEST_F(WebSocketServiceTest, RemembersSubscriptionsAcrossInvalidSessionAndResendsThemAfterReady)
{
    QObject callEngine;
    service->subscribeToAcademies({4});
    service->switchChannel(11);
    service->subscribeChannel(20, &callEngine);
    service->setClientMode(false, QStringLiteral("alerts_only"), true);
    service->connect();
    waitOpen(1);
    flushToServer();
    EXPECT_TRUE(server.frames.isEmpty()); // nothing before READY

    serverSends(QStringLiteral("{\"t\":\"READY\",\"d\":{\"academies\":[9,4,0]}}"), 1);
    flushToServer();
    ASSERT_EQ(server.frames.size(), 2);
    EXPECT_EQ(frameIdsOf(server.frames[0].json, QStringLiteral("academy_ids")), (QList<qint64>{4, 9}));
    EXPECT_EQ(frameIdsOf(server.frames[0].json, QStringLiteral("channel_ids")), (QList<qint64>{11, 20}));
    EXPECT_EQ(server.frames[1].json.value(QStringLiteral("d")).toObject(),
              (QJsonObject{{"mode", "alerts_only"}, {"in_call", false}, {"window_closed", true}}));

    server.send(QStringLiteral("{\"t\":\"INVALID_SESSION\"}"));
    ASSERT_TRUE(waitFor([&] { return invalidated == 1; }));
    EXPECT_FALSE(service->isConnected());
    EXPECT_EQ(timer.pendingCount(), 0);

    server.frames.clear();
    service->connect();
    waitOpen(2);
    serverSends(QStringLiteral("{\"t\":\"READY\",\"d\":{}}"), 3);
    flushToServer();
    ASSERT_EQ(server.framesOf(QStringLiteral("SUBSCRIBE")).size(), 1);
    EXPECT_EQ(frameIdsOf(server.framesOf(QStringLiteral("SUBSCRIBE"))[0], QStringLiteral("academy_ids")), (QList<qint64>{4, 9}));

    service->disconnect();
    EXPECT_TRUE(service->rememberedAcademies().isEmpty());
    EXPECT_EQ(service->activeChannel(), 0);
    EXPECT_EQ(service->clientMode(), QStringLiteral("full"));
}

TEST_F(WebSocketServiceTest, SubscriptionFramesAreChunkedDeduplicatedAndOwned)
{
    QObject callEngine;
    QObject sideChat;
    service->connect();
    waitOpen(1);

    QList<qint64> academies;
    for (qint64 id = 1; id <= 300; ++id)
        academies.append(id);
    service->subscribe(academies, {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010});
    service->subscribe({5, 5, 0, -3, 7});
    flushToServer();
    ASSERT_EQ(server.frames.size(), 4);
    EXPECT_EQ(frameIdsOf(server.frames[0].json, QStringLiteral("academy_ids")).size(), 128);
    EXPECT_FALSE(server.frames[1].json.value(QStringLiteral("d")).toObject().contains(QStringLiteral("channel_ids")));
    EXPECT_EQ(frameIdsOf(server.frames[2].json, QStringLiteral("academy_ids")).size(), 44);
    EXPECT_EQ(frameIdsOf(server.frames[2].json, QStringLiteral("channel_ids")).size(), 10);
    EXPECT_EQ(frameIdsOf(server.frames[3].json, QStringLiteral("academy_ids")), (QList<qint64>{5, 7}));
    EXPECT_FALSE(server.frames[3].json.value(QStringLiteral("d")).toObject().contains(QStringLiteral("channel_ids")));
    server.frames.clear();

    service->switchChannel(10);
    service->switchChannel(11); // 10 has no owner: released
    service->switchChannel(11); // already subscribed: nothing
    service->subscribeChannel(11, &callEngine);
    service->switchChannel(12); // 11 is owned: kept
    service->subscribeChannel(20, &callEngine);
    service->subscribeChannel(20, &sideChat);
    service->unsubscribeChannel(20, &callEngine); // one owner left: nothing
    service->unsubscribeChannel(20, &sideChat);
    service->unsubscribeChannel(20, &sideChat); // never subscribed any more: nothing
    flushToServer();
    QStringList wire;
    for (const auto &f : server.frames)
        wire.append(f.json.value(QStringLiteral("t")).toString() + QLatin1Char(' ') +
                    QString::number(frameIdsOf(f.json, QStringLiteral("channel_ids")).value(0)));
    EXPECT_EQ(wire, (QStringList{"SUBSCRIBE 10", "UNSUBSCRIBE 10", "SUBSCRIBE 11", "SUBSCRIBE 12", "SUBSCRIBE 20",
                                 "UNSUBSCRIBE 20"}));
}

TEST_F(WebSocketServiceTest, WakeProbeReplacesASilentSocket)
{
    service->connect();
    waitOpen(1);
    serverSends(QStringLiteral("{\"t\":\"HELLO\"}"), 1);

    service->onAppResumed();
    ASSERT_TRUE(waitFor([&] { return server.framesOf(QStringLiteral("HEARTBEAT")).size() == 1; }));
    timer.advance(7999);
    EXPECT_EQ(server.clients.size(), 1);
    timer.advance(1);
    waitOpen(2);

    // Acknowledged, or paused before it expires: kept.
    service->onAppResumed();
    ASSERT_TRUE(waitFor([&] { return server.framesOf(QStringLiteral("HEARTBEAT"), 1).size() == 1; }));
    serverSends(QStringLiteral("{\"t\":\"HEARTBEAT_ACK\"}"), 2);
    service->onAppResumed();
    service->onAppPaused();
    timer.advance(8000);
    EXPECT_EQ(credentials->ticketRequests, 2);
    EXPECT_TRUE(service->isConnected());
}

WsResync gapResync(qint64 last, qint64 firstAfter)
{
    WsResync r;
    r.reason = WsResync::Reason::gap;
    r.lastSequence = last;
    r.firstSequenceAfter = firstAfter;
    r.missedCount = firstAfter - last - 1;
    return r;
}

WsResync reconnectResync(qint64 last, qint64 downMs, bool seamless)
{
    WsResync r;
    r.lastSequence = last;
    r.downMs = downMs;
    r.seamlessHandoff = seamless;
    return r;
}

// Within a connection every skipped number is one resync, given after the event that showed
// it; repeated, older and unnumbered events are still delivered but change nothing.
TEST_F(WebSocketServiceTest, GapsInTheNumberingAskForOneResyncEach)
{
    service->connect();
    waitOpen(1);
    const QStringList lines{
        R"({"t":"HELLO","s":1})",
        R"({"t":"READY","d":{},"s":2})", // the session's first READY: nothing was missed
        R"({"t":"A","s":3})",
        R"({"t":"B","s":6})",
        R"({"t":"B","s":6})",
        R"({"t":"C","s":4})",
        R"({"t":"U"})",
        R"({"t":"V","s":0})",
        R"({not json)", // its number is unknown: counted as missed
        R"({"t":"D","s":8})",
        R"({"t":"E","s":9})",
        R"({"t":"HELLO","d":{"heartbeat_interval":"x"},"s":10})", // malformed, but it did arrive
        R"({"t":"F","s":11})",
        R"({"t":"G","s":9223372036854775807})",
    };
    serverSends(lines.join(QLatin1Char('\n')), 12);
    QStringList delivered;
    for (const WsEvent &e : events)
        delivered.append(e.toString());
    EXPECT_EQ(delivered, (QStringList{"WsEvent(HELLO, seq=1)", "WsEvent(READY, seq=2)", "WsEvent(A, seq=3)",
                                      "WsEvent(B, seq=6)", "WsEvent(B, seq=6)", "WsEvent(C, seq=4)", "WsEvent(U, seq=0)",
                                      "WsEvent(V, seq=0)", "WsEvent(D, seq=8)", "WsEvent(E, seq=9)", "WsEvent(F, seq=11)",
                                      "WsEvent(G, seq=9223372036854775807)"}));
    const QList<std::pair<WsResync, QString>> expected{
        {gapResync(3, 6), QStringLiteral("WsEvent(B, seq=6)")},
        {gapResync(6, 8), QStringLiteral("WsEvent(D, seq=8)")},
        {gapResync(11, std::numeric_limits<qint64>::max()), QStringLiteral("WsEvent(G, seq=9223372036854775807)")},
    };
    EXPECT_EQ(resyncs, expected);

    // Numbering starts over with each connection, at 1: a connection that begins at 3 has lost two.
    resyncs.clear();
    service->reconnectNow();
    waitOpen(2);
    serverSends(R"({"t":"HELLO","s":3})", 13);
    EXPECT_EQ(resyncs, (QList<std::pair<WsResync, QString>>{{gapResync(0, 3), QStringLiteral("WsEvent(HELLO, seq=3)")}}));
}

// Every READY after a connection was lost, replaced, refused or handed off asks for one
// resync, right after the READY itself went out; the first READY of a session does not, nor
// does a second READY on the same connection, nor the first READY after a sign-out.
TEST_F(WebSocketServiceTest, ReadyAfterAReconnectionAsksForOneResync)
{
    const QString greeting = QStringLiteral(R"({"t":"HELLO","s":1})" "\n" R"({"t":"READY","d":{},"s":2})" "\n" R"({"t":"A","s":3})");
    const QString ready = QStringLiteral("WsEvent(READY, seq=2)");
    service->connect();
    waitOpen(1);
    serverSends(greeting, 3);
    serverSends(R"({"t":"READY","d":{},"s":4})", 4);
    EXPECT_TRUE(resyncs.isEmpty());
    int connections = 1;

    struct Case {
        const char *name;
        std::function<void()> end; // ends the connection; the next one is open afterwards
        qint64 lastSequence;
        qint64 downMs; // virtual time from the connection's last frame to the next READY
        bool seamless;
    };
    const auto reopen = [&](qint64 delayMs, qint64 readyAtMs) {
        timer.advance(delayMs);
        waitOpen(++connections);
        timer.advance(readyAtMs - delayMs);
    };
    const Case cases[] = {
        {"the server drops it",
         [&] {
             server.last()->abort();
             ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
             reopen(350, 350);
         },
         4, 350, false},
        {"heartbeats go unacknowledged, then it dies before READY on the next one too",
         [&] {
             serverSends(R"({"t":"HELLO","d":{"heartbeat_interval":1000},"s":4})", int(events.size()) + 1);
             timer.advance(3000); // declared stale at the third tick
             waitOpen(++connections);
             serverSends(R"({"t":"HELLO","s":1})", int(events.size()) + 1);
             server.last()->abort();
             ASSERT_TRUE(waitFor([&] { return !service->isConnected(); }));
             reopen(350, 350);
         },
         4, 3350, false},
        {"the session is refused and connected again",
         [&] {
             serverSends(R"({"t":"INVALID_SESSION","s":4})", int(events.size()) + 1);
             ASSERT_FALSE(service->isConnected());
             timer.advance(100);
             service->connect();
             waitOpen(++connections);
         },
         4, 100, false},
        {"hand-off, READY within the seamless window",
         [&] {
             serverSends(R"({"t":"SERVER_HANDOFF","d":{"jitter_ms":250},"s":4})", int(events.size()) + 1);
             reopen(120, 3000);
         },
         4, 3000, true},
        {"hand-off, READY after it",
         [&] {
             serverSends(R"({"t":"SERVER_HANDOFF","d":{"jitter_ms":250},"s":4})", int(events.size()) + 1);
             reopen(120, 9000);
         },
         4, 9000, false},
        {"forced reconnect",
         [&] {
             timer.advance(40);
             service->reconnectNow();
             waitOpen(++connections);
         },
         3, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resyncs.clear();
        c.end();
        serverSends(greeting, int(events.size()) + 3);
        EXPECT_EQ(resyncs, (QList<std::pair<WsResync, QString>>{{reconnectResync(c.lastSequence, c.downMs, c.seamless), ready}}));
    }

    // A sign-out starts a new session: its first READY asks for nothing.
    resyncs.clear();
    service->disconnect();
    service->connect();
    waitOpen(++connections);
    serverSends(greeting, int(events.size()) + 3);
    EXPECT_TRUE(resyncs.isEmpty());
}

} // namespace
