#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class DevRouter;

// POST /api/v1/upload/video-to-gif: turns the uploaded clip into an animated GIF with the real
// ffmpeg program (started with an argument list, never a shell line), bounded in input size,
// length and run time. "shape=banner" gives 540 × 180, anything else 240 × 240.
class VideoToGifRoute {
public:
    static constexpr qint64 kMaxInputBytes = 524288000;
    static constexpr int kTimeoutMs = 120000;
    static constexpr qint64 kMaxOutputBytes = 32LL * 1024 * 1024;

    struct Outcome {
        QByteArray gif;
        QString error; // empty on success
    };

    static void install(DevRouter &router);
    // The arguments for converting `input` into `output`.
    static QStringList ffmpegArguments(const QString &input, const QString &output, bool banner);
    static Outcome convert(const QByteArray &video, bool banner);
};
