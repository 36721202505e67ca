#include "loopback_wait.h"
#include "log_capture.h"
#include "requesting_url_launcher.h"

#include "dev_server.h"

#include "l10n/app_localizations.h"
#include "services/authorize_url.h"
#include "services/loopback_redirect_listener.h"
#include "services/pkce.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

using Outcome = LoopbackRedirectResult::Outcome;

constexpr int signInDeadlineMs = 300000;
constexpr int closeDelayMs = 2000;
constexpr qint64 maxHeld = LoopbackRedirectListener::maxRequestHeadBytes + 1;
const QString expectedState = QStringLiteral("Zk3-s_tate0123456789ab");

template<typename T>
T resultOf(const Deferred<T> &deferred)
{
    auto task = [](Deferred<T> d) -> QCoro::Task<T> { co_return co_await d; };
    return QCoro::waitFor(task(deferred));
}

bool ipv6LoopbackAvailable()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHostIPv6, 0);
}

struct ListenerAnswer {
    int status = 0; // 0: no HTTP answer (refused, reset)
    QByteArray contentType;
    QByteArray body;
};

class LoopbackRedirectListenerTest : public ::testing::Test {
protected:
    ManualAppTimer timer; // before the listener, which schedules on it
    QNetworkAccessManager network;
    std::unique_ptr<LoopbackRedirectListener> listener;

    void start(quint16 preferredPort = 0)
    {
        listener = std::make_unique<LoopbackRedirectListener>();
        ASSERT_TRUE(listener->listen(preferredPort));
        listener->await(expectedState, QStringLiteral("Demra"), signInDeadlineMs, closeDelayMs);
    }

    ListenerAnswer request(const QByteArray &pathAndQuery, const QByteArray &verb = "GET", const QByteArray &host = "127.0.0.1")
    {
        const QUrl url = QUrl::fromEncoded("http://" + host + ':' + QByteArray::number(listener->port()) + pathAndQuery);
        QNetworkRequest request(url);
        QNetworkReply *reply = network.sendCustomRequest(request, verb);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        ListenerAnswer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
        reply->deleteLater();
        return answer;
    }

    QByteArray callback(const QByteArray &query) { return "/callback?" + query; }

    std::unique_ptr<QTcpSocket> connectRaw()
    {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, listener->port());
        EXPECT_TRUE(socket->waitForConnected(kWaitMs));
        return socket;
    }

    struct RawAnswer {
        QByteArray received;
        qint64 peakHeld = 0; // the most the listener held for requests meanwhile
    };

    // Sends bytes over a plain connection in `writes` pieces, each once the listener holds all
    // sent before it (or has answered), and returns what came back once an answer head arrived
    // or the connection closed.
    RawAnswer sendRaw(const QByteArray &bytes, int writes = 1)
    {
        RawAnswer answer;
        const std::unique_ptr<QTcpSocket> socket = connectRaw();
        const auto answered = [&] {
            answer.peakHeld = qMax(answer.peakHeld, listener->bufferedBytes());
            answer.received += socket->readAll();
            return answer.received.contains("\r\n\r\n") || socket->state() == QAbstractSocket::UnconnectedState;
        };
        const qsizetype piece = (bytes.size() + writes - 1) / writes;
        for (qsizetype sent = 0; sent < bytes.size() && !answered();) {
            const QByteArray part = bytes.mid(sent, piece);
            socket->write(part);
            sent += part.size();
            (void)QTest::qWaitFor([&] { return answered() || listener->bufferedBytes() >= sent; }, kWaitMs);
        }
        EXPECT_TRUE(QTest::qWaitFor(answered, kWaitMs)) << "no answer";
        return answer;
    }
};

