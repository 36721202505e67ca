#include "dev_server.h"
#include "utils/app_settings.h"
#include "services/connectivity_service.h"
#include "services/http_health_probe.h"
#include "services/system_host_lookup.h"
#include "services/system_network_interface_monitor.h"
#include "utils/manual_app_timer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Status = ConnectivityStatus;

class FakeInterfaces final : public NetworkInterfaceMonitor {
public:
    Snapshot snapshot{{InterfaceKind::wifi}, {}};
    bool available = true;
    int stops = 0;

    Snapshot activeInterfaces() override { return snapshot; }
    bool start(QString *error) override
    {
        if (!available)
            *error = QStringLiteral("unsupported");
        return available;
    }
    void stop() override { ++stops; }
    void send(const QStringList &kinds) { emit interfacesChanged(kinds); }
};

// Answers from a queue (an empty optional is "no answer"); with the queue empty it holds the
// probe until the test answers it.
class FakeHealth final : public HealthProbe {
public:
    std::deque<std::optional<int>> answers;
    QList<QUrl> urls;
    std::vector<Done> held;
    QStringList *log = nullptr;

    void probe(const QUrl &url, Done done) override
    {
        urls.append(url);
        if (log)
            log->append(QStringLiteral("probe"));
        if (answers.empty()) {
            held.push_back(std::move(done));
            return;
        }
        const auto answer = answers.front();
        answers.pop_front();
        done(answer);
    }
    void answerHeld(std::size_t index, std::optional<int> status)
    {
        Done done = std::move(held.at(index));
        done(status);
    }
};

// Hosts missing from the table never answer.
class FakeHosts final : public HostLookup {
public:
    QHash<QString, Result> table;
    QStringList asked;
    QList<int> aborted;
    int next = 0;

    int lookup(const QString &host, Done done) override
    {
        asked.append(host);
        const int id = ++next;
        if (table.contains(host))
            done(table.value(host));
        return id;
    }
    void abort(int id) override { aborted.append(id); }
};

const HostLookup::Result kResolved{true, {QHostAddress(QStringLiteral("192.0.2.1"))}, {}};
const HostLookup::Result kEmpty{true, {}, {}};
const HostLookup::Result kFailed{false, {}, QStringLiteral("Host not found")};

QCoro::Task<void> into(QCoro::Task<bool> task, std::optional<bool> *out)
{
    *out = co_await task;
}

class ConnectivityServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendUrl(QUrl(QStringLiteral("https://api.example.test/prefix/")));
        AppSettings::setInternetProbeHost(QStringLiteral("probe.test"));
        AppSettings::setFallbackInternetProbeHost(QStringLiteral("fallback.test"));
        auto interfacesOwned = std::make_unique<FakeInterfaces>();
        auto healthOwned = std::make_unique<FakeHealth>();
        auto hostsOwned = std::make_unique<FakeHosts>();
        interfaces = interfacesOwned.get();
        health = healthOwned.get();
        hosts = hostsOwned.get();
        health->log = &log;
        service = std::make_unique<ConnectivityService>(ConnectivityService::Sources{
            std::move(interfacesOwned), std::move(healthOwned), std::move(hostsOwned), &timer});
        QObject::connect(service.get(), &ConnectivityService::changed, [this] {
            heard.append({service->status(), service->isChecking()});
        });
    }

    // The check's result, filled in when it ends.
    std::shared_ptr<std::optional<bool>> check(bool force = false)
    {
        auto result = std::make_shared<std::optional<bool>>();
        into(service->checkReachability(force), result.get());
        return result;
    }

    // Online through a first check that the backend answers.
    void goOnline()
    {
        health->answers.push_back(200);
        service->init();
        ASSERT_EQ(service->status(), Status::online);
        heard.clear();
        log.clear();
    }

    struct Heard {
        Status status;
        bool checking;
        bool operator==(const Heard &) const = default;
    };

    ManualAppTimer timer; // first in, last out: the service schedules on it
    AppSettings::Scope settingsScope;
    FakeInterfaces *interfaces = nullptr;
    FakeHealth *health = nullptr;
    FakeHosts *hosts = nullptr;
    QStringList log;
    std::unique_ptr<ConnectivityService> service;
    QList<Heard> heard;
};

