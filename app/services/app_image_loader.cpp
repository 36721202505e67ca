#include "services/app_image_loader.h"

#include "services/app_image_cache.h"
#include "services/bounded_reply_body.h"
#include "services/decoded_image_lru.h"
#include "utils/deferred.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>

namespace {

QString &imageCacheDirectory()
{
    static QString directory;
    return directory;
}

QNetworkAccessManager &imageNetwork()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager();
        m->setTransferTimeout(AppImageLoader::timeoutMs);
        return m;
    }();
    return *manager;
}

// One download per clean key, shared by every view asking meanwhile.
QHash<QString, Deferred<std::optional<QByteArray>>> &imageDownloads()
{
    static QHash<QString, Deferred<std::optional<QByteArray>>> downloads;
    return downloads;
}

QCoro::Task<void> imageFetch(QString url, QString key, Deferred<std::optional<QByteArray>> done)
{
    QNetworkRequest request{QUrl(url)};
    QNetworkReply *reply = imageNetwork().get(request);
    BoundedReplyBody body(AppImageLoader::maxImageBytes);
    BoundedReplyBody::limitReadBuffer(*reply);
    Deferred<bool> finished;
    {
        QObject context;
        body.follow(*reply, &context);
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> result;
    // Local files and bundled resources (pictures, fixtures) have no status.
    const QUrl address(url);
    const bool local = address.isLocalFile() || address.scheme() == QLatin1String("qrc");
    const bool statusOk = status == 0 ? local : status >= 200 && status < 300;
    if (!body.overflowed() && reply->error() == QNetworkReply::NoError && statusOk) {
        body.read(*reply);
        const QByteArray bytes = body.take();
        QBuffer probe;
        probe.setData(bytes);
        probe.open(QIODevice::ReadOnly);
        if (QImageReader(&probe).canRead()) {
            QSaveFile file(AppImageLoader::cacheFileFor(key));
            QDir().mkpath(AppImageLoader::cacheDirectory());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(bytes);
                file.commit();
            }
            result = bytes;
        }
    }
    imageDownloads().remove(key);
    done.resolve(result);
}

QCoro::Task<QImage> imageDecodeInWorker(QByteArray bytes, QSize size, bool firstFrameOnly)
{
    Deferred<QImage> done;
    QPointer<QCoreApplication> app = QCoreApplication::instance();
    QThreadPool::globalInstance()->start([bytes, size, done, app, firstFrameOnly] {
        QImage image = firstFrameOnly ? AppImageLoader::decode(bytes, {}) : AppImageLoader::decode(bytes, size);
        if (app)
            QMetaObject::invokeMethod(app, [done, image] { done.resolve(image); }, Qt::QueuedConnection);
    });
    const QImage image = co_await done;
    co_return image;
}

} // namespace

void AppImageLoader::setCacheDirectory(const QString &directory)
{
    imageCacheDirectory() = directory;
}

QString AppImageLoader::cacheDirectory()
{
    QString &directory = imageCacheDirectory();
    if (directory.isEmpty())
        directory = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
    // Made when a picture is first stored: looking a picture up (every row a list builds) makes
    // no folder.
    return directory;
}

QString AppImageLoader::cacheFileFor(const QString &url)
{
    const QByteArray digest = QCryptographicHash::hash(AppImageCache::cleanCacheKey(url).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(cacheDirectory()).filePath(QString::fromLatin1(digest));
}

QImage AppImageLoader::decode(const QByteArray &bytes, const QSize &decodeSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    if (decodeSize.width() > 0 || decodeSize.height() > 0) {
        const QSize natural = reader.size();
        if (natural.isValid())
            reader.setScaledSize(AppImageCache::fitWithin(natural, decodeSize));
    }
    return reader.read();
}

QCoro::Task<std::optional<QByteArray>> AppImageLoader::bytes(QString url)
{
    const QString key = AppImageCache::cleanCacheKey(url);
    QFile cached(cacheFileFor(key));
    if (cached.open(QIODevice::ReadOnly) && cached.size() <= maxImageBytes)
        co_return cached.readAll();
    auto &downloads = imageDownloads();
    Deferred<std::optional<QByteArray>> download;
    if (const auto it = downloads.constFind(key); it != downloads.constEnd()) {
        download = it.value();
    } else {
        downloads.insert(key, download);
        imageFetch(url, key, download);
    }
    const std::optional<QByteArray> result = co_await download;
    co_return result;
}

QCoro::Task<QImage> AppImageLoader::load(QString url, QSize decodeSize)
{
    const QString memoryKey = AppImageCache::cleanCacheKey(url) + QStringLiteral("@%1x%2").arg(decodeSize.width()).arg(decodeSize.height());
    if (auto hit = AppImageCache::decodedImages().get(memoryKey))
        co_return *hit;
    const std::optional<QByteArray> encoded = co_await bytes(url);
    if (!encoded)
        co_return QImage();
    const QImage image = co_await imageDecodeInWorker(*encoded, decodeSize, false);
    if (!image.isNull())
        AppImageCache::decodedImages().insert(memoryKey, image);
    co_return image;
}

QCoro::Task<QImage> AppImageLoader::loadFirstFrame(QString url)
{
    const QString key = AppImageCache::cleanCacheKey(url);
    if (auto frame = AppImageCache::getCachedFirstFrame(key))
        co_return *frame;
    const std::optional<QByteArray> encoded = co_await bytes(url);
    if (!encoded)
        co_return QImage();
    const QImage frame = co_await imageDecodeInWorker(*encoded, {}, true);
    co_return AppImageCache::cacheAndCloneFirstFrame(key, frame).value_or(QImage());
}
