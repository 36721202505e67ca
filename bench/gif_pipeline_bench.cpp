// The cropper's picture pipeline against Qt's own: decoding a 160-frame GIF through the
// cropper's bounded, scaled decoder next to a bare QImageReader loop over the same file, and
// encoding 110 frames of 540 x 180 with our GIF encoder next to QImage's dithered conversion to
// 8-bit indexed colour of the same frames. Targets: at most 1.2x and 3x.
#include "ratio_reporter.h"

#include "utils/gif_encoder.h"
#include "utils/image_frame_decoder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

namespace {
QList<QImage> gifBenchFrames(int count, QSize size)
{
    QList<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImage frame(size, QImage::Format_RGBA8888_Premultiplied);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                frame.setPixel(x, y, qRgb((x + i * 3) % 256, (y * 2 + i) % 256, (x * y / 64 + i * 5) % 256));
        frames.append(frame);
    }
    return frames;
}

const QList<QImage> &encodeFrames()
{
    static const QList<QImage> frames = gifBenchFrames(110, {540, 180});
    return frames;
}

const QByteArray &sourceGif()
{
    static const QByteArray gif = [] {
        GifEncodeJob job{320, 240, {}};
        for (const QImage &f : gifBenchFrames(160, {320, 240}))
            job.frames.append({QByteArray(reinterpret_cast<const char *>(f.constBits()), f.sizeInBytes()), 5});
        return GifEncoder::encode(job).bytes;
    }();
    return gif;
}

void BM_CropperDecode(benchmark::State &state)
{
    ImageFrameDecoder::Limits limits;
    limits.maxSide = 1024;
    sourceGif(); // made once, outside the timing
    for (auto _ : state) {
        const ImageFrameDecoder::Result r = ImageFrameDecoder::decode(sourceGif(), limits);
        benchmark::DoNotOptimize(r.frames.size());
    }
}
BENCHMARK(BM_CropperDecode)->Unit(benchmark::kMillisecond);

void BM_BareGifDecode(benchmark::State &state)
{
    sourceGif();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(sourceGif());
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        QList<QImage> frames;
        QImage frame;
        while (reader.read(&frame))
            frames.append(frame);
        benchmark::DoNotOptimize(frames.size());
    }
}
BENCHMARK(BM_BareGifDecode)->Unit(benchmark::kMillisecond);

void BM_GifEncode110(benchmark::State &state)
{
    GifEncodeJob job{540, 180, {}};
    for (const QImage &f : encodeFrames())
        job.frames.append({QByteArray(reinterpret_cast<const char *>(f.constBits()), f.sizeInBytes()), 4});
    for (auto _ : state) {
        const GifEncodeResult r = GifEncoder::encode(job);
        benchmark::DoNotOptimize(r.bytes.size());
    }
}
BENCHMARK(BM_GifEncode110)->Unit(benchmark::kMillisecond);

void BM_QtIndexed8Dither110(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QImage &f : encodeFrames()) {
            const QImage indexed = f.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither | Qt::PreferDither);
            benchmark::DoNotOptimize(indexed.constBits());
        }
    }
}
BENCHMARK(BM_QtIndexed8Dither110)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarksWithRatios(argc, argv,
                                   {{"BM_CropperDecode", "BM_BareGifDecode", 1.2}, {"BM_GifEncode110", "BM_QtIndexed8Dither110", 3.0}});
}
