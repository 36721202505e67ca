#include "utils/gif_encoder.h"
#include "utils/gif_lzw.h"
#include "utils/gif_palette_lookup.h"

#include <QBuffer>
#include <QThread>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray gifTestFrame(int w, int h, const std::function<QRgb(int, int)> &pixel)
{
    QByteArray rgba(qsizetype(w) * h * 4, Qt::Uninitialized);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = pixel(x, y);
            char *p = rgba.data() + (qsizetype(y) * w + x) * 4;
            p[0] = char(qRed(c));
            p[1] = char(qGreen(c));
            p[2] = char(qBlue(c));
            p[3] = char(qAlpha(c));
        }
    }
    return rgba;
}

struct GifFrameFacts {
    int disposal = -1;
    int delay = -1;
    bool transparent = true;
    int left = -1, top = -1, width = -1, height = -1;
    int packed = -1;
};

struct GifFileFacts {
    int width = 0, height = 0, globalPacked = -1;
    bool loopsForever = false;
    QList<GifFrameFacts> frames;
    bool trailer = false;
};

// Walks the blocks of a GIF file the way a reader does.
GifFileFacts readGifFacts(const QByteArray &gif)
{
    GifFileFacts f;
    const auto u8 = [&gif](qsizetype i) { return int(uchar(gif.at(i))); };
    const auto u16 = [&](qsizetype i) { return u8(i) | (u8(i + 1) << 8); };
    if (!gif.startsWith("GIF89a") || gif.size() < 13)
        return f;
    f.width = u16(6);
    f.height = u16(8);
    f.globalPacked = u8(10);
    qsizetype i = 13;
    GifFrameFacts pending;
    const auto skipSubBlocks = [&](qsizetype pos) {
        while (pos < gif.size() && u8(pos) != 0)
            pos += u8(pos) + 1;
        return pos + 1;
    };
    while (i < gif.size()) {
        const int tag = u8(i);
        if (tag == 0x3B) {
            f.trailer = i == gif.size() - 1;
            break;
        }
        if (tag == 0x21 && u8(i + 1) == 0xFF) {
            if (gif.mid(i + 3, 11) == "NETSCAPE2.0" && u8(i + 14) == 3 && u8(i + 15) == 1 && u16(i + 16) == 0)
                f.loopsForever = true;
            i = skipSubBlocks(i + 14);
        } else if (tag == 0x21 && u8(i + 1) == 0xF9) {
            pending.disposal = (u8(i + 3) >> 2) & 7;
            pending.transparent = u8(i + 3) & 1;
            pending.delay = u16(i + 4);
            i = skipSubBlocks(i + 2);
        } else if (tag == 0x2C) {
            pending.left = u16(i + 1);
            pending.top = u16(i + 3);
            pending.width = u16(i + 5);
            pending.height = u16(i + 7);
            pending.packed = u8(i + 9);
            i += 10 + ((pending.packed & 0x80) ? 3 * (1 << ((pending.packed & 7) + 1)) : 0);
            i = skipSubBlocks(i + 1);
            f.frames.append(pending);
            pending = {};
        } else {
            break;
        }
    }
    return f;
}

QList<QImage> decodeGifFrames(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<QImage> frames;
    QImage frame;
    while (reader.read(&frame))
        frames.append(frame);
    return frames;
}

QString runGifTool(const QString &program, const QStringList &args)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return QStringLiteral("<missing>");
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<failed> ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}
} // namespace

TEST(GifEncoder, JobWithoutFramesFails)
{
    const GifEncodeResult result = GifEncoder::encode({240, 240, {}});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, QStringLiteral("GIF encoding produced empty output"));
    EXPECT_TRUE(result.bytes.isEmpty());
    // A frame whose pixels do not match the size is left out, never read past its end.
    EXPECT_EQ(GifEncoder::encode({240, 240, {{QByteArray(10, 'x'), 5}}}).error, GifEncoder::kEmptyOutput);
}

