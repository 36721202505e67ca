#include "services/loopback_redirect_listener.h"

#include "services/loopback_request.h"
#include "services/sign_in_page.h"

#include <QDebug>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <utility>

namespace {

constexpr int bindAttempts = 8;
// One accept pass takes about what waits in the backlog. With the connection cap above it,
// filling the backlog is not enough to push a connection out before its request is read.
constexpr int listenBacklog = 50;
static_assert(listenBacklog < LoopbackRedirectListener::maxConnections);
// What an answered connection may still send is read in chunks this large and thrown away.
constexpr int discardChunkBytes = 4096;
constexpr QByteArrayView headTerminator("\r\n\r\n");

QByteArray response(const QByteArray &status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + status + "\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
    return out + body;
}

// Hands each accepted descriptor over at once instead of queueing it: taking a queued
// connection would turn Qt's own accepting back on (see bindAt).
class DirectTcpServer final : public QTcpServer {
public:
    DirectTcpServer(std::function<void(qintptr)> incoming, QObject *parent)
        : QTcpServer(parent), m_incoming(std::move(incoming))
    {
        setListenBacklogSize(listenBacklog);
    }

protected:
    void incomingConnection(qintptr descriptor) override { m_incoming(descriptor); }

private:
    std::function<void(qintptr)> m_incoming;
};

void discardAvailable(QTcpSocket *socket)
{
    char sink[discardChunkBytes];
    while (socket->bytesAvailable() > 0 && socket->read(sink, sizeof sink) > 0) {
    }
}

} // namespace

LoopbackRedirectListener::LoopbackRedirectListener(AppTimer *timer, QObject *parent)
    : QObject(parent), m_timer(timer ? timer : &AppTimer::current())
{
}

LoopbackRedirectListener::~LoopbackRedirectListener()
{
    shutDown();
    const LoopbackRedirectResult last = m_accepted.value_or(LoopbackRedirectResult{});
    m_result.resolve(last);
}

bool LoopbackRedirectListener::listen(quint16 preferredPort)
{
    releaseServers();
    for (int attempt = 0; attempt < bindAttempts; ++attempt) {
        const quint16 port = attempt == 0 ? preferredPort : 0;
        if (bindAt(port)) {
            qDebug().noquote() << "[LoopbackRedirectListener] Listening on port" << m_port
                               << (m_servers.size() > 1 ? "(127.0.0.1 and ::1)" : "(127.0.0.1 only)");
            return true;
        }
    }
    qDebug() << "[LoopbackRedirectListener] Could not bind a loopback port";
    return false;
}

bool LoopbackRedirectListener::bindAt(quint16 port)
{
    const auto incoming = [this](qintptr descriptor) { accept(descriptor); };
    auto *v4 = new DirectTcpServer(incoming, this);
    if (!v4->listen(QHostAddress::LocalHost, port)) {
        delete v4;
        return false;
    }
    const quint16 bound = v4->serverPort();
    auto *v6 = new DirectTcpServer(incoming, this);
    const bool v6Bound = v6->listen(QHostAddress::LocalHostIPv6, bound);
    if (!v6Bound && v6->serverError() == QAbstractSocket::AddressInUseError) {
        // Someone else holds ::1 at this port: a browser resolving localhost there would hand
        // them the redirect. Try another port.
        delete v6;
        delete v4;
        return false;
    }
    m_servers.append(v4);
    if (v6Bound)
        m_servers.append(v6);
    else
        delete v6; // no IPv6 loopback on this machine
    m_port = bound;
    for (QTcpServer *server : std::as_const(m_servers)) {
        // When accept fails for want of file descriptors, Qt's own accepting either stops for
        // good or (once it has accepted before) tries again at every pass of the loop, burning
        // a core. Accepting goes through a notifier of ours instead, which pauses and resumes.
        server->pauseAccepting();
        auto *notifier = new QSocketNotifier(server->socketDescriptor(), QSocketNotifier::Read, server);
        connect(notifier, &QSocketNotifier::activated, this, [this, server] { acceptWaiting(server); });
        m_acceptNotifiers.insert(server, notifier);
    }
    return true;
}

bool LoopbackRedirectListener::isListening() const
{
    return !m_servers.isEmpty();
}

QList<QHostAddress> LoopbackRedirectListener::listeningAddresses() const
{
    QList<QHostAddress> addresses;
    for (const QTcpServer *server : m_servers)
        addresses.append(server->serverAddress());
    return addresses;
}

QUrl LoopbackRedirectListener::redirectUri() const
{
    return QUrl(QStringLiteral("http://localhost:%1/callback").arg(m_port));
}

