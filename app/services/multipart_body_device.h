#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QIODevice>
#include <functional>
#include <memory>

// The body of a one-part multipart upload, read by the network stack as it sends: the head
// lines, the data streamed from its own device chunk by chunk, then the closing. Random access
// (the parts' positions are known), so the stack can rewind it when it has to resend.
class KORVEL_APP_EXPORT MultipartBodyDevice final : public QIODevice {
public:
    static constexpr qint64 chunkSize = 64 * 1024;

    // Asked before each chunk of data; false stops the body (nothing more is read).
    std::function<bool()> beforeChunk;
    // After each chunk: the data bytes handed over so far.
    std::function<void(qint64 sent)> chunkRead;
    // The data could not be read; the body is stopped.
    std::function<void(QString error)> readFailed;

    // `data` is open for reading, random access, and holds exactly dataLength bytes.
    MultipartBodyDevice(QByteArray head, std::unique_ptr<QIODevice> data, qint64 dataLength, QByteArray closing);
    ~MultipartBodyDevice() override;

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_head.size() + m_dataLength + m_closing.size(); }
    bool seek(qint64 pos) override;
    // A stopped body is not at its end: the network stack waits for the abort that follows.
    bool atEnd() const override { return !m_stopped && pos() >= size(); }
    qint64 bytesAvailable() const override;

    bool stopped() const { return m_stopped; }

protected:
    qint64 readData(char *out, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    std::unique_ptr<QIODevice> m_data;
    qint64 m_dataLength;
    QByteArray m_closing;
    bool m_stopped = false;
};
