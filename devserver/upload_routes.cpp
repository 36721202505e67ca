#include "upload_routes.h"

#include "access_rule.h"
#include "dev_json.h"
#include "dev_router.h"
#include "multipart_form.h"
#include "token_registry.h"
#include "upload_store.h"
#include "video_to_gif_route.h"

#include <QRegularExpression>

namespace {
using Status = QHttpServerResponder::StatusCode;

QString safeName(const QString &fileName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = fileName;
    name.replace(unsafe, QStringLiteral("_"));
    return name.left(100);
}

// The single "file" part of an upload, or the error answer.
std::variant<MultipartForm::Part, QHttpServerResponse> filePart(const DevRequest &request)
{
    const QByteArray body = request.http.body();
    if (body.size() > UploadRoutes::kMaxUploadBytes)
        return DevJson::error(Status::PayloadTooLarge, QStringLiteral("Request body too large"));
    const auto form = MultipartForm::parse(AccessRule::header(request.http, QByteArrayLiteral("Content-Type")), body);
    if (!form)
        return DevJson::error(Status::BadRequest, QStringLiteral("Malformed multipart body"));
    const MultipartForm::Part *file = form->part(QStringLiteral("file"));
    if (!file || file->fileName.isEmpty())
        return DevJson::error(Status::BadRequest, QStringLiteral("A file part named \"file\" is required"));
    return *file;
}

QHttpServerResponse upload(UploadStore &store, const DevRequest &request)
{
    auto part = filePart(request);
    if (auto *refused = std::get_if<QHttpServerResponse>(&part))
        return std::move(*refused);
    const auto &file = std::get<MultipartForm::Part>(part);
    const QString stored = TokenRegistry::randomValue(16) + QLatin1Char('-') + safeName(file.fileName);
    const QByteArray contentType = file.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : file.contentType;
    store.put(stored, {contentType, file.data});

    QUrl url = request.http.url();
    url.setQuery(QString());
    url.setPath(QStringLiteral("/api/v1/files/uploads/") + stored);
    return DevJson::reply(QJsonObject{{QStringLiteral("url"), url.toString()},
                                      {QStringLiteral("filename"), file.fileName},
                                      {QStringLiteral("size"), file.data.size()},
                                      {QStringLiteral("content_type"), QString::fromLatin1(contentType)},
                                      {QStringLiteral("purpose"), request.query.queryItemValue(QStringLiteral("purpose"), QUrl::FullyDecoded)},
                                      {QStringLiteral("width"), QJsonValue::Null},
                                      {QStringLiteral("height"), QJsonValue::Null},
                                      {QStringLiteral("thumbnail_url"), QJsonValue::Null},
                                      {QStringLiteral("duration"), QJsonValue::Null}});
}

// Pictures the client shows inline; anything else an uploader names (HTML, SVG, scripts) is
// only ever a download, so a file can't run as a page of this origin.
bool isInlineImage(const QByteArray &contentType)
{
    static const QList<QByteArray> allowed{"image/png", "image/jpeg", "image/gif", "image/webp"};
    return allowed.contains(contentType.trimmed().toLower());
}

QHttpServerResponse serveUpload(const UploadStore &store, const QString &name)
{
    const UploadStore::File *file = store.find(name);
    if (!file)
        return DevJson::error(Status::NotFound, QStringLiteral("not_found"));
    QHttpServerResponse response(file->contentType, file->data);
    response.setHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    if (!isInlineImage(file->contentType)) {
        // The stored name is already reduced to [A-Za-z0-9._-].
        response.setHeader(QByteArrayLiteral("Content-Disposition"), "attachment; filename=\"" + name.toLatin1() + '"');
    }
    return response;
}
} // namespace

void UploadRoutes::install(DevRouter &router, UploadStore &store)
{
    const auto post = QHttpServerRequest::Method::Post;
    router.add(post, QStringLiteral("/api/v1/upload"), [&store](const DevRequest &r) { return upload(store, r); });
    VideoToGifRoute::install(router);
    router.get(QStringLiteral("/api/v1/files/uploads/{name}"),
               [&store](const DevRequest &r) { return serveUpload(store, r.param(QStringLiteral("name"))); });
}
