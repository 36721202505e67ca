#include "services/file_upload_service.h"

#include "services/api_client.h"
#include "services/api_upload.h"
#include "services/multipart_body_device.h"
#include "utils/app_settings.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>

namespace {

bool uploadIsLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

struct PutOutcome {
    bool ok = false;
    bool cancelled = false;
    QString error; // empty for a plain non-2xx status
};

// One presigned PUT, streamed from the file, on a manager of its own: no cookies, no
// credentials, closed on every way out.
QCoro::Task<PutOutcome> uploadPresignedPut(QUrl address, QString filePath, qint64 size, QString contentType,
                                           FileUploadCallbacks callbacks)
{
    PutOutcome outcome;
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        outcome.error = QStringLiteral("File read error: ") + file->errorString();
        co_return outcome;
    }
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    auto *device = new MultipartBodyDevice({}, std::move(file), size, {});
    struct PutControl {
        QPointer<QNetworkReply> reply;
        bool done = false;
        bool cancelled = false;
        bool timedOut = false;
        QString readError;
    };
    const auto control = std::make_shared<PutControl>();
    const auto abortLater = [control] {
        if (control->done)
            return;
        if (QNetworkReply *reply = control->reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    device->beforeChunk = [control, callbacks, abortLater] {
        if (control->done || control->cancelled)
            return false;
        if (callbacks.isCancelled && callbacks.isCancelled()) {
            control->cancelled = true;
            abortLater();
            return false;
        }
        return true;
    };
    device->chunkRead = [control, callbacks, size](qint64 sent) {
        if (!control->done && callbacks.onProgress)
            callbacks.onProgress(sent, size);
    };
    device->readFailed = [control, abortLater](QString error) {
        control->readError = error;
        abortLater();
    };

    QNetworkRequest request(address);
    request.setRawHeader("Content-Type", contentType.toUtf8());
    request.setHeader(QNetworkRequest::ContentLengthHeader, size);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    QNetworkReply *reply = manager->put(request, device);
    device->setParent(reply);
    control->reply = reply;
    if (callbacks.onCancelReady)
        callbacks.onCancelReady([control, abortLater] {
            control->cancelled = true;
            abortLater();
        });

    Deferred<bool> finished;
    AppTimer &timer = AppTimer::current();
    bool connected = false;
    // No byte accepted within the connect limit: the host is not there.
    const AppTimer::Id connectDeadline = timer.schedule(FileUploadService::presignedConnectTimeoutMs, [&, control] {
        if (!connected && !finished.isResolved()) {
            control->timedOut = true;
            reply->abort();
        }
    });
    const AppTimer::Id deadline = timer.schedule(int(ApiUpload::uploadTimeoutForBytes(size) * 1000), [&, control] {
        if (!finished.isResolved()) {
            control->timedOut = true;
            reply->abort();
        }
    });
    {
        QObject context;
        QObject::connect(reply, &QNetworkReply::uploadProgress, &context, [&](qint64 sent, qint64) {
            if (sent > 0)
                connected = true;
        });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &context, [&] { connected = true; });
        QObject::connect(reply, &QNetworkReply::readyRead, &context, [&] { reply->skip(reply->bytesAvailable()); });
        QObject::connect(reply, &QNetworkReply::finished, &context, [&] { finished.resolve(true); });
        co_await finished;
    }
    timer.cancel(connectDeadline);
    timer.cancel(deadline);
    control->done = true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->deleteLater();
    manager.release()->deleteLater();

    if (control->cancelled || (callbacks.isCancelled && callbacks.isCancelled())) {
        outcome.cancelled = true;
    } else if (control->timedOut) {
        outcome.error = QStringLiteral("Upload timed out");
    } else if (!control->readError.isEmpty()) {
        outcome.error = QStringLiteral("File read error: ") + control->readError;
    } else if (status >= 200 && status < 300) {
        outcome.ok = true;
    } else if (status == 0 && error != QNetworkReply::NoError) {
        // The address carries a signature: only the error kind is logged, never the URL.
        outcome.error = QStringLiteral("Network error %1").arg(int(error));
        Q_UNUSED(errorText)
    }
    co_return outcome;
}

bool uploadCancelled(const FileUploadCallbacks &callbacks)
{
    return callbacks.isCancelled && callbacks.isCancelled();
}

} // namespace

