#include "services/badge_image_preprocessor.h"

#include "l10n/app_localizations.h"
#include "services/api_upload.h"
#include "utils/app_clock.h"
#include "utils/bicubic_resampler.h"
#include "utils/deferred.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QXmlStreamReader>

namespace {

std::optional<QImage> badgeDecode(const QByteArray &bytes)
{
    QImageReader::setAllocationLimit(BadgeImagePreprocessor::decodeAllocationLimitMb);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer); // no format given: it is recognised from the content
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

// Runs `work` on the shared pool and resumes on the UI thread with its result.
QCoro::Task<std::optional<QByteArray>> badgeInWorker(QByteArray bytes)
{
    Deferred<std::optional<QByteArray>> done;
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([bytes, done, app] {
        std::optional<QByteArray> png = BadgeImagePreprocessor::cropAndOptimizeBadge(bytes);
        if (app)
            QMetaObject::invokeMethod(app, [done, png] { done.resolve(png); }, Qt::QueuedConnection);
    });
    const std::optional<QByteArray> result = co_await done;
    co_return result;
}

QString badgeFailureText(const ApiResponse &response, const QString &fallback)
{
    const QString message = response.errorMessage().trimmed();
    return message.isEmpty() ? fallback : message;
}

} // namespace

std::optional<QByteArray> BadgeImagePreprocessor::cropAndOptimizeBadge(const QByteArray &bytes)
{
    const std::optional<QImage> image = badgeDecode(bytes);
    if (!image)
        return std::nullopt;
    const int side = std::min(image->width(), image->height());
    const QImage square = image->copy((image->width() - side) / 2, (image->height() - side) / 2, side, side);
    const QImage badge = BicubicResampler::resize(square, QSize(badgeSide, badgeSide));
    if (badge.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!badge.save(&out, "PNG"))
        return std::nullopt;
    return png;
}

bool BadgeImagePreprocessor::isDecodableImage(const QByteArray &bytes)
{
    QImageReader::setAllocationLimit(decodeAllocationLimitMb);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.canRead() && reader.size().isValid() && !reader.format().isEmpty()
        && reader.format() != "svg" && reader.format() != "svgz";
}

bool BadgeImagePreprocessor::isAcceptableSvg(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxSvgBytes)
        return false;
    QXmlStreamReader xml(bytes);
    bool sawSvgRoot = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        // Entity declarations are how small XML grows huge: refused outright.
        if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
            return false;
        if (token == QXmlStreamReader::StartElement && !sawSvgRoot) {
            if (xml.name() != QLatin1String("svg"))
                return false;
            sawSvgRoot = true;
        }
    }
    return sawSvgRoot && !xml.hasError();
}

QCoro::Task<BadgeUploadResult> BadgeImagePreprocessor::processAndUploadBadgeFile(QString path)
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (path.isEmpty())
        co_return BadgeUploadResult::cancelled();
    const QFileInfo info(path);
    if (!info.isFile())
        co_return BadgeUploadResult::failure(l10n.unableToAccessFile());
    const QString extension = info.suffix().toLower();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        co_return BadgeUploadResult::failure(extension == QLatin1String("svg") ? l10n.unableToAccessFile()
                                                                               : l10n.fileEmptyOrUnreadable());
    // One byte past the limit tells an oversized file from one of exactly the limit.
    const QByteArray bytes = file.read(maxInputBytes + 1);
    file.close();
    const ApiQueryParams fields{{QStringLiteral("purpose"), QStringLiteral("badge_icon")}};

    if (extension == QLatin1String("svg")) {
        if (!isAcceptableSvg(bytes))
            co_return BadgeUploadResult::failure(l10n.unsupportedImageFormatBadge());
        const QString name = QFileInfo(path).fileName();
        const ApiResponse response = co_await ApiUpload::uploadBytes(bytes, name, fields);
        if (!response.isSuccess())
            co_return BadgeUploadResult::failure(badgeFailureText(response, l10n.failedToUploadBadgeSvg()));
        co_return BadgeUploadResult::success(response.json().value(QStringLiteral("url")).toString());
    }

    if (bytes.isEmpty() || bytes.size() > maxInputBytes)
        co_return BadgeUploadResult::failure(l10n.fileEmptyOrUnreadable());
    if (!isDecodableImage(bytes))
        co_return BadgeUploadResult::failure(l10n.unsupportedImageFormatBadge());
    const std::optional<QByteArray> png = co_await badgeInWorker(bytes);
    if (!png)
        co_return BadgeUploadResult::failure(l10n.failedToCropBadgeImage());
    // Sent from memory: no temporary file to leave behind.
    const QString name = QStringLiteral("badge_%1.png").arg(AppClock::nowMs());
    const QByteArray payload = *png;
    const ApiResponse response = co_await ApiUpload::uploadBytes(payload, name, fields);
    if (!response.isSuccess())
        co_return BadgeUploadResult::failure(badgeFailureText(response, l10n.uploadFailedCheckConnection()));
    co_return BadgeUploadResult::success(response.json().value(QStringLiteral("url")).toString());
}
