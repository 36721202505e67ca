#include "services/loopback_redirect_listener.h"

#include "services/loopback_request.h"
#include "services/sign_in_page.h"

#include <QDebug>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace {

constexpr int bindAttempts = 8;

QByteArray response(const QByteArray &status, const QByteArray &contentType, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + status + "\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
    return out + body;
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
    auto *v4 = new QTcpServer(this);
    if (!v4->listen(QHostAddress::LocalHost, port)) {
        delete v4;
        return false;
    }
    const quint16 bound = v4->serverPort();
    auto *v6 = new QTcpServer(this);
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
    for (QTcpServer *server : std::as_const(m_servers))
        connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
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

void LoopbackRedirectListener::accept(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        m_connections.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackRedirectListener::onReadyRead(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->answered) {
        socket->readAll();
        return;
    }
    it->head += socket->readAll();
    const qsizetype end = it->head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (it->head.size() > maxRequestHeadBytes)
            reject(socket);
        return;
    }
    const QByteArray head = it->head.left(end);
    it->answered = true;
    it->head.clear();
    handleRequest(socket, head);
}

void LoopbackRedirectListener::handleRequest(QTcpSocket *socket, const QByteArray &head)
{
    const LoopbackRequest request = LoopbackRequest::parse(head);
    if (!isAccepting() || !request.isCallbackFor(m_expectedState)) {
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

    // The result resolves once the page is out (or the browser went away), from the event
    // loop, so a waiter that deletes this listener never does so inside a socket's signal.
    auto delivered = [self] {
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self && self->m_accepted)
                    self->resolve(*self->m_accepted);
            },
            Qt::QueuedConnection);
    };
    connect(socket, &QTcpSocket::bytesWritten, this, [socket, delivered] {
        if (socket->bytesToWrite() == 0) {
            socket->disconnectFromHost();
            delivered();
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, delivered);
    socket->write(response("200 OK", "text/html; charset=utf-8", html.toUtf8()));
}

void LoopbackRedirectListener::reject(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it != m_connections.end())
        it->answered = true;
    socket->write(response("400 Bad Request", QByteArray(), QByteArray()));
    socket->disconnectFromHost(); // after the pending bytes are written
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
    for (QTcpServer *server : std::as_const(m_servers)) {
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
    m_connections.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    if (wasListening)
        qDebug() << "[LoopbackRedirectListener] Closed";
}

void LoopbackRedirectListener::resolve(const LoopbackRedirectResult &result)
{
    const Deferred<LoopbackRedirectResult> slot = m_result;
    slot.resolve(result);
}