TEST(GifEncoder, FileFormMatchesGif89aWithOneTablePerFrame)
{
    const int w = 540, h = 180;
    GifEncodeJob job{w, h, {}};
    const int delays[] = {4, 100, 7};
    for (int i = 0; i < 3; ++i)
        job.frames.append({gifTestFrame(w, h, [i](int x, int y) { return qRgb((x + i * 40) % 256, y, (x * y + i) % 256); }), delays[i]});
    const GifEncodeResult result = GifEncoder::encode(job);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    const GifFileFacts facts = readGifFacts(result.bytes);
    EXPECT_EQ(facts.width, 540);
    EXPECT_EQ(facts.height, 180);
    EXPECT_EQ(facts.globalPacked, 0) << "no global colour table";
    EXPECT_TRUE(facts.loopsForever);
    EXPECT_TRUE(facts.trailer);
    ASSERT_EQ(facts.frames.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const GifFrameFacts &fr = facts.frames[i];
        EXPECT_EQ(fr.delay, delays[i]) << i;
        EXPECT_EQ(fr.disposal, 2) << i;
        EXPECT_FALSE(fr.transparent) << i;
        EXPECT_EQ(QList<int>({fr.left, fr.top, fr.width, fr.height}), QList<int>({0, 0, 540, 180})) << i;
        EXPECT_EQ(fr.packed, 0x87) << i;
    }
}

TEST(GifEncoder, QtReadsEveryFrameCloseToTheSource)
{
    const int w = 240, h = 240;
    const auto gradient = [](int x, int y) { return qRgb(x, y, 255 - x); };
    const auto blocks = [](int x, int y) { return ((x / 60 + y / 60) % 2) ? qRgb(230, 30, 30) : qRgb(20, 40, 200); };
    GifEncodeJob job{w, h, {{gifTestFrame(w, h, gradient), 10}, {gifTestFrame(w, h, blocks), 10}}};
    const GifEncodeResult result = GifEncoder::encode(job);
    ASSERT_TRUE(result.ok());
    const QList<QImage> frames = decodeGifFrames(result.bytes);
    ASSERT_EQ(frames.size(), 2);
    // Dithering trades per-pixel error for true local averages: compare 8 x 8 block means.
    for (int f = 0; f < 2; ++f) {
        double totalError = 0;
        int blockCount = 0;
        for (int by = 0; by < h; by += 8) {
            for (int bx = 0; bx < w; bx += 8) {
                double got[3] = {0, 0, 0}, want[3] = {0, 0, 0};
                for (int y = by; y < by + 8; ++y) {
                    for (int x = bx; x < bx + 8; ++x) {
                        const QRgb g = frames[f].pixel(x, y);
                        const QRgb e = f == 0 ? gradient(x, y) : blocks(x, y);
                        got[0] += qRed(g), got[1] += qGreen(g), got[2] += qBlue(g);
                        want[0] += qRed(e), want[1] += qGreen(e), want[2] += qBlue(e);
                    }
                }
                for (int c = 0; c < 3; ++c)
                    totalError += std::abs(got[c] - want[c]) / 64.0;
                ++blockCount;
            }
        }
        EXPECT_LT(totalError / (blockCount * 3), 3.0) << "frame " << f;
    }
}

TEST(GifEncoder, TransparentPixelsBecomeBlack)
{
    // Premultiplied: a clear pixel is 0,0,0,0 whatever colour it had.
    const auto pixel = [](int x, int) { return x < 20 ? qRgba(0, 0, 0, 0) : qRgba(255, 255, 255, 255); };
    const GifEncodeResult result = GifEncoder::encode({40, 10, {{gifTestFrame(40, 10, pixel), 10}}});
    ASSERT_TRUE(result.ok());
    const QList<QImage> frames = decodeGifFrames(result.bytes);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(QColor(frames[0].pixel(5, 5)).rgb(), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(frames[0].pixel(5, 5)), 255);
    EXPECT_GT(qRed(frames[0].pixel(35, 5)), 240);
}

