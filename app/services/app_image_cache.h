#pragma once

#include "korvel_app_export.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class DecodedImageLru;

// The rules every network picture goes through: cache keys without the query, the animated
// and GIF-service tests, the decode size of a still picture, the bounded cache of decoded
// pictures and the shared first frames of animated ones. UI thread only.
class KORVEL_APP_EXPORT AppImageCache {
public:
    static constexpr int decodedImageLimit = 1500;
    static constexpr qint64 decodedByteLimit = 160LL * 1024 * 1024;
    static constexpr int firstFrameLimit = 160;

    // Sizes the decoded-image cache (1,500 pictures, 160 MiB). Runs once at start.
    static void configureRuntimeImageCache();
    static DecodedImageLru &decodedImages();

    static QString cleanCacheKey(const QString &url);
    static bool isAnimatedUrl(const QString &url);
    static bool isKlipyMedia(const QString &url);

    // Decode side for a box side in logical pixels: none for none, not finite, <= 0 or >= 1200;
    // else side x ratio (ratio held to 1..3), rounded, held to 32..1600.
    static std::optional<int> autoCacheDimension(std::optional<double> size, double devicePixelRatio);
    // The one side a still picture is decoded to (width wins; an invalid QSize side means
    // "not given"): the caller's decode width, else its height, else the box's width, else
    // its height. An empty size: decode whole. Animated pictures are always decoded whole.
    static QSize decodeSizeFor(const QString &url, std::optional<int> memCacheWidth, std::optional<int> memCacheHeight,
                               std::optional<double> width, std::optional<double> height, double devicePixelRatio);
    // A decode size that fits `bounds` (either side may be 0 for "no limit") keeping the aspect
    // ratio of `natural`, never larger than `natural`.
    static QSize fitWithin(const QSize &natural, const QSize &bounds);

    // The first frame under `key`: the cached one when present (moved to the newest end), else
    // `frame` stored; none for a null frame.
    static std::optional<QImage> cacheAndCloneFirstFrame(const QString &key, const QImage &frame);
    static std::optional<QImage> getCachedFirstFrame(const QString &key);
    static void clearFirstFrameCache();
    static int firstFrameCount();
};