TEST_F(ConnectivityServiceTest, InitGoesOnlineOnceAndTheTimerIsIdleWhileOnline)
{
    int reconnected = 0;
    service->registerOnReconnected(ConnectivityService::makeCallback([&] { ++reconnected; }));
    health->answers.push_back(200);
    service->init();

    EXPECT_EQ(health->urls, QList<QUrl>{QUrl(QStringLiteral("https://api.example.test/prefix/api/v1/health"))});
    EXPECT_EQ(service->status(), Status::online);
    EXPECT_EQ(reconnected, 1);
    EXPECT_EQ(heard, (QList<Heard>{{Status::connecting, true}, {Status::online, false}}));
    EXPECT_TRUE(service->canPerformOnlineAction());

    timer.advance(60000);
    EXPECT_EQ(health->urls.size(), 1);
}

TEST_F(ConnectivityServiceTest, TheTimerChecksEveryFifteenSecondsUntilOnlineAndWithoutEventsToo)
{
    interfaces->available = false; // no interface events: probes, reports and the timer remain
    health->answers = {std::nullopt, std::nullopt};
    hosts->table.insert(QStringLiteral("probe.test"), kResolved);
    service->init();
    EXPECT_EQ(service->status(), Status::serverDown);
    EXPECT_FALSE(service->canPerformOnlineAction());

    health->answers.push_back(204);
    timer.advance(14999);
    EXPECT_EQ(health->urls.size(), 1);
    timer.advance(1);
    EXPECT_EQ(health->urls.size(), 2);
    EXPECT_EQ(service->status(), Status::serverDown);
    timer.advance(15000);
    EXPECT_EQ(service->status(), Status::online);
    timer.advance(45000);
    EXPECT_EQ(health->urls.size(), 3);
}

