#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// One frame of an animated GIF: width × height pixels of RGBA, 8 bits a channel (colours
// premultiplied by alpha), rows top to bottom without padding, and its delay.
struct GifFramePayload {
    QByteArray rgba;
    int delayCentiseconds = 10;
};

struct GifEncodeJob {
    int width = 0;
    int height = 0;
    QList<GifFramePayload> frames;
};

struct GifEncodeResult {
    QByteArray bytes;
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Our GIF89a writer (Qt reads GIF but writes none): loops forever; each frame gets its own
// 256-colour palette learnt by NeuQuant (sampling factor 15), Floyd–Steinberg dithering scanned
// left to right, disposal 2 and no transparent colour, so transparent pixels become black.
class GifEncoder {
public:
    static inline const QString kEmptyOutput = QStringLiteral("GIF encoding produced empty output");
    static constexpr int kSampleFactor = 15;

    static GifEncodeResult encode(const GifEncodeJob &job);
    // Encodes on a fresh worker thread; `done` runs on `context`'s thread, and not at all when
    // the context is gone by then.
    static void encodeInWorker(GifEncodeJob job, QObject *context, std::function<void(GifEncodeResult)> done);
};
