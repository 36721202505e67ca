#include "services/image_cropper_helper.h"

#include "l10n/app_localizations.h"
#include "services/conversion_modal_latch.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <memory>

bool ImageCropperHelper::isVideoExtension(const QString &lowerExtension)
{
    return lowerExtension == QLatin1StringView("mp4") || lowerExtension == QLatin1StringView("mov")
           || lowerExtension == QLatin1StringView("webm");
}

QString ImageCropperHelper::videoContentType(const QString &lowerExtension)
{
    if (lowerExtension == QLatin1StringView("webm"))
        return QStringLiteral("video/webm");
    if (lowerExtension == QLatin1StringView("mov"))
        return QStringLiteral("video/quicktime");
    return QStringLiteral("video/mp4");
}

QString ImageCropperHelper::extensionOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

QCoro::Task<ImageCropperHelper::Result> ImageCropperHelper::pickCropAndCompress(ImagePickFlowHost &host, CropShape shape, QString title)
{
    const QStringList extensions = kExtensions;
    const std::optional<QString> picked = co_await host.pickFile(extensions);
    if (!picked || picked->isEmpty())
        co_return Result{};
    const QString path = *picked;
    const QString extension = extensionOf(path);
    QByteArray source;
    if (isVideoExtension(extension)) {
        if (!host.mounted())
            co_return Result{};
        const QFileInfo info(path);
        if (!info.exists())
            co_return Result{std::nullopt, QStringLiteral("cannot read the picked file")};
        if (info.size() > kMaxVideoBytes) {
            if (host.mounted())
                host.showError(AppLocalizations::current().uploadLimitExceeded500Mb());
            co_return Result{};
        }
        if (!host.mounted())
            co_return Result{};
        const std::optional<QByteArray> gif = co_await convertVideoToStudioGif(host, extension, path, shape);
        if (!gif || gif->isEmpty())
            co_return Result{};
        source = *gif;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            co_return Result{std::nullopt, QStringLiteral("cannot read the picked file")};
        if (file.size() > kMaxImageBytes) {
            if (host.mounted())
                host.showError(AppLocalizations::current().imageTooLargeToOpen());
            co_return Result{};
        }
        source = file.read(kMaxImageBytes + 1);
        if (source.size() > kMaxImageBytes) {
            if (host.mounted())
                host.showError(AppLocalizations::current().imageTooLargeToOpen());
            co_return Result{};
        }
        if (source.isEmpty())
            co_return Result{};
    }
    if (!host.mounted())
        co_return Result{};
    const QString cropTitle = title;
    const std::optional<QString> written = co_await host.openCropper(source, shape, cropTitle);
    co_return Result{written, std::nullopt};
}

QCoro::Task<std::optional<QByteArray>> ImageCropperHelper::convertVideoToStudioGif(ImagePickFlowHost &host, QString extension,
                                                                                   QString path, CropShape shape)
{
    auto latch = std::make_shared<ConversionModalLatch>();
    ImagePickFlowHost *hostPtr = &host;
    host.showConversionProgress([latch, hostPtr] {
        if (latch->built())
            hostPtr->closeConversionProgress();
    });
    const QString contentType = videoContentType(extension);
    const ApiQueryParams query{{QStringLiteral("shape"), CropShapes::conversionShape(shape)}};
    const UploadBinaryResult result = co_await host.convertVideo(path, contentType, query);
    if (latch->finish())
        host.closeConversionProgress();
    if (result.statusCode >= 200 && result.statusCode <= 299 && !result.bytes.isEmpty())
        co_return result.bytes;
    if (host.mounted()) {
        const QString message = result.error && !result.error->isEmpty() ? *result.error : AppLocalizations::current().uploadFailed();
        host.showError(message);
    }
    co_return std::nullopt;
}
