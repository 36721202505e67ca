#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <QWebSocketServer>
#include <vector>

struct DevContext;
class SampleStore;
class SocketSession;
class QTcpSocket;

// The real-time socket at /api/v1/ws on its own loopback port. The handshake is checked
// before it is completed: the path must be /api/v1/ws and the query must carry a live,
// unused ticket, else it is answered with a plain HTTP error and closed. A connection is
// greeted with HELLO and READY, answers HEARTBEAT with HEARTBEAT_ACK, keeps its SUBSCRIBE
// and UNSUBSCRIBE state, and is sent the events of what it subscribed to. Events are numbered
// per connection, HELLO being 1.
class SocketServer : public QObject {
    Q_OBJECT
public:
    SocketServer(DevContext &context, const SampleStore &store, QObject *parent = nullptr);
    ~SocketServer() override;

    quint16 listen(const QHostAddress &address, quint16 port);
    QUrl url() const; // ws://host:port/api/v1/ws

    // Sends an event to the connections that hear it: those subscribed to the channel, else to
    // the academy, else every connection of the user. The number of connections reached.
    int deliver(const QString &type, const QJsonObject &data, qint64 channelId = 0, qint64 academyId = 0);
    int sendRaw(const QString &text);
    // Ends every connection: without a closing handshake, or with the close code.
    int dropAll(std::optional<int> closeCode = std::nullopt);
    // Test faults on the open connections (later ones are not affected); the number affected.
    // A stalled connection writes nothing more but stays open; a skipping one loses its next
    // `count` events while still numbering them.
    int stallAll();
    int skipNext(int count);
    QJsonArray describe() const;
    // A user's presence as later READY greetings report it (over the sample members' statuses).
    void setPresence(qint64 userId, const QString &status) { m_presence.insert(userId, status); }
    int sessionCount() const { return int(m_sessions.size()); }

private:
    void onFrontConnection();
    void admitOrRefuse(QTcpSocket *socket);
    void refuse(QTcpSocket *socket, int status, const QByteArray &reason);
    void onWebSocket();
    void onFrame(SocketSession *session, const QString &type, const QJsonObject &data);
    void greet(SocketSession *session);
    void remove(SocketSession *session);

    DevContext &m_context;
    const SampleStore &m_store;
    QTcpServer m_front;
    QWebSocketServer m_ws;
    QHash<QString, qint64> m_admitted; // ticket -> user, between the check and the upgrade
    std::vector<SocketSession *> m_sessions;
    QHostAddress m_address;
    quint16 m_port = 0;
    QHash<qint64, QString> m_presence;
};