void LoopbackRedirectListener::await(const QString &expectedState, const QString &providerLabel, int timeoutMs,
                                     int closeDelayMs)
{
    if (m_waiting || m_result.isResolved())
        return;
    m_waiting = true;
    m_expectedState = expectedState;
    m_providerLabel = providerLabel;
    m_closeDelayMs = closeDelayMs;
    QPointer<LoopbackRedirectListener> self(this);
    m_deadline = m_timer->schedule(timeoutMs, [self] {
        if (self)
            self->onTimeout();
    });
}

bool LoopbackRedirectListener::isAccepting() const
{
    return m_waiting && !m_handled && !m_result.isResolved() && !m_expectedState.isEmpty();
}

void LoopbackRedirectListener::accept(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    // Before anything is read: Qt buffers no more than a request may hold.
    socket->setReadBufferSize(maxRequestHeadBytes + 1);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    while (m_connections.size() >= maxConnections)
        dropOldest();
    Connection &connection = m_connections[socket];
    connection.order = m_nextOrder++;
    QPointer<LoopbackRedirectListener> self(this);
    QPointer<QTcpSocket> guard(socket);
    // Whether or not it has answered by then, a connection is done after this long.
    connection.limit = m_timer->schedule(requestHeadTimeoutMs, [self, guard] {
        if (self && guard && self->m_connections.contains(guard.data())) {
            self->m_connections[guard.data()].limit = 0;
            self->drop(guard.data());
        }
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        forget(socket);
        socket->deleteLater();
        if (socket == m_pageSocket)
            pageDelivered();
    });
}

void LoopbackRedirectListener::acceptWaiting(QTcpServer *server)
{
    const quint64 acceptedBefore = m_nextOrder;
    bool timedOut = false;
    // Accepts what waits, without blocking; each goes to accept().
    server->waitForNewConnection(0, &timedOut);
    if (timedOut || m_nextOrder != acceptedBefore)
        return;
    // Readable, yet nothing could be accepted: out of file descriptors, most likely. Free a
    // descriptor of ours for the connection that waits (the browser's, perhaps), and pause
    // rather than try again at once on a socket that stays readable.
    if (m_acceptErrors++ == 0)
        qDebug() << "[LoopbackRedirectListener] Could not accept a connection; trying again shortly";
    if (!m_connections.isEmpty())
        dropOldest();
    QSocketNotifier *notifier = m_acceptNotifiers.value(server);
    if (!notifier || m_acceptRetries.contains(server))
        return;
    notifier->setEnabled(false);
    QPointer<LoopbackRedirectListener> self(this);
    QPointer<QSocketNotifier> guard(notifier);
    m_acceptRetries.insert(server, m_timer->schedule(acceptRetryMs, [self, guard, server] {
        if (!self)
            return;
        self->m_acceptRetries.remove(server);
        if (guard)
            guard->setEnabled(true);
    }));
}

void LoopbackRedirectListener::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered) {
        discardAvailable(socket);
        return;
    }
    // Qt's buffer never holds more than the room left (see below), so this empties it.
    const qsizetype before = it->head.size();
    const qint64 wanted = qMin<qint64>(maxRequestHeadBytes + 1 - before, socket->bytesAvailable());
    it->head.resize(before + wanted);
    const qint64 got = socket->read(it->head.data() + before, wanted);
    it->head.resize(before + qMax<qint64>(got, 0));

    // Only the new bytes (and the three before them) can complete the terminator.
    const qsizetype end = it->head.indexOf(headTerminator, qMax<qsizetype>(0, before - 3));
    if (end >= 0 && end + headTerminator.size() <= maxRequestHeadBytes) {
        const QByteArray head = it->head.left(end);
        markAnswered(socket);
        handleRequest(socket, head);
        return;
    }
    if (it->head.size() > maxRequestHeadBytes) {
        reject(socket);
        return;
    }
    socket->setReadBufferSize(maxRequestHeadBytes + 1 - it->head.size());
}

void LoopbackRedirectListener::handleRequest(QTcpSocket *socket, const QByteArray &head)
{
    const LoopbackRequest request = LoopbackRequest::parse(head);
    if (!isAccepting() || !request.isCallbackFor(m_expectedState)) {
        if (m_ignoredRequests++ == 0)
            qDebug() << "[LoopbackRedirectListener] Ignored a request that is not the awaited callback";
        reject(socket);
        return;
    }

    m_handled = true;
    m_timer->cancel(m_deadline);
    m_deadline = 0;
    LoopbackRedirectResult callback;
    const std::optional<QString> error = request.error();
    const QString code = request.code().value_or(QString());
    if (error) {
        callback.outcome = LoopbackRedirectResult::Outcome::error;
        callback.error = *error;
    } else if (!code.isEmpty()) {
        callback.outcome = LoopbackRedirectResult::Outcome::code;
        callback.code = code;
    } else {
        callback.outcome = LoopbackRedirectResult::Outcome::noCode;
    }
    qDebug() << "[LoopbackRedirectListener] Callback received:"
             << (callback.hasCode() ? "code" : callback.outcome == LoopbackRedirectResult::Outcome::error ? "error" : "no code");
    answerAccepted(socket, callback);
}

