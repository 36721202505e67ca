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
class KORVEL_APP_EXPORT LoopbackRedirectListener final : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 demraPreferredPort = 50100;
    static constexpr int maxRequestHeadBytes = 16 * 1024;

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

private:
    struct Connection {
        QByteArray head;
        bool answered = false;
    };

    bool bindAt(quint16 port);
    void releaseServers();
    void accept(QTcpServer *server);
    void onReadyRead(QTcpSocket *socket);
    void handleRequest(QTcpSocket *socket, const QByteArray &head);
    void answerAccepted(QTcpSocket *socket, const LoopbackRedirectResult &callback);
    void reject(QTcpSocket *socket);
    void onTimeout();
    // Tears everything down; resolves nothing.
    void shutDown();
    // The last thing a member function does: a waiter may delete this listener.
    void resolve(const LoopbackRedirectResult &result);
    bool isAccepting() const;

    AppTimer *m_timer;
    QList<QTcpServer *> m_servers;
    QHash<QTcpSocket *, Connection> m_connections;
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
