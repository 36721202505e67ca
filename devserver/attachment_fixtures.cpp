#include "attachment_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <QRegularExpression>

namespace {

struct FfmpegFixture {
    const char *name;
    QStringList arguments;
};

bool fixtureRunFfmpeg(const QStringList &arguments)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                       QStringLiteral("-nostdin"), QStringLiteral("-y")}
                                               + arguments);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

QImage fixturePicture(int width, int height, QColor base)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, base);
    gradient.setColorAt(1, base.darker(220));
    p.fillRect(image.rect(), gradient);
    p.setPen(QPen(Qt::white, std::max(2, width / 160)));
    for (int i = 1; i < 6; ++i)
        p.drawEllipse(QPointF(width / 2.0, height / 2.0), width * i / 14.0, height * i / 14.0);
    return image;
}

quint32 fixtureCrc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray fixturePngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    quint32 length = qToBigEndian(quint32(data.size()));
    chunk.append(reinterpret_cast<const char *>(&length), 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    chunk.append(typed);
    quint32 crc = qToBigEndian(fixtureCrc32(typed));
    chunk.append(reinterpret_cast<const char *>(&crc), 4);
    return chunk;
}

QByteArray fixturePdf()
{
    // A one-page PDF whose cross-reference offsets are computed, so readers accept it.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 144] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length 44 >>\nstream\nBT /F1 18 Tf 30 70 Td (Lesson notes) Tj ET\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool fixtureWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QByteArray AttachmentFixtures::hugeDeclaredPng(quint32 width, quint32 height)
{
    QByteArray header;
    const quint32 w = qToBigEndian(width);
    const quint32 h = qToBigEndian(height);
    header.append(reinterpret_cast<const char *>(&w), 4);
    header.append(reinterpret_cast<const char *>(&h), 4);
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    const QByteArray idat = QByteArray::fromHex("789c63000000010001"); // a few zlib bytes, far too few rows
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + fixturePngChunk("IHDR", header) + fixturePngChunk("IDAT", idat) + fixturePngChunk("IEND", {});
}

QString AttachmentFixtures::defaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("korvel-devserver-attachments"));
}

QStringList AttachmentFixtures::ensure(const QString &folder)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return {};
    const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto missing = [&](const char *name) { return !QFileInfo(path(name)).isFile() || QFileInfo(path(name)).size() == 0; };

    struct Picture {
        const char *name;
        int width, height;
        QColor color;
        const char *format;
    };
    const Picture pictures[] = {
        {"sunrise-wide.png", 1920, 1080, QColor(0xE0, 0x7A, 0x3A), "PNG"},
        {"portrait-tall.jpg", 1080, 1920, QColor(0x3A, 0x7A, 0xE0), "JPEG"},
        {"small-square.png", 200, 200, QColor(0x2E, 0xA0, 0x6B), "PNG"},
        {"panorama.jpg", 3000, 500, QColor(0x8A, 0x4A, 0xC0), "JPEG"},
        {"sticker-board.webp", 512, 512, QColor(0xC0, 0x3A, 0x5A), "WEBP"},
    };
    for (const Picture &p : pictures) {
        if (missing(p.name))
            fixturePicture(p.width, p.height, p.color).save(path(p.name), p.format, 85);
    }
    if (missing("huge-declared.png"))
        fixtureWrite(path("huge-declared.png"), hugeDeclaredPng(200000, 200000));
    if (missing("lesson-notes.pdf"))
        fixtureWrite(path("lesson-notes.pdf"), fixturePdf());
    if (missing("grades.csv"))
        fixtureWrite(path("grades.csv"), "name,score\nAziz,91\nDilnoza,88\nTimur,95\n");
    if (missing("reading-list.txt"))
        fixtureWrite(path("reading-list.txt"), "1. Number theory basics\n2. Invariants\n3. Graphs\n");
    if (missing("homework.zip")) {
        // An empty zip archive: the end-of-central-directory record alone.
        fixtureWrite(path("homework.zip"), QByteArray::fromHex("504b0506") + QByteArray(18, '\0'));
    }

    const QString lavfi = QStringLiteral("lavfi");
    const FfmpegFixture media[] = {
        {"lesson-clip.mp4", {"-f", lavfi, "-i", "testsrc=duration=3:size=640x360:rate=25", "-f", lavfi, "-i", "sine=frequency=440:duration=3",
                             "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-movflags", "+faststart"}},
        {"lesson-clip-poster.jpg", {"-f", lavfi, "-i", "testsrc=size=640x360:rate=1", "-frames:v", "1"}},
        {"tone.mp3", {"-f", lavfi, "-i", "sine=frequency=523:duration=4", "-c:a", "libmp3lame", "-b:a", "64k"}},
        {"tone.ogg", {"-f", lavfi, "-i", "sine=frequency=659:duration=4", "-c:a", "libvorbis"}},
        {"tone.wav", {"-f", lavfi, "-i", "sine=frequency=784:duration=2"}},
        {"spinner.gif", {"-f", lavfi, "-i", "testsrc=duration=1:size=240x160:rate=10"}},
    };
    for (const FfmpegFixture &f : media) {
        if (missing(f.name)) {
            // A half-made file never stays behind under the real name.
            const QString working = path(f.name) + QStringLiteral(".part%1.").arg(QCoreApplication::applicationPid())
                + QFileInfo(QString::fromLatin1(f.name)).suffix();
            if (fixtureRunFfmpeg(f.arguments + QStringList{working}))
                QFile::rename(working, path(f.name));
            else
                QFile::remove(working);
        }
    }
    return dir.entryList(QDir::Files, QDir::Name).filter(QRegularExpression(QStringLiteral("^[^.]+\\.[a-z0-9]+$")));
}