TEST_F(LoopbackRedirectListenerTest, AcceptsTheCallbackOnEachLoopbackAddress)
{
    QList<QByteArray> hosts{"127.0.0.1"};
    if (ipv6LoopbackAvailable())
        hosts.append("[::1]");
    for (const QByteArray &host : hosts) {
        SCOPED_TRACE(host.toStdString());
        start();
        EXPECT_EQ(listener->redirectUri(), QUrl(QStringLiteral("http://localhost:%1/callback").arg(listener->port())));
        EXPECT_EQ(listener->listeningAddresses().size(), hosts.size());

        const ListenerAnswer answer = request(callback("code=c%2B1+x%26y&state=" + expectedState.toUtf8()), "GET", host);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentType, QByteArray("text/html; charset=utf-8"));
        const AppLocalizations l10n = AppLocalizations::current();
        const QString page = QString::fromUtf8(answer.body);
        EXPECT_TRUE(page.contains(l10n.signedInWith(QStringLiteral("Demra")).toHtmlEscaped()));
        EXPECT_TRUE(page.contains(QStringLiteral("<title>Korvel · ") + l10n.signInComplete().toHtmlEscaped()));
        EXPECT_TRUE(page.contains(l10n.closeSignInTab().toHtmlEscaped()));
        EXPECT_TRUE(page.contains(QStringLiteral("1500")));

        const LoopbackRedirectResult result = resultOf(listener->result());
        EXPECT_EQ(result.outcome, Outcome::code);
        EXPECT_EQ(result.code, QStringLiteral("c+1 x&y")); // form-decoded
        listener.reset();
    }
}

TEST_F(LoopbackRedirectListenerTest, AnswersEveryOtherRequest400AndKeepsWaiting)
{
    start();
    const QByteArray state = expectedState.toUtf8();
    const struct {
        const char *name;
        QByteArray verb;
        QByteArray target;
    } others[] = {
        {"wrong state", "GET", callback("code=x&state=other")},
        {"state repeated", "GET", callback("code=x&state=" + state + "&state=" + state)},
        {"no state", "GET", callback("code=x")},
        {"empty state", "GET", callback("code=x&state=")},
        {"prefix of the state", "GET", callback("code=x&state=" + state.left(10))},
        {"POST", "POST", callback("code=x&state=" + state)},
        {"other path", "GET", "/callback/x?code=x&state=" + state},
        {"icon", "GET", "/favicon.ico"},
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.name);
        const ListenerAnswer answer = request(other.target, other.verb);
        EXPECT_EQ(answer.status, 400);
        EXPECT_TRUE(answer.body.isEmpty());
        EXPECT_FALSE(listener->result().isResolved());
    }

    EXPECT_EQ(request(callback("code=good&state=" + state)).status, 200);
    // Handled: the same callback again is one of the "other" requests now.
    EXPECT_EQ(request(callback("code=again&state=" + state)).status, 400);
    EXPECT_EQ(resultOf(listener->result()).code, QStringLiteral("good"));
}

// Requests no browser would send: each is answered 400 and closed, the flow waits on, and the
// listener never holds more of a request than its cap, however the bytes arrive.
TEST_F(LoopbackRedirectListenerTest, AnswersMalformedOrOversizedRequests400)
{
    start();
    const int cap = LoopbackRedirectListener::maxRequestHeadBytes;
    const QByteArray callbackLine = "GET /callback?code=x&state=" + expectedState.toUtf8();
    const QByteArray huge(4 * cap, 'a');
    const auto headOfSize = [&](qsizetype size) { // a valid callback, padded by a header field
        const QByteArray start = callbackLine + " HTTP/1.1\r\nX: ";
        return start + QByteArray(size - start.size() - 4, 'a') + "\r\n\r\n";
    };
    const struct {
        const char *name;
        QByteArray bytes;
        int writes;
    } cases[] = {
        {"no version", callbackLine + "\r\n\r\n", 1},
        {"extra field", callbackLine + " HTTP/1.1 extra\r\n\r\n", 1},
        {"head never ends", callbackLine + " HTTP/1.1\r\nX: " + QByteArray(cap, 'a'), 1},
        {"oversized head, one write", callbackLine + " HTTP/1.1\r\nX: " + huge + "\r\n\r\n", 1},
        {"oversized head, several writes", callbackLine + " HTTP/1.1\r\nX: " + huge + "\r\n\r\n", 9},
        {"oversized unending head, one write", callbackLine + " HTTP/1.1\r\nX: " + huge, 1},
        {"oversized unending head, several writes", callbackLine + " HTTP/1.1\r\nX: " + huge, 9},
        {"head one byte over", headOfSize(cap + 1), 1},
        {"body after a refused head", "POST /callback?state=x HTTP/1.1\r\nContent-Length: 65536\r\n\r\n" + huge, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RawAnswer answer = sendRaw(c.bytes, c.writes);
        EXPECT_TRUE(answer.received.startsWith("HTTP/1.1 400 ")) << answer.received.left(40).toStdString();
        EXPECT_LE(answer.peakHeld, maxHeld);
        EXPECT_FALSE(listener->result().isResolved());
    }
    // A head of exactly the cap is the callback.
    EXPECT_TRUE(sendRaw(headOfSize(cap)).received.startsWith("HTTP/1.1 200 "));
    EXPECT_EQ(resultOf(listener->result()).code, QStringLiteral("x"));
}

// However many connections local junk holds open, the browser's newer one is served: the
// oldest idle ones make room for it.
TEST_F(LoopbackRedirectListenerTest, ServesTheCallbackPastTheConnectionCap)
{
    start();
    constexpr int cap = LoopbackRedirectListener::maxConnections;
    constexpr int extra = 16;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < cap + extra; ++i) {
        idle.push_back(connectRaw());
        // One at a time, so the order they reach the listener is known.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return i < cap ? listener->connectionCount() == i + 1
                               : idle[i - cap]->state() == QAbstractSocket::UnconnectedState;
            },
            kWaitMs))
            << "connection " << i;
        ASSERT_LE(listener->connectionCount(), cap);
    }
    for (int i = extra; i < cap + extra; ++i)
        EXPECT_EQ(idle[i]->state(), QAbstractSocket::ConnectedState) << i;

    EXPECT_EQ(request(callback("code=through&state=" + expectedState.toUtf8())).status, 200);
    EXPECT_EQ(resultOf(listener->result()).code, QStringLiteral("through"));
    EXPECT_LE(listener->connectionCount(), cap);
}

