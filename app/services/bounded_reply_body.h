#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <utility>

class QNetworkReply;
class QObject;

// An answer body collected as it arrives, never beyond a cap: the declared length is checked
// as soon as the head is in and the bytes are counted as they come, so an oversized answer is
// refused without being held. Qt's own buffer in front of it is bounded as well.
class KORVEL_APP_EXPORT BoundedReplyBody {
public:
    // Qt stops reading from the connection while this much waits unread.
    static constexpr qint64 readBufferBytes = 256 * 1024;

    explicit BoundedReplyBody(qint64 maxBytes) : m_maxBytes(std::max<qint64>(maxBytes, 0)) {}

    // Right after the request is sent, before data can arrive.
    static void limitReadBuffer(QNetworkReply &reply);
    // "<prefix>the answer is larger than N bytes".
    static QString tooLargeError(const QString &prefix, qint64 maxBytes);

    // On the head: false when it declares a body above the cap. A compressed body, or the
    // answer to HEAD, is judged by what arrives instead.
    bool acceptHead(const QNetworkReply &reply);
    // Takes what has arrived; false once the body has passed the cap, and nothing is read or
    // kept after that.
    bool read(QNetworkReply &reply);
    // Feeds the head and every arriving piece of `reply` to acceptHead() and read() while
    // `context` lives, aborting the reply once the body is refused.
    void follow(QNetworkReply &reply, QObject *context);

    qint64 maxBytes() const { return m_maxBytes; }
    // The answer was refused, by its declared length or by what arrived.
    bool overflowed() const { return m_overflowed; }
    QByteArray take() { return std::exchange(m_bytes, QByteArray()); }

private:
    qint64 m_maxBytes;
    bool m_overflowed = false;
    QByteArray m_bytes;
};
