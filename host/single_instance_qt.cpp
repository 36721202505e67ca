#include "single_instance_qt.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <unistd.h>

namespace {
const QByteArray activateHeader = QByteArrayLiteral("activate\n");
constexpr int incomingDeadlineMs = 5000;
} // namespace

SingleInstanceQt::SingleInstanceQt(QObject *parent) : QObject(parent) {}

SingleInstanceQt::~SingleInstanceQt() = default;

QString SingleInstanceQt::defaultServerName()
{
    return QStringLiteral("korvel-single-instance-%1").arg(::getuid());
}

QByteArray SingleInstanceQt::encode(const QStringList &arguments)
{
    return activateHeader + QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> SingleInstanceQt::decode(const QByteArray &message)
{
    if (message.size() > maxMessageBytes || !message.startsWith(activateHeader))
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message.mid(activateHeader.size()), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    const QJsonArray array = doc.array();
    if (array.size() > maxArguments)
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &v : array) {
        if (!v.isString())
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

bool SingleInstanceQt::handOff(const QString &serverName, const QStringList &arguments, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message = encode(arguments);
    if (message.size() > maxMessageBytes) {
        // Too much to forward: the running instance is still activated, without arguments.
        qDebug() << "[SingleInstanceQt] arguments too long to forward; activating only";
        message = encode({});
    }
    socket.write(message);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

QString SingleInstanceQt::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

bool SingleInstanceQt::listen(const QString &serverName)
{
    // Listening with access options replaces an existing socket file, so a live instance is
    // asked first; a socket left by a crashed instance does not answer and is replaced.
    QLocalSocket probe;
    probe.connectToServer(serverName);
    if (probe.waitForConnected(500))
        return false;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceQt::accept);
    if (m_server->listen(serverName))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(serverName);
    return m_server->listen(serverName);
}

void SingleInstanceQt::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto *deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
        deadline->start(incomingDeadlineMs);
        connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
            buffer->append(socket->read(maxMessageBytes + 1 - buffer->size()));
            if (buffer->size() > maxMessageBytes) {
                qDebug() << "[SingleInstanceQt] oversized message from a second start dropped";
                buffer->clear();
                socket->abort();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
            socket->deleteLater();
            if (buffer->size() <= maxMessageBytes)
                buffer->append(socket->read(maxMessageBytes + 1 - buffer->size()));
            if (buffer->isEmpty() || buffer->size() > maxMessageBytes)
                return;
            if (auto arguments = decode(*buffer))
                emit activated(*arguments);
            else
                qDebug() << "[SingleInstanceQt] malformed message from a second start dropped";
        });
    }
}