QString FileUploadService::mimeTypeForFile(const QString &name)
{
    static const QHash<QString, QString> types = [] {
        const QList<std::pair<const char *, const char *>> rows = {
            {"image/png", "png"}, {"image/jpeg", "jpg jpeg"}, {"image/gif", "gif"}, {"image/webp", "webp"},
            {"image/svg+xml", "svg"}, {"image/bmp", "bmp"}, {"image/avif", "avif"}, {"image/heic", "heic heif"},
            {"audio/mpeg", "mp3"}, {"audio/wav", "wav"}, {"audio/ogg", "ogg opus"}, {"audio/mp4", "m4a"},
            {"audio/aac", "aac"}, {"audio/flac", "flac"}, {"video/mp4", "mp4 m4v"}, {"video/webm", "webm"},
            {"video/quicktime", "mov"}, {"video/x-matroska", "mkv"}, {"video/x-msvideo", "avi"},
            {"application/pdf", "pdf"}, {"application/msword", "doc"},
            {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx"},
            {"application/vnd.ms-excel", "xls"},
            {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx"},
            {"application/vnd.ms-powerpoint", "ppt"},
            {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "pptx"},
            {"text/csv", "csv"},
            {"text/plain", "txt log ts py java kt swift go rs c cpp h sql yaml yml"},
            {"text/markdown", "md"}, {"application/rtf", "rtf"}, {"application/zip", "zip"},
            {"application/vnd.rar", "rar"}, {"application/x-7z-compressed", "7z"}, {"application/x-tar", "tar"},
            {"application/gzip", "gz"}, {"application/json", "json"}, {"application/xml", "xml"},
            {"text/html", "html htm"}, {"text/css", "css"}, {"text/javascript", "js mjs"}};
        QHash<QString, QString> table;
        for (const auto &[type, extensions] : rows)
            for (const QString &extension : QString::fromLatin1(extensions).split(u' '))
                table.insert(extension, QString::fromLatin1(type));
        return table;
    }();
    const QString lower = name.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    if (dot < 0 || dot == lower.size() - 1)
        return QStringLiteral("application/octet-stream");
    return types.value(lower.mid(dot + 1), QStringLiteral("application/octet-stream"));
}

bool FileUploadService::isDirectOnlyPurpose(const QString &purpose)
{
    static const QSet<QString> directOnly = {
        QStringLiteral("avatar"),         QStringLiteral("banner"),         QStringLiteral("user_banner"),
        QStringLiteral("profile_banner"), QStringLiteral("academy_icon"),   QStringLiteral("academy_banner"),
        QStringLiteral("group_icon"),     QStringLiteral("group_banner")};
    return directOnly.contains(purpose);
}

QJsonObject FileUploadService::presignBody(const QString &filename, qint64 size, const QString &contentType,
                                           const FileUploadTarget &target)
{
    QJsonObject body{{QStringLiteral("filename"), filename},
                     {QStringLiteral("size"), size},
                     {QStringLiteral("content_type"), contentType},
                     {QStringLiteral("purpose"), target.purpose}};
    if (target.channelId && *target.channelId != 0)
        body.insert(QStringLiteral("channel_id"), *target.channelId);
    return body;
}

ApiQueryParams FileUploadService::directFields(const FileUploadTarget &target)
{
    ApiQueryParams fields{{QStringLiteral("purpose"), target.purpose}};
    const auto add = [&](const char *key, const std::optional<qint64> &id) {
        if (id && *id != 0)
            fields.append({QString::fromLatin1(key), QString::number(*id)});
    };
    add("channel_id", target.channelId);
    add("academy_id", target.academyId);
    add("group_id", target.groupId);
    return fields;
}

std::optional<FileUploadService::PresignAnswer> FileUploadService::readPresignAnswer(const QJsonObject &json)
{
    const QString uploadUrl = json.value(QStringLiteral("upload_url")).toString();
    QString publicUrl = json.value(QStringLiteral("url")).toString();
    if (json.value(QStringLiteral("url")).isNull() || json.value(QStringLiteral("url")).isUndefined())
        publicUrl = json.value(QStringLiteral("public_url")).toString();
    if (uploadUrl.isEmpty() || publicUrl.isEmpty())
        return std::nullopt;
    const QUrl address(uploadUrl, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative() || address.host().isEmpty() || !address.userInfo().isEmpty())
        return std::nullopt;
    const QString scheme = address.scheme().toLower();
    const bool loopbackBackend = uploadIsLoopbackHost(AppSettings::backendUrl().host());
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopbackBackend))
        return std::nullopt;
    return PresignAnswer{address, publicUrl};
}

