#include "socket_server.h"

#include "dev_context.h"
#include "sample_store.h"
#include "socket_session.h"

#include <QTcpSocket>
#include <algorithm>
#include <QUrlQuery>
#include <QWebSocket>

namespace {
constexpr qsizetype kMaxHandshakeBytes = 16 * 1024;
const auto kHandshakeEnd = QByteArrayLiteral("\r\n\r\n");

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 400: return QByteArrayLiteral("Bad Request");
    case 401: return QByteArrayLiteral("Unauthorized");
    case 404: return QByteArrayLiteral("Not Found");
    case 503: return QByteArrayLiteral("Service Unavailable");
    default: return QByteArrayLiteral("Error");
    }
}
} // namespace

SocketServer::SocketServer(DevContext &context, const SampleStore &store, QObject *parent)
    : QObject(parent), m_context(context), m_store(store),
      m_ws(QStringLiteral("korvel-devserver"), QWebSocketServer::NonSecureMode)
{
    connect(&m_front, &QTcpServer::newConnection, this, &SocketServer::onFrontConnection);
    connect(&m_ws, &QWebSocketServer::newConnection, this, &SocketServer::onWebSocket);
}

SocketServer::~SocketServer()
{
    for (SocketSession *session : m_sessions) {
        session->disconnect(this);
        delete session;
    }
}

quint16 SocketServer::listen(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = m_front.listen(address, port) ? m_front.serverPort() : 0;
    return m_port;
}

QUrl SocketServer::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(m_address.toString());
    url.setPort(m_port);
    url.setPath(QStringLiteral("/api/v1/ws"));
    return url;
}

void SocketServer::onFrontConnection()
{
    while (QTcpSocket *socket = m_front.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { admitOrRefuse(socket); });
        if (socket->bytesAvailable() > 0)
            admitOrRefuse(socket);
    }
}

void SocketServer::refuse(QTcpSocket *socket, int status, const QByteArray &reason)
{
    const QByteArray body = "{\"error\":\"" + reason + "\"}";
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\nContent-Type: application/json\r\n"
                  + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

void SocketServer::admitOrRefuse(QTcpSocket *socket)
{
    // Only peek: once admitted, the socket server reads the same handshake itself.
    const QByteArray head = socket->peek(kMaxHandshakeBytes);
    if (!head.contains(kHandshakeEnd)) {
        if (head.size() >= kMaxHandshakeBytes) {
            socket->disconnect(this);
            refuse(socket, 400, "handshake_too_large");
        }
        return;
    }
    socket->disconnect(this);

    if (m_context.takeFault(FaultPlan::Kind::StallSocket, QStringLiteral("/api/v1/ws")))
        return; // held open and never answered
    if (auto fault = m_context.fault(FaultPlan::Kind::RefuseSocket, QStringLiteral("/api/v1/ws"))) {
        refuse(socket, fault->status, "injected_fault");
        return;
    }

    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET") {
        refuse(socket, 400, "bad_request");
        return;
    }
    const QUrl target = QUrl::fromEncoded(requestLine[1]);
    if (target.path() != QLatin1String("/api/v1/ws")) {
        refuse(socket, 404, "not_found");
        return;
    }
    // Only a ticket admits; an access token in the address is refused, so none ends up in logs.
    const QString ticket = QUrlQuery(target).queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
    const auto grant = m_context.tokens.consume(TokenRegistry::Kind::SocketTicket, ticket, m_context.now());
    if (!grant) {
        refuse(socket, 401, "invalid_ticket");
        return;
    }
    m_admitted.insert(ticket, grant->userId);
    m_ws.handleConnection(socket);
    emit socket->readyRead(); // the handshake is already buffered
}

void SocketServer::onWebSocket()
{
    while (QWebSocket *raw = m_ws.nextPendingConnection()) {
        std::unique_ptr<QWebSocket> socket(raw);
        const QString ticket = QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("ticket"), QUrl::FullyDecoded);
        const auto admitted = m_admitted.find(ticket);
        if (ticket.isEmpty() || admitted == m_admitted.end()) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket.release()->deleteLater();
            continue;
        }
        const qint64 userId = *admitted;
        m_admitted.erase(admitted);
        auto *session = new SocketSession(std::move(socket), userId, this);
        connect(session, &SocketSession::frameReceived, this, &SocketServer::onFrame);
        connect(session, &SocketSession::closed, this, &SocketServer::remove);
        m_sessions.push_back(session);
        greet(session);
    }
}

