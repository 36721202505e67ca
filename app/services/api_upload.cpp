#include "services/api_upload.h"
#include "services/in_flight_requests.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/bounded_reply_body.h"
#include "services/multipart_body_device.h"
#include "services/storage_service.h"
#include "services/transport_failure.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringDecoder>

// GCC 12 destroys some temporaries inside co_await expressions twice: arguments of awaited
// calls are named values here.

namespace {

enum class UploadFailure { none, timeout, network, tls, http, cancelled, aborted, file, tooLarge };

struct Exchange {
    UploadFailure failure = UploadFailure::none;
    QString error;
    int status = 0; // also for an answer refused as too large
    QByteArray body;
};

struct Hooks {
    std::function<void(qint64 sent)> progress;
    std::function<bool()> isCancelled;
    std::function<void(std::function<void()>)> onCancelReady;
};

// Shared by the exchange, the body device's callbacks and the abort function, which may
// outlive the exchange.
struct Control {
    QPointer<QNetworkReply> reply;
    bool done = false;
    std::optional<std::pair<UploadFailure, QString>> stop; // why the request was ended locally
};

void stopLater(const std::shared_ptr<Control> &control, UploadFailure why, QString text)
{
    if (control->done || control->stop)
        return;
    control->stop = std::pair{why, std::move(text)};
    // Queued: this may be called while the network stack reads the body.
    if (QNetworkReply *reply = control->reply)
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

// The transport failure in this client's terms.
std::optional<std::pair<UploadFailure, QString>> uploadTransportFailure(const QNetworkReply &reply)
{
    const std::optional<TransportFailure> failure = TransportFailure::of(reply);
    if (!failure)
        return std::nullopt;
    switch (failure->kind) {
    case TransportFailure::Kind::network:
        return std::pair{UploadFailure::network, failure->text};
    case TransportFailure::Kind::tls:
        return std::pair{UploadFailure::tls, failure->text};
    case TransportFailure::Kind::http:
        return std::pair{UploadFailure::http, failure->text};
    case TransportFailure::Kind::cancelled:
        break;
    }
    return std::pair{UploadFailure::aborted, QStringLiteral("Upload aborted")};
}

// One multipart POST: the body streamed from `data`, the answer read as it arrives up to
// maxAnswerBytes.
QCoro::Task<Exchange> exchange(QUrl address, std::unique_ptr<QIODevice> data, qint64 length, QString fileName,
                               QString contentType, Hooks hooks, qint64 maxAnswerBytes)
{
    const QByteArray boundary = ApiUpload::makeBoundary();
    auto *device = new MultipartBodyDevice(ApiUpload::head(boundary, fileName, contentType), std::move(data), length,
                                           ApiUpload::closing(boundary));
    const auto control = std::make_shared<Control>();
    device->beforeChunk = [control, isCancelled = hooks.isCancelled] {
        if (control->done || control->stop)
            return false;
        if (isCancelled && isCancelled()) {
            stopLater(control, UploadFailure::cancelled, ApiUpload::cancelledError);
            return false;
        }
        return true;
    };
    device->chunkRead = [control, progress = hooks.progress](qint64 sent) {
        if (progress && !control->done)
            progress(sent);
    };
    device->readFailed = [control](QString error) { stopLater(control, UploadFailure::file, QStringLiteral("File read error: ") + error); };

    QNetworkRequest request(address);
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setHeader(QNetworkRequest::ContentLengthHeader, device->size());
    const std::optional<QString> token = co_await StorageService::getAccessToken();
    if (token && !token->isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());

    const InFlightRequests::Scope inFlight;
    AppTimer &timer = AppTimer::current();
    const std::shared_ptr<QNetworkAccessManager> pool = ApiClient::leaseConnectionPool();
    QNetworkReply *reply = pool->post(request, device);
    device->setParent(reply); // read until the reply ends, deleted with it
    control->reply = reply;
    BoundedReplyBody received(maxAnswerBytes);
    BoundedReplyBody::limitReadBuffer(*reply);
    const QString tooLarge = BoundedReplyBody::tooLargeError(QStringLiteral("Upload failed: "), maxAnswerBytes);
    if (hooks.onCancelReady)
        hooks.onCancelReady([control] { stopLater(control, UploadFailure::cancelled, ApiUpload::cancelledError); });

    Deferred<bool> finished;
    AppTimer::Id deadline = 0;
    AppTimer::Id answerDeadline = 0;
    const auto arm = [&](AppTimer::Id &id, qint64 ms, QString text) {
        if (id != 0)
            timer.cancel(id);
        id = timer.schedule(int(ms), [&, text, slot = &id] {
            *slot = 0;
            if (finished.isResolved() || control->stop)
                return;
            control->stop = std::pair{UploadFailure::timeout, text};
            reply->abort();
        });
    };
    // The whole send and the answer's head; then the body may fall silent for 30 s at most
    // and must be complete within the answer's deadline.
    arm(deadline, ApiUpload::uploadTimeoutForBytes(length) * 1000, QStringLiteral("Upload timed out"));
    {
        QObject context;
        const QString silence = QStringLiteral("Upload answer timed out");
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] {
            arm(deadline, ApiUpload::bodyIdleTimeoutMs, silence);
            if (answerDeadline == 0)
                arm(answerDeadline, ApiUpload::answerDeadlineMs, silence);
            if (!received.acceptHead(*reply))
                stopLater(control, UploadFailure::tooLarge, tooLarge);
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] {
            arm(deadline, ApiUpload::bodyIdleTimeoutMs, silence);
            if (!received.read(*reply))
                stopLater(control, UploadFailure::tooLarge, tooLarge);
        });
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    for (const AppTimer::Id id : {deadline, answerDeadline}) {
        if (id != 0)
            timer.cancel(id);
    }
    control->done = true;
    ApiClient::returnConnectionPool(pool);
    reply->deleteLater();

    Exchange result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<std::pair<UploadFailure, QString>> failed = control->stop;
    if (!failed && !received.read(*reply))
        failed = std::pair{UploadFailure::tooLarge, tooLarge};
    if (!failed)
        failed = uploadTransportFailure(*reply);
    if (failed) {
        result.failure = failed->first;
        result.error = failed->second;
        if (result.failure != UploadFailure::tooLarge)
            result.status = 0;
        co_return result;
    }
    result.body = received.take();
    co_return result;
}

void logFailure(const Exchange &exchange)
{
    if (exchange.failure != UploadFailure::cancelled)
        qDebug().noquote() << "[ApiClient] Upload failed: " + exchange.error;
}

std::optional<QString> strictUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text envelope of uploadFile and uploadBytes, before the 401 rule.
ApiResponse textEnvelope(const Exchange &exchange, bool cancelledByCaller)
{
    if (exchange.failure != UploadFailure::none) {
        logFailure(exchange);
        if (exchange.failure == UploadFailure::network && !cancelledByCaller)
            ApiClient::sharedReachability().reportNetworkFailure();
        else if (exchange.failure == UploadFailure::tooLarge)
            ApiClient::sharedReachability().reportAnswer(exchange.status);
        return ApiResponse::failure(exchange.error);
    }
    const std::optional<QString> body = strictUtf8(exchange.body);
    if (!body)
        return ApiResponse::failure(QStringLiteral("Upload failed: the response body is not valid UTF-8"));
    ApiClient::sharedReachability().reportAnswer(exchange.status);
    return ApiResponse(exchange.status, *body);
}

std::unique_ptr<QFile> openFile(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("File read error: ") + file->errorString();
        return nullptr;
    }
    return file;
}

} // namespace