TEST_F(ConnectivityServiceTest, VerdictOfOneCheck)
{
    struct Case {
        const char *name;
        NetworkInterfaceMonitor::Snapshot interfaces;
        std::deque<std::optional<int>> answers;
        QHash<QString, HostLookup::Result> hosts;
        bool force;
        Status status;
        bool result;
        int probes;
        QStringList lookups;
    };
    const QString p = QStringLiteral("probe.test");
    const QString f = QStringLiteral("fallback.test");
    const NetworkInterfaceMonitor::Snapshot wifi{{InterfaceKind::wifi}, {}};
    const std::optional<int> none;
    const Case cases[] = {
        {"healthy", wifi, {200}, {}, false, Status::online, true, 1, {}},
        {"redirect counts as healthy", wifi, {302}, {}, false, Status::online, true, 1, {}},
        {"not found", wifi, {404}, {}, false, Status::serverDown, false, 1, {}},
        {"server error", wifi, {503}, {}, false, Status::serverDown, false, 1, {}},
        {"no answer, internet works", wifi, {none}, {{p, kResolved}}, false, Status::serverDown, false, 1, {p}},
        {"no answer, empty look-up means no internet", wifi, {none}, {{p, kEmpty}, {f, kResolved}}, false,
         Status::offline, false, 1, {p}},
        {"no answer, fallback works", wifi, {none}, {{p, kFailed}, {f, kResolved}}, false, Status::serverDown, false, 1,
         {p, f}},
        {"no answer, look-up times out, fallback fails", wifi, {none}, {{f, kFailed}}, false, Status::offline, false, 1,
         {p, f}},
        {"no answer, both time out", wifi, {none}, {}, false, Status::offline, false, 1, {p, f}},
        {"forced: second probe answers", wifi, {none, 200}, {}, true, Status::online, true, 2, {}},
        {"forced: no answer twice", wifi, {none, none}, {{p, kFailed}, {f, kFailed}}, true, Status::offline, false, 2,
         {p, f}},
        {"no interface", {{InterfaceKind::none}, {}}, {200}, {}, false, Status::offline, false, 0, {}},
        {"failed interface query counts as other", {{}, QStringLiteral("boom")}, {200}, {}, false, Status::online, true,
         1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        interfaces->snapshot = c.interfaces;
        health->answers = c.answers;
        hosts->table = c.hosts;
        const auto result = check(c.force);
        timer.advance(350 + 2 * ConnectivityService::kLookupLimitMs);
        EXPECT_EQ(*result, c.result);
        EXPECT_EQ(service->status(), c.status);
        EXPECT_FALSE(service->isChecking());
        EXPECT_EQ(health->urls.size(), c.probes);
        EXPECT_EQ(hosts->asked, c.lookups);
        // Timed-out look-ups are aborted, answered ones are not.
        int timedOut = 0;
        for (const QString &host : c.lookups)
            timedOut += c.hosts.contains(host) ? 0 : 1;
        EXPECT_EQ(hosts->aborted.size(), timedOut);
        EXPECT_EQ(timer.pendingCount(), 0);
    }
}

TEST_F(ConnectivityServiceTest, ForcedCheckProbesAgainAfterExactly350Ms)
{
    health->answers = {std::nullopt};
    const auto result = check(true);
    EXPECT_EQ(health->urls.size(), 1);
    timer.advance(349);
    EXPECT_EQ(health->urls.size(), 1);
    health->answers = {200};
    timer.advance(1);
    EXPECT_EQ(health->urls.size(), 2);
    EXPECT_EQ(*result, true);
}

TEST_F(ConnectivityServiceTest, ServerDownReportsCostOneCheckAfter2200Ms)
{
    goOnline();
    for (int i = 0; i < 10; ++i)
        service->reportServerDown();
    EXPECT_EQ(service->status(), Status::online); // a report alone never sets serverDown
    timer.advance(2199);
    EXPECT_EQ(health->urls.size(), 1);
    health->answers = {503};
    timer.advance(1);
    EXPECT_EQ(health->urls.size(), 2);
    EXPECT_EQ(service->status(), Status::serverDown);

    // Already down: listeners hear of it, no check follows.
    heard.clear();
    service->reportServerDown();
    EXPECT_EQ(heard, (QList<Heard>{{Status::serverDown, false}}));
    timer.advance(10000);
    EXPECT_EQ(health->urls.size(), 2 + 0 /* the periodic tick at 15 s has not come */);

    // A healthy answer to the delayed check keeps the status online.
    service->reportNetworkSuccess();
    service->reportServerDown();
    health->answers = {200};
    timer.advance(2200);
    EXPECT_EQ(health->urls.size(), 3);
    EXPECT_EQ(service->status(), Status::online);
}

TEST_F(ConnectivityServiceTest, SuccessReportCancelsThePendingServerDownCheck)
{
    goOnline();
    service->reportServerDown();
    timer.advance(1000);
    service->reportNetworkSuccess();
    timer.advance(5000);
    EXPECT_EQ(health->urls.size(), 1);
    EXPECT_EQ(timer.msUntilNext(), 15000 - 6000); // only the periodic timer is left
}

TEST_F(ConnectivityServiceTest, SuccessReportWinsOverARunningCheckWhoseResultIsDropped)
{
    interfaces->snapshot = {{InterfaceKind::none}, {}};
    check();
    ASSERT_EQ(service->status(), Status::offline);
    interfaces->snapshot = {{InterfaceKind::wifi}, {}};

    int reconnected = 0;
    service->registerOnReconnected(ConnectivityService::makeCallback([&] { ++reconnected; }));
    const auto result = check(); // held at the probe
    ASSERT_TRUE(service->isChecking());
    heard.clear();
    service->reportNetworkSuccess();
    EXPECT_EQ(service->status(), Status::online);
    EXPECT_FALSE(service->isChecking());
    EXPECT_EQ(reconnected, 1);
    EXPECT_EQ(heard, (QList<Heard>{{Status::online, false}}));

    health->answerHeld(0, 503);
    EXPECT_EQ(service->status(), Status::online);
    EXPECT_EQ(*result, true); // the superseded check reports the status of the moment
    EXPECT_EQ(heard.size(), 1);
}

TEST_F(ConnectivityServiceTest, CallersShareACheckAndAForcedCheckSupersedesIt)
{
    const auto first = check();
    const auto second = check();
    EXPECT_EQ(health->urls.size(), 1);

    const auto forced = check(true);
    EXPECT_EQ(health->urls.size(), 2);
    health->answerHeld(1, 200);
    EXPECT_EQ(*forced, true);
    EXPECT_EQ(service->status(), Status::online);

    health->answerHeld(0, 500); // the older check's answer is dropped
    EXPECT_EQ(service->status(), Status::online);
    EXPECT_EQ(*first, true);
    EXPECT_EQ(*second, true);
}

TEST_F(ConnectivityServiceTest, InterfaceEvents)
{
    goOnline();
    service->registerOnTransportSwitched(ConnectivityService::makeCallback([&] { log.append(QStringLiteral("A")); }));
    service->registerOnTransportSwitched(ConnectivityService::makeCallback([&] { log.append(QStringLiteral("B")); }));

    // Losing every interface: offline at once, no probe.
    interfaces->send({InterfaceKind::none});
    EXPECT_EQ(service->status(), Status::offline);
    EXPECT_TRUE(log.isEmpty());

    // Back on wifi: a check, but no transport switch (the set before was empty).
    health->answers = {200};
    interfaces->send({InterfaceKind::wifi});
    EXPECT_EQ(log, QStringList{QStringLiteral("probe")});
    EXPECT_EQ(service->status(), Status::online);

    interfaces->send({InterfaceKind::wifi}); // the same event again is dropped
    EXPECT_EQ(log.size(), 1);

    // wifi to ethernet: the callbacks in registration order, then the check.
    log.clear();
    health->answers = {200};
    interfaces->snapshot = {{InterfaceKind::ethernet}, {}};
    interfaces->send({InterfaceKind::ethernet});
    EXPECT_EQ(log, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("probe")}));
}

