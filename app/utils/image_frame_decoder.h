#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// Decodes the frames of an encoded picture (a still is one frame) for the cropper, bounded: at
// most `maxFrames` frames, each scaled down to fit `maxSide` pixels, and no more frames once the
// decoded pixels pass `maxTotalBytes`. Qt's allocation limit stays on.
class ImageFrameDecoder {
public:
    struct Limits {
        int maxFrames = 160;
        int maxSide = 2048;
        qint64 maxTotalBytes = 256LL * 1024 * 1024;
    };
    struct Result {
        QList<QImage> frames;     // ARGB32 premultiplied
        QList<int> codecDelaysMs; // the codec's own delay of each frame
        QString error;            // empty when at least one frame was read
    };

    static Result decode(const QByteArray &bytes, const Limits &limits);
};