qint64 ApiUpload::uploadTimeoutForBytes(qint64 bytes)
{
    const qint64 chunks = bytes > 0 ? (bytes + 262143) / 262144 : 0;
    return std::min<qint64>(std::max<qint64>(60 + chunks, 60), 1800);
}

QString ApiUpload::sanitizeMultipartValue(QString value)
{
    for (QChar &c : value) {
        if (c == u'"' || c == u'\r' || c == u'\n' || c == u'\\')
            c = u'_';
    }
    return value;
}

QString ApiUpload::fileNameOf(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QByteArray ApiUpload::makeBoundary()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArrayLiteral("----FormBoundary") + QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

QByteArray ApiUpload::head(const QByteArray &boundary, const QString &fileName, const QString &contentType)
{
    return "--" + boundary + "\r\n" + "Content-Disposition: form-data; name=\"file\"; filename=\""
        + sanitizeMultipartValue(fileName).toUtf8() + "\"\r\n" + "Content-Type: " + sanitizeMultipartValue(contentType).toUtf8()
        + "\r\n\r\n";
}

QByteArray ApiUpload::closing(const QByteArray &boundary)
{
    return "\r\n--" + boundary + "--\r\n";
}

QString ApiUpload::binaryError(int status, const QByteArray &body)
{
    if (const std::optional<QString> text = strictUtf8(body)) {
        const QJsonValue reason = QJsonDocument::fromJson(text->toUtf8()).object().value(QStringLiteral("error"));
        if (reason.isString())
            return reason.toString();
    }
    return QStringLiteral("HTTP ") + QString::number(status);
}

QCoro::Task<ApiResponse> ApiUpload::uploadFile(QString filePath, ApiQueryParams queryParams, UploadFileOptions options)
{
    try {
        if (!ApiClient::sharedReachability().canPerformOnlineAction())
            co_return ApiResponse::offline();
        QString openError;
        std::unique_ptr<QFile> file = openFile(filePath, &openError);
        if (!file) {
            qDebug().noquote() << "[ApiClient] Upload failed: " + openError;
            co_return ApiResponse::failure(openError);
        }
        const qint64 length = file->size();
        Hooks hooks;
        if (options.onProgress)
            hooks.progress = [onProgress = options.onProgress, length](qint64 sent) { onProgress(sent, length); };
        hooks.isCancelled = options.isCancelled;
        hooks.onCancelReady = options.onCancelReady;
        const QUrl address = ApiAddress::build(uploadPath, queryParams);
        const QString contentType = options.contentType.isEmpty() ? QStringLiteral("application/octet-stream") : options.contentType;
        const QString fileName = fileNameOf(filePath);
        const Exchange result =
            co_await exchange(address, std::move(file), length, fileName, contentType, std::move(hooks), maxAnswerBytes);

        const bool cancelled = result.failure == UploadFailure::cancelled || (options.isCancelled && options.isCancelled());
        ApiResponse response = textEnvelope(result, cancelled);
        if (response.statusCode() == 401 && !options.retried && !cancelled) {
            const bool refreshed = co_await ApiClient::refreshAfterUnauthorized();
            if (refreshed) {
                UploadFileOptions again = options;
                again.retried = true;
                ApiResponse repeated = co_await uploadFile(filePath, queryParams, std::move(again));
                co_return repeated;
            }
        }
        co_return response;
    } catch (const std::exception &error) {
        co_return ApiResponse::failure(QStringLiteral("Upload failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<ApiResponse> ApiUpload::uploadBytes(QByteArray bytes, QString fileName, ApiQueryParams queryParams, bool retried)
{
    try {
        if (!ApiClient::sharedReachability().canPerformOnlineAction())
            co_return ApiResponse::offline();
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        const qint64 length = bytes.size();
        const QUrl address = ApiAddress::build(uploadPath, queryParams);
        const QString contentType = QStringLiteral("application/octet-stream");
        const Exchange result = co_await exchange(address, std::move(buffer), length, fileName, contentType, Hooks{}, maxAnswerBytes);

        ApiResponse response = textEnvelope(result, false);
        if (response.statusCode() == 401 && !retried) {
            const bool refreshed = co_await ApiClient::refreshAfterUnauthorized();
            if (refreshed) {
                ApiResponse repeated = co_await uploadBytes(bytes, fileName, queryParams, true);
                co_return repeated;
            }
        }
        co_return response;
    } catch (const std::exception &error) {
        co_return ApiResponse::failure(QStringLiteral("Upload failed: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<UploadBinaryResult> ApiUpload::uploadFileForBinary(QString filePath, QString contentType, ApiQueryParams queryParams,
                                                               bool retried)
{
    try {
        if (!ApiClient::sharedReachability().canPerformOnlineAction())
            co_return UploadBinaryResult{{}, AppLocalizations::current().offlineActionUnavailable(), 0};
        QString openError;
        std::unique_ptr<QFile> file = openFile(filePath, &openError);
        if (!file)
            co_return UploadBinaryResult{{}, openError, 0};
        const qint64 length = file->size();
        const QUrl address = ApiAddress::build(videoToGifPath, queryParams);
        const QString fileName = fileNameOf(filePath);
        const Exchange result =
            co_await exchange(address, std::move(file), length, fileName, contentType, Hooks{}, maxBinaryAnswerBytes);

        if (result.failure != UploadFailure::none) {
            logFailure(result);
            if (result.failure == UploadFailure::network)
                ApiClient::sharedReachability().reportNetworkFailure();
            else if (result.failure == UploadFailure::tooLarge)
                ApiClient::sharedReachability().reportAnswer(result.status);
            co_return UploadBinaryResult{{}, result.error, 0};
        }
        ApiClient::sharedReachability().reportAnswer(result.status);
        if (result.status == 401 && !retried) {
            const bool refreshed = co_await ApiClient::refreshAfterUnauthorized();
            if (refreshed) {
                UploadBinaryResult repeated = co_await uploadFileForBinary(filePath, contentType, queryParams, true);
                co_return repeated;
            }
        }
        if (result.status >= 200 && result.status < 300)
            co_return UploadBinaryResult{result.body, std::nullopt, result.status};
        const QString error = binaryError(result.status, result.body);
        co_return UploadBinaryResult{{}, error, result.status};
    } catch (const std::exception &error) {
        co_return UploadBinaryResult{{}, QStringLiteral("Upload failed: ") + QString::fromUtf8(error.what()), 0};
    }
}
