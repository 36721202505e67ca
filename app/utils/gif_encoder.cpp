#include "utils/gif_encoder.h"

#include "utils/gif_lzw.h"
#include "utils/gif_palette_lookup.h"
#include "utils/neu_quant.h"

#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdint>
#include <vector>

namespace {
void putShort(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Floyd–Steinberg over the rows, left to right on every row; errors kept in 1/16 units.
QByteArray ditherToPalette(const std::vector<uint8_t> &rgb, int width, int height, const NeuQuant::Palette &palette)
{
    QByteArray indices(qsizetype(width) * height, Qt::Uninitialized);
    auto *out = reinterpret_cast<uint8_t *>(indices.data());
    GifPaletteLookup lookup(palette);
    // Errors of this row and the next, three channels a pixel, one pixel of margin each side.
    const size_t rowLength = (size_t(width) + 2) * 3;
    std::vector<int> current(rowLength, 0);
    std::vector<int> next(rowLength, 0);
    const uint8_t *pixel = rgb.data();
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), 0);
        int *here = current.data() + 3;
        int *below = next.data() + 3;
        for (int x = 0; x < width; ++x, pixel += 3, here += 3, below += 3) {
            const int r = std::clamp(int(pixel[0]) + here[0] / 16, 0, 255);
            const int g = std::clamp(int(pixel[1]) + here[1] / 16, 0, 255);
            const int b = std::clamp(int(pixel[2]) + here[2] / 16, 0, 255);
            const int index = lookup.nearest(r, g, b);
            *out++ = uint8_t(index);
            const int want[3] = {r, g, b};
            for (int c = 0; c < 3; ++c) {
                const int err = want[c] - palette[index][c];
                here[3 + c] += err * 7;
                below[c - 3] += err * 3;
                below[c] += err * 5;
                below[3 + c] += err;
            }
        }
        std::swap(current, next);
    }
    return indices;
}

void writeFrame(QByteArray &out, const GifFramePayload &frame, int width, int height)
{
    const size_t pixels = size_t(width) * height;
    std::vector<uint8_t> rgb(pixels * 3);
    const auto *src = reinterpret_cast<const uint8_t *>(frame.rgba.constData());
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = src[i * 4];
        rgb[i * 3 + 1] = src[i * 4 + 1];
        rgb[i * 3 + 2] = src[i * 4 + 2];
    }
    NeuQuant quant(rgb.data(), int(rgb.size()), GifEncoder::kSampleFactor);
    const NeuQuant::Palette palette = quant.learn();
    const QByteArray indices = ditherToPalette(rgb, width, height, palette);

    // Graphic control: disposal 2 (restore to background), no transparency, the delay.
    out.append("\x21\xF9\x04", 3);
    out.append(char(2 << 2));
    putShort(out, std::clamp(frame.delayCentiseconds, 0, 0xFFFF));
    out.append('\0');
    out.append('\0');
    // Image descriptor over the whole canvas with a local table of 256 entries.
    out.append('\x2C');
    putShort(out, 0);
    putShort(out, 0);
    putShort(out, width);
    putShort(out, height);
    out.append(char(0x87));
    for (const auto &colour : palette)
        out.append(reinterpret_cast<const char *>(colour.data()), 3);
    out.append(char(8));
    GifLzw::compressInto(out, indices, 8);
}
} // namespace

GifEncodeResult GifEncoder::encode(const GifEncodeJob &job)
{
    const qsizetype frameBytes = qsizetype(job.width) * job.height * 4;
    if (job.frames.isEmpty() || job.width <= 0 || job.height <= 0 || job.width > 0xFFFF || job.height > 0xFFFF)
        return {{}, kEmptyOutput};
    QByteArray out;
    // Dithered indices rarely pack below half a byte a pixel: grow once, not frame by frame.
    out.reserve(qsizetype(job.frames.size()) * (frameBytes / 4 + 1024) + 64);
    out.append("GIF89a", 6);
    putShort(out, job.width);
    putShort(out, job.height);
    out.append('\0'); // no global colour table
    out.append('\0'); // background index
    out.append('\0'); // aspect ratio
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    int written = 0;
    for (const GifFramePayload &frame : job.frames) {
        // A frame of the wrong size would read past its pixels: leave it out.
        if (frame.rgba.size() != frameBytes)
            continue;
        writeFrame(out, frame, job.width, job.height);
        ++written;
    }
    if (written == 0)
        return {{}, kEmptyOutput};
    out.append('\x3B');
    return {out, {}};
}

void GifEncoder::encodeInWorker(GifEncodeJob job, QObject *context, std::function<void(GifEncodeResult)> done)
{
    auto result = std::make_shared<GifEncodeResult>();
    QThread *thread = QThread::create([job = std::move(job), result] { *result = encode(job); });
    QPointer<QObject> guard(context);
    QObject::connect(thread, &QThread::finished, context, [result, guard, done = std::move(done)] {
        if (guard)
            done(std::move(*result));
    });
    // Also when the context is gone by then.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
