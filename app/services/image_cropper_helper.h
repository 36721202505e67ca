#pragma once

#include "services/image_pick_flow_host.h"

#include <QCoro/QCoroTask>
#include <optional>

// The one way a picked picture becomes a cropped file ready to upload: pick an image or a short
// video, have a video turned into a GIF by the backend, frame it in the cropper, and hand back the
// file the cropper wrote.
class ImageCropperHelper {
public:
    static inline const QStringList kExtensions{QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                                QStringLiteral("webp"), QStringLiteral("gif"),  QStringLiteral("bmp"),
                                                QStringLiteral("heic"), QStringLiteral("mp4"),  QStringLiteral("mov"),
                                                QStringLiteral("webm")};
    static constexpr qint64 kMaxVideoBytes = 524'288'000;
    // A picked picture is read whole into memory: beyond this it is refused.
    static constexpr qint64 kMaxImageBytes = 50LL * 1024 * 1024;

    struct Result {
        std::optional<QString> path; // the cropped file; none when cancelled or refused
        std::optional<QString> failure; // the picker or reading the file failed
    };

    static QCoro::Task<Result> pickCropAndCompress(ImagePickFlowHost &host, CropShape shape, QString title);
    // The GIF of a video, or none after a failure (a toast was shown).
    static QCoro::Task<std::optional<QByteArray>> convertVideoToStudioGif(ImagePickFlowHost &host, QString extension,
                                                                          QString path, CropShape shape);

    static bool isVideoExtension(const QString &lowerExtension);
    static QString videoContentType(const QString &lowerExtension);
    // The text after the last "." of the file's name, lower-cased.
    static QString extensionOf(const QString &path);
};
