#pragma once

#include "korvel_app_export.h"
#include "services/api_address.h"
#include "services/api_exchange.h"
#include "services/api_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

struct UploadFileOptions {
    QString contentType = QStringLiteral("application/octet-stream");
    // Data bytes handed to the request so far, and the file's length.
    std::function<void(qint64 sent, qint64 total)> onProgress;
    // Called once with a function that aborts the upload; it stays safe to call afterwards.
    std::function<void(std::function<void()> abort)> onCancelReady;
    // Asked before each chunk; true cancels.
    std::function<bool()> isCancelled;
    bool retried = false;
};

// The converted file of uploadFileForBinary, or why there is none.
struct UploadBinaryResult {
    QByteArray bytes;
    std::optional<QString> error;
    int statusCode = 0;
};

// Multipart uploads on the REST client's pool: one part named "file", streamed from disk or
// memory. They share the client's address building, offline refusal, 401 refresh and
// reachability reports, but are never retried on their own and never cached. Size limits
// are the callers' business. Never throws.
class KORVEL_APP_EXPORT ApiUpload {
public:
    static inline const QString uploadPath = QStringLiteral("/api/v1/upload");
    static inline const QString videoToGifPath = QStringLiteral("/api/v1/upload/video-to-gif");
    // The error of an upload the user cancelled: callers show nothing for it.
    static inline const QString cancelledError = QStringLiteral("Cancelled");
    static constexpr int bodyIdleTimeoutMs = 30000;
    // Once its head is in, an answer must be whole within this, however it trickles.
    static constexpr int answerDeadlineMs = ApiExchangeLimits::defaultDeadlineMs;
    // The upload record of uploadFile and uploadBytes, as any REST answer.
    static constexpr qint64 maxAnswerBytes = ApiExchangeLimits::defaultMaxResponseBytes;
    // The converted GIF of uploadFileForBinary, an avatar or banner held whole in memory.
    static constexpr qint64 maxBinaryAnswerBytes = 32 * 1024 * 1024;

    static QCoro::Task<ApiResponse> uploadFile(QString filePath, ApiQueryParams queryParams, UploadFileOptions options = {});
    static QCoro::Task<ApiResponse> uploadBytes(QByteArray bytes, QString fileName, ApiQueryParams queryParams,
                                                bool retried = false);
    // To /api/v1/upload/video-to-gif; the answer's bytes on a 2xx.
    static QCoro::Task<UploadBinaryResult> uploadFileForBinary(QString filePath, QString contentType,
                                                               ApiQueryParams queryParams, bool retried = false);

    // Seconds allowed for an upload of this many bytes: 60 plus one per started 256 KiB,
    // at most 1800 (a 500 MiB upload may take 30 minutes).
    static qint64 uploadTimeoutForBytes(qint64 bytes);
    static bool isCancelled(const ApiResponse &response) { return response.statusCode() == 0 && response.error() == cancelledError; }

    // The pieces of the body, public for tests.
    // Double quotes, CR, LF and backslashes become "_".
    static QString sanitizeMultipartValue(QString value);
    // The file's own name: the last piece after "/" or "\" (never a folder).
    static QString fileNameOf(const QString &path);
    // "----FormBoundary" and 32 random hex digits.
    static QByteArray makeBoundary();
    static QByteArray head(const QByteArray &boundary, const QString &fileName, const QString &contentType);
    static QByteArray closing(const QByteArray &boundary);
    // The error of a refused conversion: the answer's "error" text, else "HTTP " and the status.
    static QString binaryError(int status, const QByteArray &body);
};
