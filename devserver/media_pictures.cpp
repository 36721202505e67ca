#include "media_pictures.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSize>

namespace {

QSize pictureSizeFor(const QString &kind)
{
    static const QHash<QString, QSize> sizes{{QStringLiteral("avatars"), {128, 128}},   {QStringLiteral("banners"), {600, 200}},
                                             {QStringLiteral("emoji"), {64, 64}},       {QStringLiteral("emojis"), {64, 64}}, {QStringLiteral("stickers"), {160, 160}},
                                             {QStringLiteral("role-icons"), {32, 32}},  {QStringLiteral("icons"), {128, 128}},
                                             {QStringLiteral("attachments"), {640, 400}}, {QStringLiteral("gifs"), {200, 150}},
                                             {QStringLiteral("academy-icons"), {128, 128}}, {QStringLiteral("academy-banners"), {600, 200}}};
    return sizes.value(kind);
}

// Two colours and a disc placed by the name's hash, so neighbouring pictures look different.
QImage drawPicture(const QSize &size, const QString &seed)
{
    const size_t hash = qHash(seed, 0x4b56);
    const int hue = int(hash % 360);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 150));
    painter.fillRect(image.rect(), gradient);
    const int side = std::min(size.width(), size.height());
    const int radius = side / 4 + int((hash >> 9) % quint64(side / 6 + 1));
    const QPointF centre(size.width() * (0.3 + double((hash >> 17) % 40) / 100.0), size.height() / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 90, 250, 200));
    painter.drawEllipse(centre, radius, radius);
    painter.end();
    return image;
}

std::optional<MediaPictures::File> encodePicture(const QImage &image, QByteArray format, QByteArray contentType)
{
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        format = "png"; // WebP needs the image-format plugins; a PNG decodes everywhere
        contentType = "image/png";
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData()))
        return std::nullopt;
    return MediaPictures::File{contentType, bytes, true};
}

// A one-page document that readers open.
QByteArray smallPdf(const QString &title)
{
    const QByteArray text = title.toLatin1().replace('(', '[').replace(')', ']').replace('\\', '/');
    const QByteArray stream = "BT /F1 18 Tf 40 760 Td (" + text + ") Tj ET";
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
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
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

std::optional<MediaPictures::File> render(const QString &kind, const QString &name)
{
    const QString extension = name.section(QLatin1Char('.'), -1).toLower();
    const QSize size = pictureSizeFor(kind);
    if (!size.isValid())
        return std::nullopt;
    const QString seed = kind + QLatin1Char('/') + name;
    if (extension == QLatin1String("png") || extension == QLatin1String("gif"))
        return encodePicture(drawPicture(size, seed), "png", "image/png");
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return encodePicture(drawPicture(size, seed), "jpeg", "image/jpeg");
    if (extension == QLatin1String("webp"))
        return encodePicture(drawPicture(size, seed), "webp", "image/webp");
    if (extension == QLatin1String("pdf"))
        return MediaPictures::File{"application/pdf", smallPdf(name), false};
    return MediaPictures::File{"text/plain; charset=utf-8", "Sample file " + name.toUtf8() + "\n", false};
}

} // namespace

std::optional<MediaPictures::File> MediaPictures::file(const QString &kind, const QString &name)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$"));
    if (!safe.match(name).hasMatch())
        return std::nullopt;
    // Drawn once per name; the cache is bounded since anyone may ask for any name.
    static QMutex mutex;
    static QHash<QString, File> drawn;
    const QString key = kind + QLatin1Char('/') + name;
    {
        QMutexLocker lock(&mutex);
        if (const auto it = drawn.constFind(key); it != drawn.constEnd())
            return *it;
    }
    std::optional<File> made = render(kind, name);
    if (made) {
        QMutexLocker lock(&mutex);
        if (drawn.size() >= 512)
            drawn.clear();
        drawn.insert(key, *made);
    }
    return made;
}