TEST(GifPaletteLookup, FindsTheClosestEntryAndTheLowestIndexAmongEquals)
{
    QRandomGenerator rng(77);
    NeuQuant::Palette palette{};
    for (auto &entry : palette)
        for (auto &channel : entry)
            channel = uint8_t(rng.bounded(256));
    // Equal entries far apart in the table, and the extremes of the range.
    palette[200] = palette[9] = {10, 250, 10};
    palette[3] = {0, 0, 0};
    palette[255] = {255, 255, 255};
    const auto distance = [&palette](int i, int r, int g, int b) {
        return std::abs(palette[i][0] - r) + std::abs(palette[i][1] - g) + std::abs(palette[i][2] - b);
    };
    GifPaletteLookup lookup(palette);
    EXPECT_EQ(lookup.exactNearest(10, 250, 10), 9);
    EXPECT_EQ(lookup.exactNearest(0, 0, 0), 3);
    EXPECT_EQ(lookup.exactNearest(255, 255, 255), 255);
    for (int n = 0; n < 3000; ++n) {
        const int r = rng.bounded(256), g = rng.bounded(256), b = rng.bounded(256);
        int want = 0;
        for (int i = 1; i < NeuQuant::kNetSize; ++i)
            if (distance(i, r, g, b) < distance(want, r, g, b))
                want = i;
        ASSERT_EQ(lookup.exactNearest(r, g, b), want) << r << "," << g << "," << b;
        // The memoised answer is exact for some colour of the same cell of 8 a channel.
        EXPECT_LE(distance(lookup.nearest(r, g, b), r, g, b), distance(want, r, g, b) + 2 * 3 * 7) << n;
    }
}

TEST(GifLzw, RoundTripsThroughQtAcrossTableResets)
{
    // Noise fills the 4096-entry table many times over; a grey palette maps each index to its
    // own value, so the decoded pixels must equal the indices exactly.
    const int w = 300, h = 200;
    QByteArray indices(w * h, Qt::Uninitialized);
    QRandomGenerator rng(1234);
    for (qsizetype i = 0; i < indices.size(); ++i)
        indices[i] = char(i % 7 == 0 ? 3 : rng.bounded(256));
    QByteArray gif("GIF89a");
    const auto put16 = [&gif](int v) {
        gif.append(char(v & 0xFF));
        gif.append(char(v >> 8));
    };
    put16(w);
    put16(h);
    gif.append(char(0x87));
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 256; ++i)
        gif.append(QByteArray(3, char(i)));
    gif.append('\x2C');
    put16(0);
    put16(0);
    put16(w);
    put16(h);
    gif.append('\0');
    gif.append(char(8));
    gif.append(GifLzw::compress(indices, 8));
    gif.append('\x3B');
    const QList<QImage> frames = decodeGifFrames(gif);
    ASSERT_EQ(frames.size(), 1);
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mismatches += qRed(frames[0].pixel(x, y)) != uchar(indices[y * w + x]);
    EXPECT_EQ(mismatches, 0);
}

TEST(GifEncoder, ExternalToolsAcceptTheFile)
{
    GifEncodeJob job{240, 240, {}};
    for (int i = 0; i < 4; ++i)
        job.frames.append({gifTestFrame(240, 240, [i](int x, int y) { return qRgb((x * i) % 256, (y + i * 30) % 256, 128); }), 4 + i});
    const GifEncodeResult result = GifEncoder::encode(job);
    ASSERT_TRUE(result.ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("out.gif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(result.bytes);
    file.close();

    const QString info = runGifTool(QStringLiteral("gifsicle"), {QStringLiteral("--info"), path});
    if (info != QStringLiteral("<missing>")) {
        EXPECT_TRUE(info.contains(QStringLiteral("4 images"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("loop forever"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("local color table [256]"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("disposal background"))) << info.toStdString();
    }
    const QString identify = runGifTool(QStringLiteral("identify"), {path});
    if (identify != QStringLiteral("<missing>")) {
        EXPECT_EQ(identify.count(QStringLiteral("GIF 240x240")), 4) << identify.toStdString();
    }
}

TEST(GifEncoder, WorkerDeliversOnTheCallersThread)
{
    QObject context;
    std::optional<GifEncodeResult> got;
    Qt::HANDLE deliveredOn = nullptr;
    GifEncoder::encodeInWorker({8, 8, {{gifTestFrame(8, 8, [](int, int) { return qRgb(1, 2, 3); }), 10}}}, &context,
                               [&](GifEncodeResult r) {
                                   got = std::move(r);
                                   deliveredOn = QThread::currentThreadId();
                               });
    ASSERT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 20000));
    EXPECT_TRUE(got->ok());
    EXPECT_EQ(deliveredOn, QThread::currentThreadId());
}
