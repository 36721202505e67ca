#include "attachment_file_route.h"

#include "access_rule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <memory>

namespace {

constexpr int kFileRouteTickMs = 50;

struct FileRouteTransfer {
    explicit FileRouteTransfer(QHttpServerResponder &&r, QByteArray b) : responder(std::move(r)), body(std::move(b)) {}
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    QByteArray body;
    qint64 sent = 0;
    qint64 cutAfter = -1;
    qint64 rate = 0;
    bool chunked = false;
    QTimer timer;
};

void fileRouteWriteChunk(FileRouteTransfer &t, const QByteArray &piece)
{
    if (t.chunked)
        t.socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
    else
        t.socket->write(piece);
}

// One step: the next slice of the body (all of it without a rate), the cut, the end.
bool fileRouteStep(FileRouteTransfer &t)
{
    if (!t.socket || t.socket->state() != QAbstractSocket::ConnectedState)
        return false;
    qint64 n = t.rate > 0 ? std::max<qint64>(1, t.rate * kFileRouteTickMs / 1000) : t.body.size() - t.sent;
    n = std::min(n, t.body.size() - t.sent);
    if (t.cutAfter >= 0)
        n = std::min(n, t.cutAfter - t.sent);
    if (n > 0) {
        fileRouteWriteChunk(t, t.body.mid(t.sent, n));
        t.sent += n;
    }
    if (t.cutAfter >= 0 && t.sent >= t.cutAfter) {
        t.socket->flush();
        t.socket->abort();
        return false;
    }
    if (t.sent >= t.body.size()) {
        if (t.chunked)
            t.socket->write("0\r\n\r\n");
        t.socket->disconnectFromHost();
        return false;
    }
    return true;
}

void fileRouteRespond(QHttpServerResponder &&responder, QByteArray status, QByteArray text)
{
    if (QTcpSocket *socket = responder.socket())
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(text.size())
                      + "\r\nConnection: close\r\n\r\n" + text);
}

} // namespace

bool AttachmentFileRoute::matches(const QString &path)
{
    return path.startsWith(kPrefix);
}

std::optional<std::pair<qint64, qint64>> AttachmentFileRoute::byteRange(const QByteArray &header, qint64 length)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto m = pattern.match(QString::fromLatin1(header.trimmed()));
    if (!m.hasMatch() || length <= 0 || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return std::nullopt;
    qint64 first = 0;
    qint64 last = length - 1;
    if (m.captured(1).isEmpty()) {
        first = std::max<qint64>(0, length - m.captured(2).toLongLong());
    } else {
        first = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty())
            last = std::min(last, m.captured(2).toLongLong());
    }
    if (first > last || first >= length)
        return std::nullopt;
    return std::make_pair(first, last);
}

void AttachmentFileRoute::serve(const QString &folder, const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QString name = request.url().path().mid(kPrefix.size());
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    const QFileInfo info(QDir(folder).filePath(name));
    if (folder.isEmpty() || !plainName.match(name).hasMatch() || name.startsWith(u'.') || !info.isFile() || info.size() > kMaxFileBytes) {
        fileRouteRespond(std::move(responder), "404 Not Found", "not_found");
        return;
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        fileRouteRespond(std::move(responder), "404 Not Found", "not_found");
        return;
    }
    const QByteArray whole = file.readAll();
    const QUrlQuery query(request.url());
    auto t = std::make_shared<FileRouteTransfer>(std::move(responder), whole);
    t->socket = t->responder.socket();
    if (!t->socket)
        return;
    t->chunked = query.queryItemValue(QStringLiteral("chunked")) == QLatin1String("1");
    t->rate = query.queryItemValue(QStringLiteral("rate")).toLongLong();
    bool cutOk = false;
    const qint64 cut = query.queryItemValue(QStringLiteral("cut")).toLongLong(&cutOk);
    t->cutAfter = cutOk && cut >= 0 ? cut : -1;

    QByteArray head = "HTTP/1.1 200 OK\r\n";
    const QByteArray rangeHeader = AccessRule::header(request, QByteArrayLiteral("Range"));
    if (!rangeHeader.isEmpty()) {
        const auto range = byteRange(rangeHeader, whole.size());
        if (!range) {
            fileRouteRespond(std::move(t->responder), "416 Range Not Satisfiable", "bad range");
            return;
        }
        t->body = whole.mid(range->first, range->second - range->first + 1);
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(range->first) + '-'
            + QByteArray::number(range->second) + '/' + QByteArray::number(whole.size()) + "\r\n";
    }
    head += "Content-Type: " + QMimeDatabase().mimeTypeForFile(info).name().toLatin1() + "\r\nAccept-Ranges: bytes\r\nConnection: close\r\n";
    head += t->chunked ? QByteArray("Transfer-Encoding: chunked\r\n") : "Content-Length: " + QByteArray::number(t->body.size()) + "\r\n";
    t->socket->write(head + "\r\n");
    if (request.method() == QHttpServerRequest::Method::Head) {
        t->socket->disconnectFromHost();
        return;
    }
    if (!fileRouteStep(*t))
        return;
    t->timer.setTimerType(Qt::PreciseTimer);
    t->timer.setInterval(kFileRouteTickMs);
    QObject::connect(&t->timer, &QTimer::timeout, t->socket, [t] {
        if (!fileRouteStep(*t))
            t->timer.stop();
    });
    QObject::connect(t->socket, &QTcpSocket::disconnected, &t->timer, [t] { t->timer.stop(); });
    t->timer.start();
}
