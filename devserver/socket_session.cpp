#include "socket_session.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QWebSocket>

namespace {
constexpr qsizetype kReceivedLimit = 200;

QJsonArray sorted(const QSet<qint64> &ids)
{
    QList<qint64> list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    QJsonArray out;
    for (qint64 id : list)
        out.append(id);
    return out;
}
} // namespace

SocketSession::SocketSession(std::unique_ptr<QWebSocket> socket, qint64 userId, QObject *parent)
    : QObject(parent), m_socket(std::move(socket)), m_userId(userId)
{
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &SocketSession::onText);
    connect(m_socket.get(), &QWebSocket::disconnected, this, [this] { emit closed(this); });
}

SocketSession::~SocketSession()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void SocketSession::send(const QString &type, const QJsonObject &data, bool withData)
{
    QJsonObject envelope{{QStringLiteral("t"), type},
                         {QStringLiteral("s"), ++m_sequence},
                         {QStringLiteral("ts"), QDateTime::currentMSecsSinceEpoch()}};
    if (withData || !data.isEmpty())
        envelope.insert(QStringLiteral("d"), data);
    if (m_stalled)
        return;
    if (m_skipping > 0) {
        --m_skipping;
        return;
    }
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact)));
}

void SocketSession::sendRaw(const QString &text)
{
    if (!m_stalled)
        m_socket->sendTextMessage(text);
}

void SocketSession::abort()
{
    m_socket->abort();
}

void SocketSession::close(int code)
{
    m_socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
}

std::optional<QList<qint64>> SocketSession::ids(const QJsonValue &value)
{
    QList<qint64> out;
    if (value.isUndefined() || value.isNull())
        return out;
    if (!value.isArray())
        return std::nullopt;
    for (const QJsonValue &v : value.toArray()) {
        const qint64 id = v.toInteger(0);
        if (!v.isDouble() || id <= 0)
            return std::nullopt;
        out.append(id);
    }
    return out;
}

void SocketSession::onText(const QString &text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject frame = doc.object();
    const QString type = frame.value(QStringLiteral("t")).toString();
    const QJsonValue dataValue = frame.value(QStringLiteral("d"));
    if (!doc.isObject() || type.isEmpty() || !(dataValue.isUndefined() || dataValue.isObject())) {
        ++m_rejectedFrames;
        return;
    }
    const QJsonObject data = dataValue.toObject();
    remember(frame);

    if (type == QLatin1String("HEARTBEAT")) {
        send(QStringLiteral("HEARTBEAT_ACK"), {}, false);
    } else if (type == QLatin1String("SUBSCRIBE") || type == QLatin1String("UNSUBSCRIBE")) {
        const auto academies = ids(data.value(QStringLiteral("academy_ids")));
        const auto channels = ids(data.value(QStringLiteral("channel_ids")));
        // A frame over the limit, or with ids that are not positive integers, is refused whole.
        if (!academies || !channels || academies->size() + channels->size() > kMaxIdsPerFrame
            || (type == QLatin1String("UNSUBSCRIBE") && !academies->isEmpty())) {
            ++m_rejectedFrames;
            return;
        }
        const bool subscribe = type == QLatin1String("SUBSCRIBE");
        for (qint64 id : *academies)
            m_academies.insert(id);
        for (qint64 id : *channels) {
            if (subscribe)
                m_channels.insert(id);
            else
                m_channels.remove(id);
        }
    } else if (type == QLatin1String("CLIENT_STATE")) {
        m_clientState = data;
    } else if (type == QLatin1String("PRESENCE_UPDATE")) {
        m_presence = data;
    }
    emit frameReceived(this, type, data);
}

void SocketSession::remember(const QJsonObject &frame)
{
    if (m_received.size() >= kReceivedLimit)
        m_received.removeFirst();
    m_received.append(frame);
}

QJsonObject SocketSession::describe() const
{
    return QJsonObject{{QStringLiteral("user_id"), m_userId},
                       {QStringLiteral("academy_ids"), sorted(m_academies)},
                       {QStringLiteral("channel_ids"), sorted(m_channels)},
                       {QStringLiteral("client_state"), m_clientState},
                       {QStringLiteral("presence"), m_presence},
                       {QStringLiteral("received"), m_received},
                       {QStringLiteral("rejected_frames"), m_rejectedFrames},
                       {QStringLiteral("last_sequence"), m_sequence},
                       {QStringLiteral("stalled"), m_stalled},
                       {QStringLiteral("skipping"), m_skipping}};
}
