#include "services/bounded_reply_body.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

void BoundedReplyBody::limitReadBuffer(QNetworkReply &reply)
{
    reply.setReadBufferSize(readBufferBytes);
}

QString BoundedReplyBody::tooLargeError(const QString &prefix, qint64 maxBytes)
{
    return prefix + QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes);
}

bool BoundedReplyBody::acceptHead(const QNetworkReply &reply)
{
    if (m_overflowed)
        return false;
    if (reply.operation() == QNetworkAccessManager::HeadOperation)
        return true;
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return true;
    bool ok = false;
    const qint64 declared = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    if (ok && declared > m_maxBytes)
        m_overflowed = true;
    return !m_overflowed;
}

bool BoundedReplyBody::read(QNetworkReply &reply)
{
    if (m_overflowed)
        return false;
    const qint64 available = reply.bytesAvailable();
    if (available <= 0)
        return true;
    if (available > m_maxBytes - m_bytes.size()) {
        m_overflowed = true;
        m_bytes = QByteArray();
        return false;
    }
    m_bytes += reply.read(available);
    return true;
}

void BoundedReplyBody::follow(QNetworkReply &reply, QObject *context)
{
    QNetworkReply *r = &reply;
    QObject::connect(r, &QNetworkReply::metaDataChanged, context, [this, r] {
        if (!acceptHead(*r))
            r->abort();
    });
    QObject::connect(r, &QNetworkReply::readyRead, context, [this, r] {
        if (!read(*r))
            r->abort();
    });
}
