#pragma once

#include "korvel_app_export.h"
#include "models/badge_upload_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

// Turns the picture an administrator chose for a role badge into a 128 x 128 PNG (the centred
// square, cubic resampling) and uploads it; an SVG is uploaded unchanged once it parses.
// Inputs are bounded: at most 10 MiB read, decoding under an allocation limit.
class KORVEL_APP_EXPORT BadgeImagePreprocessor {
public:
    static constexpr int badgeSide = 128;
    static constexpr qint64 maxInputBytes = 10 * 1024 * 1024;
    static constexpr qint64 maxSvgBytes = 1024 * 1024;
    static constexpr int decodeAllocationLimitMb = 256;
    static inline const QStringList pickerExtensions = {"png", "jpg", "jpeg", "webp", "gif", "svg"};

    // The file the picker gave (empty: nothing was chosen). Never fails.
    static QCoro::Task<BadgeUploadResult> processAndUploadBadgeFile(QString path);
    // The badge PNG of encoded image bytes, or none when they do not decode. Thread-safe.
    static std::optional<QByteArray> cropAndOptimizeBadge(const QByteArray &bytes);
    // True when the bytes decode as a picture (format from the content, not the name).
    static bool isDecodableImage(const QByteArray &bytes);
    // An SVG we accept to upload: small, and a well-formed SVG document.
    static bool isAcceptableSvg(const QByteArray &bytes);
};