TEST_F(LoopbackRedirectListenerTest, DropsAConnectionThatSendsNoWholeRequestInTime)
{
    start();
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"nothing sent", ""},
        {"part of a head", "GET /callback?code=x&state=" + expectedState.toUtf8() + " HTTP/1.1\r\nHost: local"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QTcpSocket> socket = connectRaw();
        socket->write(c.bytes);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return listener->connectionCount() == 1 && listener->bufferedBytes() == c.bytes.size(); }, kWaitMs));

        timer.advance(LoopbackRedirectListener::requestHeadTimeoutMs - 1);
        EXPECT_EQ(listener->connectionCount(), 1);
        timer.advance(1);
        EXPECT_EQ(listener->connectionCount(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    }
    EXPECT_FALSE(listener->result().isResolved());
    EXPECT_EQ(request(callback("code=x&state=" + expectedState.toUtf8())).status, 200);
}

#ifdef Q_OS_LINUX
// Out of file descriptors, every accept fails while the listening socket stays readable. The
// listener frees a descriptor of its own, pauses instead of retrying at every pass of the
// loop, and then accepts the browser's connection.
TEST_F(LoopbackRedirectListenerTest, AcceptsAgainAfterRunningOutOfFileDescriptors)
{
    start();
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(connectRaw());
        ASSERT_TRUE(QTest::qWaitFor([&] { return listener->connectionCount() == i + 1; }, kWaitMs));
    }

    // Fill every free descriptor number up to the highest in use, then allow exactly one more:
    // the browser's socket takes it and the listener's accept finds none.
    int highest = 0;
    for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    std::vector<int> fillers;
    const auto release = qScopeGuard([&] {
        for (const int fd : fillers)
            ::close(fd);
    });
    int fd = -1;
    while ((fd = ::open("/dev/null", O_RDONLY)) >= 0 && fd <= highest)
        fillers.push_back(fd);
    ASSERT_EQ(fd, highest + 1);
    ::close(fd);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = rlim_t(highest + 2);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    const auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &saved); });

    const std::unique_ptr<QTcpSocket> browser = connectRaw();
    // The failed accept costs the oldest idle connection its place...
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle.front()->state() == QAbstractSocket::UnconnectedState; }, kWaitMs));
    // ...and accepting pauses, even though a descriptor is free now...
    QCoreApplication::processEvents();
    EXPECT_EQ(listener->connectionCount(), 2);
    // ...until the pause is over.
    timer.advance(LoopbackRedirectListener::acceptRetryMs);
    browser->write("GET /callback?code=fd&state=" + expectedState.toUtf8() + " HTTP/1.1\r\n\r\n");
    QByteArray received;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            received += browser->readAll();
            return received.contains("\r\n\r\n");
        },
        kWaitMs));
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200 ")) << received.left(40).toStdString();
    EXPECT_EQ(resultOf(listener->result()).code, QStringLiteral("fd"));
}
#endif

