#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <memory>

class QWebSocket;

// One client connection of the socket: what it subscribed to, the state it reported, the
// frames it sent (the latest ones, for tests), and the numbering of the events it is sent.
// Test faults lose events the way a real server does: numbered, but never written.
class SocketSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxIdsPerFrame = 128;

    SocketSession(std::unique_ptr<QWebSocket> socket, qint64 userId, QObject *parent = nullptr);
    ~SocketSession() override;

    qint64 userId() const { return m_userId; }
    bool hearsChannel(qint64 id) const { return m_channels.contains(id); }
    bool hearsAcademy(qint64 id) const { return m_academies.contains(id); }

    // Sends one envelope {"t", "d", "s", "ts"}; `d` is left out when `data` is empty and
    // `withData` is false.
    void send(const QString &type, const QJsonObject &data, bool withData = true);
    void sendRaw(const QString &text);
    // Stops writing for good while the TCP connection stays open: what it would send,
    // heartbeat acknowledgements included, is lost until the client or a drop ends it.
    void stall() { m_stalled = true; }
    // Loses the next `count` numbered events.
    void skipNext(int count) { m_skipping += count; }
    // Drops the TCP connection without a closing handshake.
    void abort();
    void close(int code);

    QJsonObject describe() const;

signals:
    void frameReceived(SocketSession *session, const QString &type, const QJsonObject &data);
    void closed(SocketSession *session);

private:
    void onText(const QString &text);
    void remember(const QJsonObject &frame);
    static std::optional<QList<qint64>> ids(const QJsonValue &value);

    std::unique_ptr<QWebSocket> m_socket;
    qint64 m_userId = 0;
    qint64 m_sequence = 0;
    bool m_stalled = false;
    qint64 m_skipping = 0;
    QSet<qint64> m_academies;
    QSet<qint64> m_channels;
    QJsonObject m_clientState;
    QJsonObject m_presence;
    QJsonArray m_received;
    int m_rejectedFrames = 0;
};