void SocketServer::greet(SocketSession *session)
{
    session->send(QStringLiteral("HELLO"), QJsonObject{{QStringLiteral("heartbeat_interval"), m_context.options.heartbeatIntervalMs}});
    QJsonArray academies;
    for (const QJsonValue &membership : m_store.array(QStringLiteral("academies"))) {
        const qint64 id = membership.toObject().value(QStringLiteral("academy_id")).toInteger();
        if (id > 0)
            academies.append(id);
    }
    // Who is online and how: the sample members' statuses, then the changes made since.
    QHash<qint64, QString> presence;
    const QJsonObject members = m_store.object(QStringLiteral("members"));
    for (const QJsonValue &list : members) {
        for (const QJsonValue &member : list.toArray()) {
            const QJsonObject user = member.toObject().value(QStringLiteral("user")).toObject();
            const qint64 id = user.value(QStringLiteral("id")).toInteger();
            if (id > 0)
                presence.insert(id, user.value(QStringLiteral("status")).toString(QStringLiteral("offline")));
        }
    }
    presence.insert(m_context.profile.id(), QStringLiteral("online"));
    presence.insert(m_presence);
    QJsonArray online;
    QJsonObject statuses;
    QList<qint64> ids = presence.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) {
        const QString &status = presence[id];
        if (status == QLatin1String("offline") || status == QLatin1String("invisible"))
            continue;
        online.append(id);
        statuses.insert(QString::number(id), status);
    }
    session->send(QStringLiteral("READY"), QJsonObject{{QStringLiteral("user"), m_context.profile.user()},
                                                       {QStringLiteral("session_id"), TokenRegistry::randomValue(16)},
                                                       {QStringLiteral("academies"), academies},
                                                       {QStringLiteral("voice_states"), QJsonArray()},
                                                       {QStringLiteral("online_users"), online},
                                                       {QStringLiteral("user_statuses"), statuses}});
}

void SocketServer::onFrame(SocketSession *session, const QString &type, const QJsonObject &data)
{
    // Typing in a channel reaches the other connections that hear the channel.
    if (type != QLatin1String("TYPING"))
        return;
    const qint64 channelId = data.value(QStringLiteral("channel_id")).toInteger();
    if (channelId <= 0)
        return;
    for (SocketSession *other : m_sessions) {
        if (other != session && other->hearsChannel(channelId))
            other->send(QStringLiteral("TYPING_START"), QJsonObject{{QStringLiteral("channel_id"), channelId},
                                                                    {QStringLiteral("user_id"), session->userId()}});
    }
}

void SocketServer::remove(SocketSession *session)
{
    std::erase(m_sessions, session);
    session->deleteLater();
}

int SocketServer::deliver(const QString &type, const QJsonObject &data, qint64 channelId, qint64 academyId)
{
    int reached = 0;
    for (SocketSession *session : m_sessions) {
        bool hears = false;
        if (channelId > 0)
            hears = session->hearsChannel(channelId);
        else if (academyId > 0)
            hears = session->hearsAcademy(academyId);
        else
            hears = session->userId() == m_context.profile.id();
        if (hears) {
            session->send(type, data);
            ++reached;
        }
    }
    return reached;
}

int SocketServer::sendRaw(const QString &text)
{
    for (SocketSession *session : m_sessions)
        session->sendRaw(text);
    return int(m_sessions.size());
}

int SocketServer::dropAll(std::optional<int> closeCode)
{
    const std::vector<SocketSession *> sessions = m_sessions;
    for (SocketSession *session : sessions) {
        if (closeCode)
            session->close(*closeCode);
        else
            session->abort();
    }
    return int(sessions.size());
}

int SocketServer::stallAll()
{
    for (SocketSession *session : m_sessions)
        session->stall();
    return int(m_sessions.size());
}

int SocketServer::skipNext(int count)
{
    for (SocketSession *session : m_sessions)
        session->skipNext(count);
    return int(m_sessions.size());
}

QJsonArray SocketServer::describe() const
{
    QJsonArray out;
    for (const SocketSession *session : m_sessions)
        out.append(session->describe());
    return out;
}