void LoopbackRedirectListener::answerAccepted(QTcpSocket *socket, const LoopbackRedirectResult &callback)
{
    m_accepted = callback;
    const QString html = callback.hasCode() ? SignInPage::successHtml(m_providerLabel) : SignInPage::failureHtml(callback.error);

    QPointer<LoopbackRedirectListener> self(this);
    m_closeTimer = m_timer->schedule(m_closeDelayMs, [self] {
        if (self) {
            self->m_closeTimer = 0;
            self->close();
        }
    });

    // The result resolves once the page is out, or the browser went away.
    m_pageSocket = socket;
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        if (socket->bytesToWrite() == 0) {
            socket->disconnectFromHost();
            if (socket == m_pageSocket)
                pageDelivered();
        }
    });
    socket->write(response("200 OK", "text/html; charset=utf-8", html.toUtf8()));
}

void LoopbackRedirectListener::pageDelivered()
{
    m_pageSocket = nullptr;
    // From the event loop, so a waiter that deletes this listener never does so inside a
    // socket's signal.
    QPointer<LoopbackRedirectListener> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->m_accepted)
                self->resolve(*self->m_accepted);
        },
        Qt::QueuedConnection);
}

void LoopbackRedirectListener::reject(QTcpSocket *socket)
{
    markAnswered(socket);
    socket->write(response("400 Bad Request", QByteArray(), QByteArray()));
    socket->disconnectFromHost(); // after the pending bytes are written
}

void LoopbackRedirectListener::markAnswered(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered)
        return;
    it->answered = true;
    it->head = QByteArray();
    socket->setReadBufferSize(discardChunkBytes);
    discardAvailable(socket);
}

void LoopbackRedirectListener::dropOldest()
{
    // The oldest connection that has not sent a whole request (junk, most likely: a browser
    // sends its request at once); when every one has, the oldest of all.
    QTcpSocket *victim = nullptr;
    const Connection *chosen = nullptr;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        const bool better = !chosen || (chosen->answered && !it->answered)
                            || (chosen->answered == it->answered && it->order < chosen->order);
        if (better) {
            victim = it.key();
            chosen = &it.value();
        }
    }
    if (victim)
        drop(victim);
}

void LoopbackRedirectListener::drop(QTcpSocket *socket)
{
    ++m_droppedConnections;
    forget(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    if (socket == m_pageSocket)
        pageDelivered();
}

void LoopbackRedirectListener::forget(QTcpSocket *socket)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend())
        return;
    if (it->limit)
        m_timer->cancel(it->limit);
    m_connections.erase(it);
}

qint64 LoopbackRedirectListener::bufferedBytes() const
{
    qint64 total = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it)
        total += it->head.size() + it.key()->bytesAvailable();
    return total;
}

void LoopbackRedirectListener::onTimeout()
{
    m_deadline = 0;
    if (m_handled || m_result.isResolved())
        return;
    qDebug() << "[LoopbackRedirectListener] No callback before the deadline";
    shutDown();
    resolve({LoopbackRedirectResult::Outcome::timedOut, {}, {}});
}

void LoopbackRedirectListener::close()
{
    shutDown();
    resolve(m_accepted.value_or(LoopbackRedirectResult{}));
}

void LoopbackRedirectListener::releaseServers()
{
    for (const AppTimer::Id retry : std::as_const(m_acceptRetries))
        m_timer->cancel(retry);
    m_acceptRetries.clear();
    for (QTcpServer *server : std::as_const(m_servers)) {
        if (QSocketNotifier *notifier = m_acceptNotifiers.take(server))
            notifier->setEnabled(false); // before its socket closes
        server->close();
        server->deleteLater();
    }
    m_servers.clear();
}

void LoopbackRedirectListener::shutDown()
{
    if (m_deadline)
        m_timer->cancel(std::exchange(m_deadline, 0));
    if (m_closeTimer)
        m_timer->cancel(std::exchange(m_closeTimer, 0));
    const bool wasListening = isListening();
    releaseServers();
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets) {
        forget(socket);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_pageSocket = nullptr;
    if (wasListening)
        qDebug().nospace() << "[LoopbackRedirectListener] Closed (" << m_ignoredRequests << " requests ignored, "
                           << m_droppedConnections << " connections dropped, " << m_acceptErrors << " accept errors)";
}

void LoopbackRedirectListener::resolve(const LoopbackRedirectResult &result)
{
    const Deferred<LoopbackRedirectResult> slot = m_result;
    slot.resolve(result);
}