TEST_F(LoopbackRedirectListenerTest, ErrorOrMissingCodeShowsAFailurePageAndReportsIt)
{
    const AppLocalizations l10n = AppLocalizations::current();
    const struct {
        QByteArray query;
        Outcome outcome;
        QString error;
        QString heading;
    } cases[] = {
        {"error=access_denied", Outcome::error, QStringLiteral("access_denied"), l10n.signInCanceled()},
        {"error=server_error&code=x", Outcome::error, QStringLiteral("server_error"), l10n.signInFailed()},
        {"code=", Outcome::noCode, QString(), l10n.signInFailed()},
        {"", Outcome::noCode, QString(), l10n.signInFailed()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        start();
        const ListenerAnswer answer = request(callback(c.query + (c.query.isEmpty() ? "" : "&") + "state=" + expectedState.toUtf8()));
        EXPECT_EQ(answer.status, 200);
        const QString page = QString::fromUtf8(answer.body);
        EXPECT_TRUE(page.contains(c.heading.toHtmlEscaped()));
        EXPECT_FALSE(page.contains(l10n.signInComplete().toHtmlEscaped()));
        EXPECT_FALSE(page.contains(QStringLiteral("window.close")));

        const LoopbackRedirectResult result = resultOf(listener->result());
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.code.isEmpty());
        listener.reset();
    }
}

TEST_F(LoopbackRedirectListenerTest, TimesOutAtTheDeadlineAndStopsListening)
{
    start();
    timer.advance(signInDeadlineMs - 1);
    EXPECT_FALSE(listener->result().isResolved());
    EXPECT_TRUE(listener->isListening());

    timer.advance(1);
    ASSERT_TRUE(listener->result().isResolved());
    EXPECT_EQ(resultOf(listener->result()).outcome, Outcome::timedOut);
    EXPECT_FALSE(listener->isListening());
    EXPECT_EQ(timer.pendingCount(), 0);
    EXPECT_EQ(request(callback("code=late&state=" + expectedState.toUtf8())).status, 0);
}

TEST_F(LoopbackRedirectListenerTest, ClosesTheDelayAfterAnAcceptedCallbackAndTheDeadlineNoLongerApplies)
{
    start();
    ASSERT_EQ(request(callback("code=x&state=" + expectedState.toUtf8())).status, 200);
    EXPECT_EQ(resultOf(listener->result()).outcome, Outcome::code);

    timer.advance(closeDelayMs - 1);
    EXPECT_TRUE(listener->isListening());
    timer.advance(1);
    EXPECT_FALSE(listener->isListening());
    timer.advance(signInDeadlineMs);
    EXPECT_EQ(resultOf(listener->result()).outcome, Outcome::code);
}

TEST_F(LoopbackRedirectListenerTest, ClosingBeforeACallbackReportsClosed)
{
    start();
    listener->close();
    EXPECT_EQ(resultOf(listener->result()).outcome, Outcome::closed);
    EXPECT_FALSE(listener->isListening());
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(LoopbackRedirectListenerTest, TakesAnotherPortWhenThePreferredOneIsTakenOnEitherAddress)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    start(holder.serverPort());
    EXPECT_NE(listener->port(), holder.serverPort());
    EXPECT_EQ(request(callback("code=x&state=" + expectedState.toUtf8())).status, 200);

    if (!ipv6LoopbackAvailable())
        return;
    QTcpServer v6Holder;
    ASSERT_TRUE(v6Holder.listen(QHostAddress::LocalHostIPv6, 0));
    start(v6Holder.serverPort());
    // The redirect must not be able to land on the other program's ::1 socket.
    EXPECT_NE(listener->port(), v6Holder.serverPort());
    EXPECT_EQ(listener->listeningAddresses().size(), 2);

    QTcpServer free;
    ASSERT_TRUE(free.listen(QHostAddress::LocalHost, 0));
    const quint16 freePort = free.serverPort();
    free.close();
    start(freePort);
    EXPECT_EQ(listener->port(), freePort);
}

// The authorize endpoint of a sign-in service, scripted: it approves at once and redirects to
// the redirect_uri with a fixed code and the request's state.
class ScriptedAuthorizeServer : public QObject {
public:
    static inline const QString code = QStringLiteral("scripted-code-4f1c2e");

    ScriptedAuthorizeServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray head = socket->peek(64 * 1024);
                if (!head.contains("\r\n\r\n"))
                    return;
                socket->readAll();
                const QUrl target = QUrl::fromEncoded("http://x" + head.split(' ').value(1));
                const QUrlQuery query(target);
                QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
                redirect.setQuery(QStringLiteral("code=") + code + QStringLiteral("&state=")
                                  + query.queryItemValue(QStringLiteral("state"), QUrl::FullyEncoded));
                socket->write("HTTP/1.1 302 Found\r\nLocation: " + redirect.toEncoded()
                              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            });
        });
    }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }

    QTcpServer server;
};