QJsonObject FileUploadService::presignedResult(const QString &url, const QString &filename, qint64 size,
                                               const QString &contentType)
{
    return {{QStringLiteral("url"), url},
            {QStringLiteral("filename"), filename},
            {QStringLiteral("size"), size},
            {QStringLiteral("content_type"), contentType}};
}

std::optional<QJsonObject> FileUploadService::directResult(const QJsonObject &answer, const QString &filename,
                                                           qint64 size, const QString &contentType)
{
    const QJsonValue url = answer.value(QStringLiteral("url"));
    if (url.isNull() || url.isUndefined())
        return std::nullopt;
    const auto orNull = [](const QJsonValue &value) { return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value; };
    QJsonValue thumbnail = answer.value(QStringLiteral("thumbnail_url"));
    if (thumbnail.isUndefined() || thumbnail.isNull())
        thumbnail = answer.value(QStringLiteral("thumbnail"));
    QJsonObject result = presignedResult(url.toString(), filename, size, contentType);
    result.insert(QStringLiteral("url"), url);
    result.insert(QStringLiteral("width"), orNull(answer.value(QStringLiteral("width"))));
    result.insert(QStringLiteral("height"), orNull(answer.value(QStringLiteral("height"))));
    result.insert(QStringLiteral("thumbnail_url"), orNull(thumbnail));
    result.insert(QStringLiteral("duration"), orNull(answer.value(QStringLiteral("duration"))));
    return result;
}

QCoro::Task<std::optional<QJsonObject>> FileUploadService::uploadFileWithPresignOrDirect(QString filePath, QString filename,
                                                                                         qint64 size, QString contentType,
                                                                                         FileUploadTarget target,
                                                                                         FileUploadCallbacks callbacks)
{
    if (!ApiClient::requireOnline() || uploadCancelled(callbacks) || size > maxUploadBytes)
        co_return std::nullopt;

    if (!isDirectOnlyPurpose(target.purpose)) {
        const QJsonObject body = presignBody(filename, size, contentType, target);
        const QString path = presignPath;
        const std::optional<QJsonValue> bodyValue = QJsonValue(body);
        const ApiResponse presign = co_await ApiClient::post(path, bodyValue);
        if (uploadCancelled(callbacks))
            co_return std::nullopt;
        const std::optional<PresignAnswer> answer = presign.isSuccess() ? readPresignAnswer(presign.json()) : std::nullopt;
        if (answer) {
            const QUrl uploadUrl = answer->uploadUrl;
            const PutOutcome put = co_await uploadPresignedPut(uploadUrl, filePath, size, contentType, callbacks);
            if (put.ok)
                co_return presignedResult(answer->publicUrl, filename, size, contentType);
            if (put.cancelled || uploadCancelled(callbacks))
                co_return std::nullopt;
            if (!put.error.isEmpty())
                qDebug().noquote() << "[FileUploadService] Presigned upload fallback: " + put.error;
        }
    }

    if (uploadCancelled(callbacks))
        co_return std::nullopt;
    UploadFileOptions options;
    options.contentType = contentType;
    options.onProgress = callbacks.onProgress;
    options.onCancelReady = callbacks.onCancelReady;
    options.isCancelled = callbacks.isCancelled;
    const ApiQueryParams fields = directFields(target);
    const ApiResponse response = co_await ApiUpload::uploadFile(filePath, fields, options);
    if (response.isSuccess())
        co_return directResult(response.json(), filename, size, contentType);
    const QString message = response.errorMessage();
    if (!message.isEmpty() && callbacks.onError && !ApiUpload::isCancelled(response))
        callbacks.onError(message);
    co_return std::nullopt;
}