TEST_F(ConnectivityServiceTest, InterfaceLossDuringACheckNotifiesEvenWhenAlreadyOffline)
{
    interfaces->snapshot = {{InterfaceKind::none}, {}};
    check();
    interfaces->snapshot = {{InterfaceKind::wifi}, {}};
    service->init(); // subscribes; its check is held at the probe
    ASSERT_TRUE(service->isChecking());
    heard.clear();
    interfaces->send({});
    EXPECT_EQ(heard, (QList<Heard>{{Status::offline, false}}));
    health->answerHeld(0, 200); // dropped
    EXPECT_EQ(service->status(), Status::offline);
}

TEST_F(ConnectivityServiceTest, PauseSilencesFailureReportsAndTheTimerUntilResumed)
{
    goOnline();
    service->onAppPaused();
    service->reportNetworkFailure();
    service->reportWsReconnecting();
    EXPECT_TRUE(log.isEmpty());

    health->answers = {200};
    service->onAppResumed(); // forced
    EXPECT_EQ(log.size(), 1);

    // Not paused: a failure while online and a socket loss each start a check.
    health->answers = {200, 200};
    service->reportNetworkFailure();
    service->reportWsReconnecting();
    EXPECT_EQ(log.size(), 3);

    // The periodic check while offline and paused does nothing; a wake-up by a link forces one.
    interfaces->send({InterfaceKind::none});
    service->onAppPaused();
    service->reportNetworkFailure(); // offline: nothing to recheck
    timer.advance(30000);
    EXPECT_EQ(log.size(), 3);
    health->answers = {200};
    service->onExternalLinkWakeup();
    EXPECT_EQ(log.size(), 4);
    EXPECT_FALSE(service->isPaused());
    service->onExternalLinkWakeup(); // online: no check
    EXPECT_EQ(log.size(), 4);
}

TEST_F(ConnectivityServiceTest, RetryClearsThePauseAndCompletesWithTheCheck)
{
    goOnline();
    service->onAppPaused();
    bool done = false;
    [](ConnectivityService *s, bool *d) -> QCoro::Task<void> {
        co_await s->retry();
        *d = true;
    }(service.get(), &done);
    EXPECT_FALSE(service->isPaused());
    EXPECT_FALSE(done);
    health->answerHeld(0, 200);
    EXPECT_TRUE(done);
}

