#include "services/multipart_body_device.h"

#include <cstring>

MultipartBodyDevice::MultipartBodyDevice(QByteArray head, std::unique_ptr<QIODevice> data, qint64 dataLength, QByteArray closing)
    : m_head(std::move(head)), m_data(std::move(data)), m_dataLength(dataLength), m_closing(std::move(closing))
{
    open(QIODevice::ReadOnly);
}

MultipartBodyDevice::~MultipartBodyDevice() = default;

bool MultipartBodyDevice::seek(qint64 pos)
{
    if (pos < 0 || pos > size())
        return false;
    return QIODevice::seek(pos);
}

qint64 MultipartBodyDevice::bytesAvailable() const
{
    return m_stopped ? 0 : size() - pos() + QIODevice::bytesAvailable();
}

qint64 MultipartBodyDevice::readData(char *out, qint64 maxSize)
{
    if (m_stopped)
        return 0;
    qint64 at = pos();
    qint64 written = 0;
    const qint64 headSize = m_head.size();
    const qint64 dataEnd = headSize + m_dataLength;

    if (at < headSize && written < maxSize) {
        const qint64 n = std::min(headSize - at, maxSize - written);
        std::memcpy(out + written, m_head.constData() + at, size_t(n));
        written += n;
        at += n;
    }
    // At most one chunk of data per read, so the checks run between chunks.
    if (at >= headSize && at < dataEnd && written < maxSize) {
        if (beforeChunk && !beforeChunk()) {
            m_stopped = true;
            return written;
        }
        const qint64 offset = at - headSize;
        const qint64 want = std::min({dataEnd - at, maxSize - written, chunkSize});
        qint64 got = -1;
        if (m_data->pos() == offset || m_data->seek(offset))
            got = m_data->read(out + written, want);
        if (got <= 0) {
            m_stopped = true;
            if (readFailed)
                readFailed(m_data->errorString().isEmpty() ? QStringLiteral("File read error") : m_data->errorString());
            return written;
        }
        written += got;
        at += got;
        if (chunkRead)
            chunkRead(offset + got);
        return written;
    }
    if (at >= dataEnd && written < maxSize) {
        const qint64 offset = at - dataEnd;
        const qint64 n = std::min(qint64(m_closing.size()) - offset, maxSize - written);
        if (n > 0) {
            std::memcpy(out + written, m_closing.constData() + offset, size_t(n));
            written += n;
        }
    }
    return written;
}
