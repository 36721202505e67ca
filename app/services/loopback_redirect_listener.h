#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUrl>
#include <optional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// What the browser redirect brought back to the client.
struct LoopbackRedirectResult {
    enum class Outcome {
        code,     // an accepted callback with a non-empty code
        error,    // an accepted callback with an error parameter (its value in `error`)
        noCode,   // an accepted callback with neither
        timedOut, // no accepted callback before the deadline
        closed,   // closed (cancelled) before a callback arrived
    };
    Outcome outcome = Outcome::closed;
    QString code;
    QString error;

    bool hasCode() const { return outcome == Outcome::code; }
};

// The short-lived HTTP listener a browser sign-in redirects to. The redirect address the
// sign-in service knows is http://localhost:<port>/callback; since "localhost" may resolve to
// 127.0.0.1 or ::1, the listener takes the same port on both (127.0.0.1 alone on a machine
// without ::1), so another program can't sit on the other address and catch the redirect.
// Only a GET of /callback whose single state parameter equals the expected one is accepted,
// once; any other request is answered 400 and the flow keeps waiting. Nothing of a request
// (code, state, query) is ever logged.
// Any local program can connect, so what it may cost is bounded: at most maxConnections are
// held (a newcomer at the cap makes room by dropping the oldest that has not sent a whole
// request, so junk can't lock the browser out), each has requestHeadTimeoutMs to deliver its
// request head, and no more than maxRequestHeadBytes + 1 bytes of a request are read into
// memory (a longer head is answered 400).
class KORVEL_APP_EXPORT LoopbackRedirectListener final : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 demraPreferredPort = 50100;
    // A browser's callback is a few hundred bytes of request line plus its usual headers.
    static constexpr int maxRequestHeadBytes = 16 * 1024;
    // A browser opens a handful of connections per host; the rest is junk.
    static constexpr int maxConnections = 64;
    // A browser sends its request as soon as it has connected.
    static constexpr int requestHeadTimeoutMs = 10000;
    // After an accept fails (say, out of file descriptors), accepting resumes this much later.
    static constexpr int acceptRetryMs = 100;

    // Delays go through `timer` (AppTimer::current() when null).
    explicit LoopbackRedirectListener(AppTimer *timer = nullptr, QObject *parent = nullptr);
    ~LoopbackRedirectListener() override;

    // 127.0.0.1 at the preferred port (0: none), else at a port the system picks, and ::1 at the
    // same port. False when no port could be had on every available loopback address.
    bool listen(quint16 preferredPort = 0);
    bool isListening() const;
    quint16 port() const { return m_port; }
    QList<QHostAddress> listeningAddresses() const;
    // http://localhost:<port>/callback
    QUrl redirectUri() const;

    // Starts waiting for the callback that carries expectedState. With no accepted callback
    // within timeoutMs the result is timedOut and the listener closes. After an accepted one
    // the browser gets the page (success page labelled providerLabel, or a page saying the
    // sign-in failed), the result resolves once the page is sent, and the listener closes
    // closeDelayMs later. Call once, after listen().
    void await(const QString &expectedState, const QString &providerLabel, int timeoutMs, int closeDelayMs);

    // Resolves once: with the callback, the time-out, or `closed` when closed first.
    Deferred<LoopbackRedirectResult> result() const { return m_result; }

    // Stops listening and drops every open connection at once; an unresolved result resolves
    // (with the accepted callback if there was one, else `closed`).
    void close();

    // Open connections, and the bytes of unanswered requests held for them (read or buffered).
    int connectionCount() const { return int(m_connections.size()); }
    qint64 bufferedBytes() const;

private:
    struct Connection {
        quint64 order = 0; // accept order
        QByteArray head;   // the request so far; never more than maxRequestHeadBytes + 1
        bool answered = false;
        AppTimer::Id limit = 0;
    };

    bool bindAt(quint16 port);
    void releaseServers();
    void accept(qintptr descriptor);
    void acceptWaiting(QTcpServer *server);
    void onReadyRead(QTcpSocket *socket);
    void handleRequest(QTcpSocket *socket, const QByteArray &head);
    void answerAccepted(QTcpSocket *socket, const LoopbackRedirectResult &callback);
    void reject(QTcpSocket *socket);
    // Stops reading the request: what follows is discarded, not kept.
    void markAnswered(QTcpSocket *socket);
    void dropOldest();
    void drop(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    void pageDelivered();
    void onTimeout();
    // Tears everything down; resolves nothing.
    void shutDown();
    // The last thing a member function does: a waiter may delete this listener.
    void resolve(const LoopbackRedirectResult &result);
    bool isAccepting() const;

    AppTimer *m_timer;
    QList<QTcpServer *> m_servers;
    QHash<QTcpSocket *, Connection> m_connections;
    quint64 m_nextOrder = 0;
    QHash<QTcpServer *, QSocketNotifier *> m_acceptNotifiers;
    QHash<QTcpServer *, AppTimer::Id> m_acceptRetries; // accepting paused until then
    QTcpSocket *m_pageSocket = nullptr; // carries the page of the accepted callback until it is out
    int m_ignoredRequests = 0;
    int m_droppedConnections = 0;
    int m_acceptErrors = 0;
    quint16 m_port = 0;
    bool m_waiting = false;
    bool m_handled = false;
    QString m_expectedState;
    QString m_providerLabel;
    int m_closeDelayMs = 0;
    AppTimer::Id m_deadline = 0;
    AppTimer::Id m_closeTimer = 0;
    std::optional<LoopbackRedirectResult> m_accepted;
    Deferred<LoopbackRedirectResult> m_result;
};