TEST_F(ConnectivityServiceTest, CallbacksAreKeptOnceAndAThrowingOneDoesNotStopTheNext)
{
    QStringList ran;
    const auto a = ConnectivityService::makeCallback([&] { ran.append(QStringLiteral("a")); });
    const auto thrower = ConnectivityService::makeCallback([&] {
        ran.append(QStringLiteral("throw"));
        throw std::runtime_error("bad listener");
    });
    const auto b = ConnectivityService::makeCallback([&] { ran.append(QStringLiteral("b")); });
    service->registerOnReconnected(a);
    service->registerOnReconnected(thrower);
    service->registerOnReconnected(a);
    service->registerOnReconnected(b);
    service->reportNetworkSuccess();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("throw"), QStringLiteral("b")}));

    service->unregisterOnReconnected(thrower);
    service->init();
    interfaces->send({InterfaceKind::none});
    ran.clear();
    service->reportNetworkSuccess();
    service->reportNetworkSuccess(); // no change, no callbacks
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(ConnectivityServiceTest, DisposeStopsEverything)
{
    goOnline();
    service->reportServerDown();
    service->dispose();
    EXPECT_EQ(interfaces->stops, 1);
    EXPECT_EQ(timer.pendingCount(), 0);
    EXPECT_EQ(*check(true), false);
    service->reportNetworkSuccess();
    service->reportServerDown();
    interfaces->send({InterfaceKind::none});
    timer.advance(60000);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

// Destroying the service ends a running check wherever it waits: its callers hear false, no
// timer is left to fire, and no suspended coroutine frame outlives the service.
TEST_F(ConnectivityServiceTest, DestroyedMidCheckEndsTheCheckAndLeavesNothingToFire)
{
    struct Case {
        const char *name;
        bool force;
        std::deque<std::optional<int>> answers;
        int lookups;
        int timers;
    };
    const Case cases[] = {
        {"held at the probe", false, {}, 0, 0},
        {"waiting to probe again", true, {std::nullopt}, 0, 1},
        {"waiting on a name look-up", false, {std::nullopt}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        health->answers = c.answers;
        const auto result = check(c.force);
        // A caller of retry() awaits a second, forced check held at its probe.
        bool retried = false;
        [](ConnectivityService *s, bool *done) -> QCoro::Task<void> {
            co_await s->retry();
            *done = true;
        }(service.get(), &retried);
        ASSERT_FALSE(result->has_value());
        ASSERT_EQ(hosts->asked.size(), c.lookups);
        ASSERT_EQ(timer.pendingCount(), c.timers);

        service.reset();
        EXPECT_EQ(*result, false);
        EXPECT_TRUE(retried);
        EXPECT_EQ(timer.pendingCount(), 0);
        timer.advance(10000);
    }
}

// ---- The real sources, against loopback servers.

// Accepts one connection, keeps what the client sent and answers with `reply` (nothing when
// empty).
class ScriptedServer : public QTcpServer {
public:
    QByteArray reply;
    QByteArray received;

    ScriptedServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                received += socket->readAll();
                if (received.contains("\r\n\r\n") && !reply.isEmpty())
                    socket->write(reply);
            });
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
};

