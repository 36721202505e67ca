#include "utils/image_frame_decoder.h"

#include <QBuffer>
#include <QImageReader>

ImageFrameDecoder::Result ImageFrameDecoder::decode(const QByteArray &bytes, const Limits &limits)
{
    Result result;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        result.error = reader.errorString().isEmpty() ? QStringLiteral("unreadable image") : reader.errorString();
        return result;
    }
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > limits.maxSide || full.height() > limits.maxSide))
        reader.setScaledSize(full.scaled(limits.maxSide, limits.maxSide, Qt::KeepAspectRatio));
    // A GIF's frame count is a scan of the whole file: ask once.
    const bool animated = reader.supportsAnimation() && reader.imageCount() != 1;
    qint64 total = 0;
    while (result.frames.size() < limits.maxFrames) {
        QImage frame;
        if (!reader.read(&frame))
            break;
        const int delay = reader.nextImageDelay();
        if (frame.width() > limits.maxSide || frame.height() > limits.maxSide)
            frame = frame.scaled(limits.maxSide, limits.maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        frame.convertTo(QImage::Format_ARGB32_Premultiplied);
        total += frame.sizeInBytes();
        if (total > limits.maxTotalBytes && !result.frames.isEmpty())
            break;
        result.frames.append(frame);
        result.codecDelaysMs.append(delay);
        if (!animated)
            break;
    }
    if (result.frames.isEmpty())
        result.error = QStringLiteral("No image frames decoded");
    return result;
}
