#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Network pictures for the image views: each address is downloaded once into a disk cache
// under its clean key (the address without its query), decoded off the UI thread at the size
// asked for (the aspect ratio kept, never enlarged), and kept in the decoded-image cache.
// Bodies are bounded; only 2xx answers that decode are stored.
class KORVEL_APP_EXPORT AppImageLoader {
public:
    static constexpr qint64 maxImageBytes = 32 * 1024 * 1024;
    static constexpr int timeoutMs = 30000;

    // The picture decoded to fit `decodeSize` (a 0 side: free); a null image on failure.
    static QCoro::Task<QImage> load(QString url, QSize decodeSize);
    // The first frame of an animated picture, shared through the first-frame cache.
    static QCoro::Task<QImage> loadFirstFrame(QString url);
    // The encoded bytes, from the disk cache or the network; none on failure.
    static QCoro::Task<std::optional<QByteArray>> bytes(QString url);

    static QImage decode(const QByteArray &bytes, const QSize &decodeSize);
    // The disk cache's folder; tests point it at their own.
    static void setCacheDirectory(const QString &directory);
    static QString cacheDirectory();
    static QString cacheFileFor(const QString &url);
};