TEST_F(LoopbackRedirectListenerTest, BrowserRoundTripReachesTheListenerAndLogsNoSecret)
{
    std::optional<LogCapture> log(std::in_place);

    ScriptedAuthorizeServer service;
    RequestingUrlLauncher browser;
    const QString verifier = Pkce::generateCodeVerifier();
    const QString state = Pkce::generateState();
    listener = std::make_unique<LoopbackRedirectListener>();
    ASSERT_TRUE(listener->listen());
    listener->await(state, QStringLiteral("Demra"), signInDeadlineMs, closeDelayMs);
    const QUrl authorize = AuthorizeUrl::buildDemra(service.base(), QStringLiteral("korvel-desktop"),
                                                    Pkce::generateCodeChallenge(verifier), listener->redirectUri(), state);
    ASSERT_TRUE(UrlLauncher::current().canLaunch(authorize));
    ASSERT_TRUE(UrlLauncher::current().launch(authorize));

    const RequestingUrlLauncher::Visit visit = resultOf(browser.lastVisit());
    const LoopbackRedirectResult result = resultOf(listener->result());
    timer.advance(closeDelayMs);
    const QStringList ownLines = log->ownLines();
    const QStringList leaks = log->linesContaining({state, verifier, Pkce::generateCodeChallenge(verifier), ScriptedAuthorizeServer::code});
    log.reset();

    EXPECT_EQ(visit.status, 200);
    EXPECT_EQ(visit.finalUrl.host(), QStringLiteral("localhost"));
    EXPECT_EQ(visit.finalUrl.path(), QStringLiteral("/callback"));
    EXPECT_TRUE(QString::fromUtf8(visit.body).contains(AppLocalizations::current().signInComplete().toHtmlEscaped()));
    EXPECT_EQ(result.outcome, Outcome::code);
    EXPECT_EQ(result.code, ScriptedAuthorizeServer::code);
    EXPECT_FALSE(listener->isListening());

    EXPECT_FALSE(ownLines.isEmpty()); // the listener did log; no line, Qt's included, may carry a secret
    EXPECT_EQ(leaks, QStringList());
}

// The devserver's stand-in sign-in service takes the authorize address, redirects to the
// listener, and redeems the code only with the verifier behind the challenge.
TEST_F(LoopbackRedirectListenerTest, SignInStandInRedirectsToTheListenerAndRedeemsTheCodeWithTheVerifier)
{
    DevServer dev(QStringLiteral(KORVEL_SAMPLE_DATA_DIR));
    ASSERT_TRUE(dev.loadData());
    ASSERT_NE(dev.listen(), 0);
    RequestingUrlLauncher browser;
    const QString verifier = Pkce::generateCodeVerifier();
    const QString state = Pkce::generateState();
    listener = std::make_unique<LoopbackRedirectListener>();
    ASSERT_TRUE(listener->listen());
    listener->await(state, QStringLiteral("Demra"), signInDeadlineMs, closeDelayMs);
    ASSERT_TRUE(browser.launch(AuthorizeUrl::buildDemra(dev.signInUrl(), dev.options().signInClientId,
                                                        Pkce::generateCodeChallenge(verifier), listener->redirectUri(), state)));

    EXPECT_EQ(resultOf(browser.lastVisit()).status, 200);
    const LoopbackRedirectResult result = resultOf(listener->result());
    ASSERT_EQ(result.outcome, Outcome::code);

    QUrl tokenUrl = dev.signInUrl();
    tokenUrl.setPath(tokenUrl.path() + QStringLiteral("/o/token"));
    QNetworkRequest request(tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network.post(request, AuthorizeUrl::formEncode({
                                                     {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                     {QStringLiteral("code"), result.code},
                                                     {QStringLiteral("redirect_uri"), listener->redirectUri().toString()},
                                                     {QStringLiteral("client_id"), dev.options().signInClientId},
                                                     {QStringLiteral("code_verifier"), verifier},
                                                 }));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const QByteArray body = reply->readAll();
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << body.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(body).object().value(QStringLiteral("access_token")).isString());
    reply->deleteLater();
}

} // namespace
