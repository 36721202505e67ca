#pragma once

#include "korvel_app_export.h"
#include "services/api_address.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// What one upload is for and where it belongs.
struct KORVEL_APP_EXPORT FileUploadTarget {
    QString purpose = QStringLiteral("chat");
    std::optional<qint64> channelId;
    std::optional<qint64> academyId;
    std::optional<qint64> groupId;
};

struct KORVEL_APP_EXPORT FileUploadCallbacks {
    // Polled before each chunk and after each wait; true stops the upload.
    std::function<bool()> isCancelled;
    // Receives the abort of the transfer in flight, again for each transfer.
    std::function<void(std::function<void()> abort)> onCancelReady;
    std::function<void(qint64 sent, qint64 total)> onProgress;
    // The server's message when the direct upload is refused.
    std::function<void(QString message)> onError;
};

// Puts one local file on the backend's storage: through a presigned address when the backend
// offers one (a streamed PUT on a connection of its own, without credentials), else as the
// direct multipart upload of the REST client. Never throws; failures resolve to none.
class KORVEL_APP_EXPORT FileUploadService {
public:
    static constexpr qint64 maxUploadBytes = 524288000; // 500 MiB
    static constexpr int presignedConnectTimeoutMs = 15000;
    static inline const QString presignPath = QStringLiteral("/api/v1/upload/presign");

    // The stored file's map: "url", "filename", "size", "content_type" (presigned), plus
    // "width", "height", "thumbnail_url" and "duration", possibly null (direct).
    static QCoro::Task<std::optional<QJsonObject>> uploadFileWithPresignOrDirect(QString filePath, QString filename,
                                                                                 qint64 size, QString contentType,
                                                                                 FileUploadTarget target,
                                                                                 FileUploadCallbacks callbacks);

    static QString mimeTypeForFile(const QString &name);
    static bool isDirectOnlyPurpose(const QString &purpose);
    static QJsonObject presignBody(const QString &filename, qint64 size, const QString &contentType,
                                   const FileUploadTarget &target);
    static ApiQueryParams directFields(const FileUploadTarget &target);

    struct PresignAnswer {
        QUrl uploadUrl;
        QString publicUrl;
    };
    // A usable presign answer: a non-empty public address and an absolute https upload address
    // with a host (http only while the backend itself is on a loopback host).
    static std::optional<PresignAnswer> readPresignAnswer(const QJsonObject &json);
    static QJsonObject presignedResult(const QString &url, const QString &filename, qint64 size, const QString &contentType);
    // None when the answer carries no "url".
    static std::optional<QJsonObject> directResult(const QJsonObject &answer, const QString &filename, qint64 size,
                                                   const QString &contentType);
};
