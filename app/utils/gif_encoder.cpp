#include "utils/gif_encoder.h"

#include "utils/gif_lzw.h"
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

// Nearest palette entry of a colour: entries sorted by green and searched outward from the
// colour's green (NeuQuant's own index), memoised on 6 bits a channel (the dither carries the rest).
class GifPaletteLookup {
public:
    explicit GifPaletteLookup(const NeuQuant::Palette &palette) : m_cache(1 << 18, -1)
    {
        for (int i = 0; i < NeuQuant::kNetSize; ++i)
            m_sorted[i] = {palette[i][0], palette[i][1], palette[i][2], i};
        std::sort(m_sorted.begin(), m_sorted.end(), [](const Entry &a, const Entry &b) { return a.g < b.g; });
        int next = 0;
        for (int g = 0; g < 256; ++g) {
            while (next < NeuQuant::kNetSize && m_sorted[next].g < g)
                ++next;
            m_start[g] = std::min(next, NeuQuant::kNetSize - 1);
        }
    }

    int nearest(int r, int g, int b)
    {
        const int key = ((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2);
        int16_t &slot = m_cache[size_t(key)];
        if (slot < 0)
            slot = int16_t(search(r, g, b));
        return slot;
    }

private:
    struct Entry {
        int r, g, b, index;
    };

    int search(int r, int g, int b) const
    {
        int best = m_sorted[m_start[g]].index;
        int bestDistance = INT32_MAX;
        const auto consider = [&](const Entry &e) {
            const int d = std::abs(e.r - r) + std::abs(e.g - g) + std::abs(e.b - b);
            if (d < bestDistance) {
                bestDistance = d;
                best = e.index;
            }
        };
        // Green alone bounds the distance, so each side stops once its green gap is too wide.
        for (int i = m_start[g]; i < NeuQuant::kNetSize && m_sorted[i].g - g < bestDistance; ++i)
            consider(m_sorted[i]);
        for (int i = m_start[g] - 1; i >= 0 && g - m_sorted[i].g < bestDistance; --i)
            consider(m_sorted[i]);
        return best;
    }

    std::array<Entry, NeuQuant::kNetSize> m_sorted{};
    std::array<int, 256> m_start{};
    std::vector<int16_t> m_cache;
};

// Floyd–Steinberg over the rows, left to right on every row; errors kept in 1/16 units.
QByteArray ditherToPalette(const std::vector<uint8_t> &rgb, int width, int height, const NeuQuant::Palette &palette)
{
    QByteArray indices(qsizetype(width) * height, Qt::Uninitialized);
    GifPaletteLookup lookup(palette);
    std::vector<std::array<int, 3>> current(size_t(width) + 2, {0, 0, 0});
    std::vector<std::array<int, 3>> next(size_t(width) + 2, {0, 0, 0});
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
        for (int x = 0; x < width; ++x) {
            const size_t p = (size_t(y) * width + x) * 3;
            std::array<int, 3> want;
            for (int c = 0; c < 3; ++c)
                want[c] = std::clamp(int(rgb[p + c]) + current[size_t(x) + 1][c] / 16, 0, 255);
            const int index = lookup.nearest(want[0], want[1], want[2]);
            indices[qsizetype(y) * width + x] = char(index);
            for (int c = 0; c < 3; ++c) {
                const int err = want[c] - palette[index][c];
                current[size_t(x) + 2][c] += err * 7;
                next[size_t(x)][c] += err * 3;
                next[size_t(x) + 1][c] += err * 5;
                next[size_t(x) + 2][c] += err * 1;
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
    out.append(GifLzw::compress(indices, 8));
}
} // namespace

GifEncodeResult GifEncoder::encode(const GifEncodeJob &job)
{
    const qsizetype frameBytes = qsizetype(job.width) * job.height * 4;
    if (job.frames.isEmpty() || job.width <= 0 || job.height <= 0 || job.width > 0xFFFF || job.height > 0xFFFF)
        return {{}, kEmptyOutput};
    QByteArray out;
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