std::optional<std::optional<int>> probeOnce(HttpHealthProbe &probe, const QUrl &url)
{
    std::optional<std::optional<int>> result;
    probe.probe(url, [&](std::optional<int> status) { result = status; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result;
}

TEST(HttpHealthProbe, ReadsTheStatusOfARealServer)
{
    ManualAppTimer timer;
    DevServer dev(QStringLiteral(KORVEL_SAMPLE_DATA_DIR));
    ASSERT_TRUE(dev.loadData());
    ASSERT_NE(dev.listen(), 0);
    HttpHealthProbe probe(&timer);

    QUrl health = dev.baseUrl();
    health.setPath(QStringLiteral("/api/v1/health"));
    EXPECT_EQ(probeOnce(probe, health), std::optional<std::optional<int>>(200));
    QUrl missing = dev.baseUrl();
    missing.setPath(QStringLiteral("/api/v1/no-such-thing"));
    EXPECT_EQ(probeOnce(probe, missing), std::optional<std::optional<int>>(404));

    ScriptedServer scripted;
    scripted.reply = "HTTP/1.1 301 Moved\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n";
    EXPECT_EQ(probeOnce(probe, scripted.url(QStringLiteral("/api/v1/health"))), std::optional<std::optional<int>>(301));
    EXPECT_TRUE(scripted.received.startsWith("GET /api/v1/health HTTP/1.1\r\n"));
    EXPECT_TRUE(scripted.received.toLower().contains("\r\naccept: application/json\r\n"));
    EXPECT_FALSE(scripted.received.toLower().contains("authorization"));

    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/api/v1/health").arg(closed.serverPort()));
    closed.close();
    EXPECT_EQ(probeOnce(probe, refused), std::optional<std::optional<int>>(std::optional<int>()));
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST(HttpHealthProbe, GivesUpFiveSecondsAfterSendingWhenNoAnswerComes)
{
    ManualAppTimer timer;
    HttpHealthProbe probe(&timer);
    ScriptedServer silent;
    std::optional<std::optional<int>> result;
    probe.probe(silent.url(QStringLiteral("/api/v1/health")), [&](std::optional<int> status) { result = status; });
    EXPECT_EQ(timer.msUntilNext(), HttpHealthProbe::kConnectTimeoutMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer.msUntilNext() == HttpHealthProbe::kAnswerTimeoutMs; }, 10000));
    timer.advance(HttpHealthProbe::kAnswerTimeoutMs - 1);
    EXPECT_FALSE(result.has_value());
    timer.advance(1);
    EXPECT_EQ(result, std::optional<std::optional<int>>(std::optional<int>()));
}

TEST(SystemHostLookup, ResolvesLocalNamesAndFailsUnknownOnes)
{
    SystemHostLookup lookup;
    std::optional<HostLookup::Result> local;
    std::optional<HostLookup::Result> unknown;
    lookup.lookup(QStringLiteral("localhost"), [&](const HostLookup::Result &r) { local = r; });
    lookup.lookup(QStringLiteral("no-such-host.invalid"), [&](const HostLookup::Result &r) { unknown = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return local && unknown; }, 10000));
    EXPECT_TRUE(local->ok);
    EXPECT_FALSE(local->addresses.isEmpty());
    EXPECT_FALSE(unknown->ok);
}

TEST(SystemNetworkInterfaceMonitor, CountsLoopbackOnlyForALoopbackBackend)
{
    AppSettings::Scope scope;
    SystemNetworkInterfaceMonitor monitor;
    AppSettings::setBackendUrl(QUrl(QStringLiteral("http://127.0.0.1:8080")));
    const NetworkInterfaceMonitor::Snapshot local = monitor.activeInterfaces();
    EXPECT_TRUE(local.kinds.contains(InterfaceKind::loopback)) << local.kinds.join(u',').toStdString();
    AppSettings::setBackendUrl(QUrl(QStringLiteral("https://api.example.test")));
    const NetworkInterfaceMonitor::Snapshot remote = monitor.activeInterfaces();
    EXPECT_FALSE(remote.kinds.contains(InterfaceKind::loopback));
    EXPECT_FALSE(remote.kinds.isEmpty()); // "none" at the least
}

TEST(ConnectivityServiceSystem, OnlineAgainstTheDevserverAndServerDownWhenItStops)
{
    ManualAppTimer timer;
    AppSettings::Scope settingsScope;
    AppSettings::setInternetProbeHost(QStringLiteral("localhost"));
    AppSettings::setFallbackInternetProbeHost(QStringLiteral("localhost"));
    auto dev = std::make_unique<DevServer>(QStringLiteral(KORVEL_SAMPLE_DATA_DIR));
    ASSERT_TRUE(dev->loadData());
    ASSERT_NE(dev->listen(), 0);
    AppSettings::setBackendUrl(dev->baseUrl());

    ConnectivityService service(ConnectivityService::systemSources());
    service.init();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.status() == Status::online; }, 10000));

    dev.reset();
    std::optional<bool> result;
    into(service.checkReachability(), &result);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result, false);
    EXPECT_EQ(service.status(), Status::serverDown); // the name still resolves: the backend is down
    service.dispose();
}

} // namespace
