#include "services/app_image_cache.h"

#include "services/decoded_image_lru.h"
#include "services/media_settings.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

DecodedImageLru &appImageFirstFrames()
{
    // Bounded by count only: one frame per GIF, each owned by whoever still shows it.
    static DecodedImageLru frames(AppImageCache::firstFrameLimit, std::numeric_limits<qint64>::max());
    return frames;
}

} // namespace

void AppImageCache::configureRuntimeImageCache()
{
    decodedImages().setLimits(decodedImageLimit, decodedByteLimit);
}

DecodedImageLru &AppImageCache::decodedImages()
{
    static DecodedImageLru images(decodedImageLimit, decodedByteLimit);
    return images;
}

QString AppImageCache::cleanCacheKey(const QString &url)
{
    const qsizetype q = url.indexOf(u'?');
    return q < 0 ? url : url.left(q);
}

bool AppImageCache::isAnimatedUrl(const QString &url)
{
    return !url.isEmpty() && cleanCacheKey(url).toLower().endsWith(QLatin1String(".gif"));
}

bool AppImageCache::isKlipyMedia(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString host = parsed.isValid() ? parsed.host().toLower() : QString();
    const QString domain = MediaSettings::gifMediaDomain();
    if (host.isEmpty() || domain.isEmpty())
        return false;
    return host == domain || host.endsWith(u'.' + domain);
}

std::optional<int> AppImageCache::autoCacheDimension(std::optional<double> size, double devicePixelRatio)
{
    if (!size || !std::isfinite(*size) || *size <= 0 || *size >= 1200)
        return std::nullopt;
    const double ratio = std::isfinite(devicePixelRatio) ? std::clamp(devicePixelRatio, 1.0, 3.0) : 1.0;
    return std::clamp(int(std::round(*size * ratio)), 32, 1600);
}

QSize AppImageCache::decodeSizeFor(const QString &url, std::optional<int> memCacheWidth, std::optional<int> memCacheHeight,
                                   std::optional<double> width, std::optional<double> height, double devicePixelRatio)
{
    if (isAnimatedUrl(url))
        return {};
    if (memCacheWidth)
        return QSize(*memCacheWidth, 0);
    if (memCacheHeight)
        return QSize(0, *memCacheHeight);
    if (const auto w = autoCacheDimension(width, devicePixelRatio))
        return QSize(*w, 0);
    if (const auto h = autoCacheDimension(height, devicePixelRatio))
        return QSize(0, *h);
    return {};
}

QSize AppImageCache::fitWithin(const QSize &natural, const QSize &bounds)
{
    if (natural.isEmpty())
        return natural;
    const int maxW = bounds.width() > 0 ? std::min(bounds.width(), natural.width()) : natural.width();
    const int maxH = bounds.height() > 0 ? std::min(bounds.height(), natural.height()) : natural.height();
    QSize fitted = natural.scaled(maxW, maxH, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

std::optional<QImage> AppImageCache::cacheAndCloneFirstFrame(const QString &key, const QImage &frame)
{
    if (auto cached = appImageFirstFrames().get(key))
        return cached;
    if (frame.isNull())
        return std::nullopt;
    appImageFirstFrames().insert(key, frame);
    return frame;
}

std::optional<QImage> AppImageCache::getCachedFirstFrame(const QString &key)
{
    return appImageFirstFrames().get(key);
}

void AppImageCache::clearFirstFrameCache()
{
    appImageFirstFrames().clear();
}

int AppImageCache::firstFrameCount()
{
    return appImageFirstFrames().count();
}
