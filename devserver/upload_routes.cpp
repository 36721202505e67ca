#include "upload_routes.h"

#include "access_rule.h"
#include "dev_json.h"
#include "dev_router.h"
#include "multipart_form.h"
#include "token_registry.h"
#include "upload_store.h"
#include "video_to_gif_route.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <memory>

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
// Presigned uploads waiting for their PUT, by stored name: one PUT each, with the signature
// and the size the presign answer was given for.
struct PresignedSlot {
    QString signature;
    qint64 size = 0;
    QByteArray contentType;
};
using PresignedSlots = QHash<QString, PresignedSlot>;

const QSet<QString> &directOnlyPurposes()
{
    static const QSet<QString> purposes{QStringLiteral("avatar"),         QStringLiteral("banner"),
                                        QStringLiteral("user_banner"),    QStringLiteral("profile_banner"),
                                        QStringLiteral("academy_icon"),   QStringLiteral("academy_banner"),
                                        QStringLiteral("group_icon"),     QStringLiteral("group_banner")};
    return purposes;
}

QHttpServerResponse presign(PresignedSlots &pending, const QUrl &target, const DevRequest &request)
{
    const auto body = DevJson::objectBody(request.http.body());
    if (!body)
        return DevJson::error(Status::BadRequest, QStringLiteral("Invalid JSON body"));
    const QString fileName = QFileInfo(body->value(QStringLiteral("filename")).toString()).fileName();
    const qint64 size = body->value(QStringLiteral("size")).toInteger();
    const QString contentType = body->value(QStringLiteral("content_type")).toString();
    if (fileName.isEmpty() || contentType.isEmpty())
        return DevJson::error(Status::BadRequest, QStringLiteral("filename and content_type are required"));
    if (size < 1 || size > UploadRoutes::kMaxUploadBytes)
        return DevJson::error(Status::PayloadTooLarge, QStringLiteral("File size out of range"));
    if (directOnlyPurposes().contains(body->value(QStringLiteral("purpose")).toString()))
        return DevJson::error(Status::BadRequest, QStringLiteral("This purpose takes the direct upload"));
    const QString stored = TokenRegistry::randomValue(16) + QLatin1Char('-') + safeName(fileName);

    QUrl uploadUrl;
    QUrl publicUrl;
    if (target.isValid() && !target.isEmpty()) {
        // An outside storage host (nginx in the tests) takes the PUT and serves the file back.
        uploadUrl = target;
        uploadUrl.setPath(target.path() + QLatin1Char('/') + stored);
        publicUrl = uploadUrl;
    } else {
        const QString signature = TokenRegistry::randomValue(24);
        pending.insert(stored, {signature, size, contentType.toLatin1()});
        uploadUrl = request.http.url();
        uploadUrl.setPath(QStringLiteral("/presigned/") + stored);
        uploadUrl.setQuery(QStringLiteral("signature=") + signature);
        publicUrl = request.http.url();
        publicUrl.setQuery(QString());
        publicUrl.setPath(QStringLiteral("/api/v1/files/uploads/") + stored);
    }
    return DevJson::reply(QJsonObject{{QStringLiteral("upload_url"), uploadUrl.toString()},
                                      {QStringLiteral("url"), publicUrl.toString()},
                                      {QStringLiteral("expires_in"), 900}});
}

// The storage side of a presigned address: no session, only the signature it was issued with.
QHttpServerResponse presignedPut(PresignedSlots &pending, UploadStore &store, const DevRequest &request)
{
    const QString name = request.param(QStringLiteral("name"));
    const auto slot = pending.constFind(name);
    if (slot == pending.constEnd() || request.query.queryItemValue(QStringLiteral("signature")) != slot->signature)
        return DevJson::error(Status::Forbidden, QStringLiteral("SignatureDoesNotMatch"));
    const QByteArray body = request.http.body();
    if (body.size() != slot->size)
        return DevJson::error(Status::BadRequest, QStringLiteral("Content length does not match the signed size"));
    store.put(name, {slot->contentType, body});
    pending.erase(slot);
    return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
}
} // namespace

void UploadRoutes::install(DevRouter &router, UploadStore &store, std::function<QUrl()> presignTarget)
{
    const auto post = QHttpServerRequest::Method::Post;
    router.add(post, QStringLiteral("/api/v1/upload"), [&store](const DevRequest &r) { return upload(store, r); });
    const auto pending = std::make_shared<PresignedSlots>();
    router.add(post, QStringLiteral("/api/v1/upload/presign"),
               [pending, presignTarget](const DevRequest &r) { return presign(*pending, presignTarget ? presignTarget() : QUrl(), r); });
    router.add(QHttpServerRequest::Method::Put, QStringLiteral("/presigned/{name}"),
               [pending, &store](const DevRequest &r) { return presignedPut(*pending, store, r); });
    VideoToGifRoute::install(router);
    router.get(QStringLiteral("/api/v1/files/uploads/{name}"),
               [&store](const DevRequest &r) { return serveUpload(store, r.param(QStringLiteral("name"))); });
}
