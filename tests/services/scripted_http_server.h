#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <functional>
#include <optional>

struct SeenRequest {
    QByteArray method;
    QByteArray target; // path and query as sent
    QHash<QByteArray, QByteArray> headers; // lower-cased names
    QByteArray body;

    QByteArray header(const char *name) const { return headers.value(name); }
};

struct Answer {
    enum Kind {
        respond,
        hold,   // nothing at all
        close,  // the connection is dropped
        stall,  // the head and the body given, then silence: the declared length is 100 more
        stream, // the head without a length, then streamTotal bytes as fast as the client takes them
    };
    Kind kind = respond;
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Declared in place of the body's own length.
    std::optional<qint64> contentLength = std::nullopt;
    qint64 streamTotal = 0;
};

// A loopback HTTP/1.1 server that answers each request as the test's script says: a response,
// nothing at all, a closed connection, a body that never completes, or an endless-looking
// stream. The socket of the last answer stays reachable for the test to write more.
class ScriptedHttpServer : public QObject {
public:
    std::function<Answer(const SeenRequest &)> script = [](const SeenRequest &) { return Answer{}; };
    QList<SeenRequest> seen;
    QPointer<QTcpSocket> lastSocket;
    // Bytes of the current stream handed to the socket so far.
    qint64 streamed = 0;

    ScriptedHttpServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }
    QUrl url(const QString &path = QString()) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }
    int count() const { return static_cast<int>(seen.size()); }

private:
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            SeenRequest request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const qsizetype length = request.header("content-length").toLongLong();
            if (buffer.size() < end + 4 + length)
                return;
            request.body = buffer.mid(end + 4, length);
            buffer.remove(0, end + 4 + length);
            seen.append(request);
            answer(socket, script(request));
        }
    }
    void answer(QTcpSocket *socket, const Answer &a)
    {
        lastSocket = socket;
        if (a.kind == Answer::hold)
            return;
        if (a.kind == Answer::close) {
            socket->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + " Scripted\r\n";
        if (a.kind == Answer::stream) {
            out += "Connection: close\r\n";
        } else {
            const qint64 length = a.contentLength.value_or(a.body.size() + (a.kind == Answer::stall ? 100 : 0));
            out += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        for (const auto &[name, value] : a.headers)
            out += name + ": " + value + "\r\n";
        socket->write(out + "\r\n" + a.body);
        if (a.kind == Answer::stream)
            pump(socket, a.streamTotal);
    }
    // Writes while the socket's own queue is short, so what was handed over tells how much
    // the client has taken in.
    void pump(QTcpSocket *socket, qint64 total)
    {
        streamed = 0;
        const auto push = [this, socket, total] {
            static constexpr qint64 chunk = 256 * 1024;
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk && streamed < total) {
                const qint64 n = std::min(chunk, total - streamed);
                socket->write(QByteArray(n, 'x'));
                streamed += n;
            }
            if (streamed >= total && socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, this, push);
        push();
    }

    QTcpServer server;
    QHash<QTcpSocket *, QByteArray> buffers;
};
