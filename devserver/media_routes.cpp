#include "media_routes.h"

#include "access_rule.h"
#include "dev_json.h"
#include "dev_router.h"
#include "media_pictures.h"

#include <QSet>
#include <memory>

namespace {
using Status = QHttpServerResponder::StatusCode;
using Method = QHttpServerRequest::Method;

constexpr qint64 kAcademy = 1100000000000000001LL;
const QString kAcademyName = QStringLiteral("Olympiad Maths Academy");
constexpr qint64 kPrivateAcademyId = 1100000000000000777LL;
constexpr qint64 kPrivateEmojiId = 1700000000000000777LL;

struct MediaState {
    QList<QJsonObject> emojis;
    QList<QJsonObject> stickers;
    QSet<qint64> blocked;
    qint64 nextId = 1600000000000000100;
};

// Addresses point back at this server, whatever port it listens on.
QString mediaBase(const DevRequest &r)
{
    return QStringLiteral("http://") + QString::fromLatin1(AccessRule::header(r.http, QByteArrayLiteral("Host"))) + QStringLiteral("/media/");
}

QJsonObject mediaEmoji(qint64 id, const QString &name, bool animated)
{
    return {{"id", id}, {"academy_id", kAcademy}, {"name", name}, {"asset_path", QStringLiteral("emoji/%1.%2").arg(id).arg(animated ? "gif" : "png")},
            {"is_animated", animated}, {"creator_id", qint64(1200000000000000001)}, {"academy_name", kAcademyName},
            {"created_at", "2024-10-02T09:12:44Z"}, {"updated_at", "2024-10-02T09:12:44Z"}};
}

// The stored record with its asset path turned into an address of this server.
QJsonObject mediaWithAddress(QJsonObject object, const DevRequest &r)
{
    object.insert("asset_url", mediaBase(r) + object.take("asset_path").toString());
    return object;
}

QJsonArray mediaList(const QList<QJsonObject> &items, const DevRequest &r)
{
    QJsonArray array;
    for (const QJsonObject &item : items)
        array.append(mediaWithAddress(item, r));
    return array;
}

std::shared_ptr<MediaState> mediaSeed()
{
    auto state = std::make_shared<MediaState>();
    state->emojis = {mediaEmoji(1600000000000000001, "wave", false), mediaEmoji(1600000000000000002, "kvl_fire", true),
                     mediaEmoji(1600000000000000003, "brain", false), mediaEmoji(1600000000000000004, "check", false)};
    QJsonObject sticker = mediaEmoji(1610000000000000001, "Study cat", false);
    sticker.insert("asset_path", "stickers/1610000000000000001.png");
    sticker.insert("description", "A cat with a book");
    sticker.insert("tags", "cat, study");
    sticker.insert("format", "png");
    state->stickers = {sticker};
    return state;
}

// A picture (or sample document) for a media address; documents are only ever downloads.
QHttpServerResponse mediaFile(const QString &kind, const QString &name)
{
    const std::optional<MediaPictures::File> file = MediaPictures::file(kind, name);
    if (!file)
        return DevJson::error(Status::NotFound, QStringLiteral("not_found"));
    QHttpServerResponse response(file->contentType, file->data);
    response.setHeader(QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff"));
    response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("public, max-age=86400"));
    if (!file->inlinePicture)
        response.setHeader(QByteArrayLiteral("Content-Disposition"), "attachment; filename=\"" + name.toLatin1() + '"');
    return response;
}

QJsonObject gifItem(int n)
{
    // The client takes only https renditions, so the stand-in names them so; they are not fetched.
    const QString url = QStringLiteral("https://media.devserver.invalid/gifs/%1.gif").arg(n);
    return {{"id", n}, {"slug", QStringLiteral("devserver-gif-%1").arg(n)}, {"title", QStringLiteral("GIF %1").arg(n)},
            {"file", QJsonObject{{"md", QJsonObject{{"gif", QJsonObject{{"url", url}, {"width", 64}, {"height", 64}}}}}}}};
}

QHttpServerResponse gifPage(const DevRequest &r)
{
    if (r.param("key") != QLatin1String(MediaRoutes::kGifKey))
        return DevJson::error(Status::Unauthorized, QStringLiteral("bad key"));
    const int page = std::max(1, r.query.queryItemValue("page").toInt());
    const int perPage = std::clamp(r.query.queryItemValue("per_page").toInt(), 1, 50);
    QJsonArray items;
    for (int i = 0; i < perPage; ++i)
        items.append(gifItem((page - 1) * perPage + i + 1));
    return DevJson::reply(QJsonObject{{"result", true}, {"data", QJsonObject{{"data", items}, {"current_page", page}, {"has_next", page < 3}}}});
}

} // namespace

void MediaRoutes::install(DevRouter &router)
{
    const std::shared_ptr<MediaState> state = mediaSeed();
    router.get(QStringLiteral("/api/v1/users/@me/emojis"), [state](const DevRequest &r) {
        return DevJson::reply(QJsonArray{QJsonObject{{"academy_id", kAcademy}, {"academy_name", kAcademyName}, {"academy_icon", ""},
                                                     {"emojis", mediaList(state->emojis, r)}}});
    });
    router.get(QStringLiteral("/api/v1/users/@me/stickers"), [state](const DevRequest &r) {
        return DevJson::reply(QJsonArray{QJsonObject{{"academy_id", kAcademy}, {"academy_name", kAcademyName}, {"academy_icon", ""},
                                                     {"stickers", mediaList(state->stickers, r)}}});
    });
    router.get(QStringLiteral("/api/v1/emojis/{id}"), [state](const DevRequest &r) {
        for (const QJsonObject &emoji : state->emojis)
            if (emoji.value("id").toInteger() == r.idParam("id")) {
                QJsonObject details = mediaWithAddress(emoji, r);
                details.insert("academy_accessible", true);
                details.insert("academy_is_verified", true);
                details.insert("academy_member_count", 128);
                details.insert("academy_icon", "");
                return DevJson::reply(details);
            }
        // One emoji of an academy the sample user is not in: the inspector's private face.
        if (r.idParam("id") == kPrivateEmojiId)
            return DevJson::reply(QJsonObject{{"id", kPrivateEmojiId}, {"academy_id", kPrivateAcademyId}, {"name", "secret"},
                                              {"asset_url", ""}, {"is_animated", false}, {"academy_accessible", false},
                                              {"academy_name", "Private Lab"}});
        return DevJson::error(Status::NotFound, QStringLiteral("Emoji not found"));
    });
    router.get(QStringLiteral("/api/v1/academies/{id}/emojis"), [state](const DevRequest &r) {
        return DevJson::reply(r.idParam("id") == kAcademy ? mediaList(state->emojis, r) : QJsonArray());
    });
    router.get(QStringLiteral("/api/v1/academies/{id}/stickers"), [state](const DevRequest &r) {
        return DevJson::reply(r.idParam("id") == kAcademy ? mediaList(state->stickers, r) : QJsonArray());
    });
    router.add(Method::Post, QStringLiteral("/api/v1/academies/{id}/emojis"), [state](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        const QString name = body ? body->value("name").toString().trimmed() : QString();
        if (name.size() < 2 || name.size() > 32)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid emoji name"));
        QJsonObject emoji = mediaEmoji(state->nextId++, name, body->value("is_animated").toBool());
        state->emojis.append(emoji);
        return DevJson::reply(mediaWithAddress(emoji, r), Status::Created);
    });
    router.add(Method::Patch, QStringLiteral("/api/v1/academies/{id}/emojis/{emoji}"), [state](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        for (QJsonObject &emoji : state->emojis)
            if (emoji.value("id").toInteger() == r.idParam("emoji") && body) {
                emoji.insert("name", body->value("name").toString().trimmed());
                return DevJson::reply(mediaWithAddress(emoji, r));
            }
        return DevJson::error(Status::NotFound, QStringLiteral("Emoji not found"));
    });
    router.add(Method::Delete, QStringLiteral("/api/v1/academies/{id}/emojis/{emoji}"), [state](const DevRequest &r) {
        const qsizetype before = state->emojis.size();
        state->emojis.removeIf([&](const QJsonObject &e) { return e.value("id").toInteger() == r.idParam("emoji"); });
        return before == state->emojis.size() ? DevJson::error(Status::NotFound, QStringLiteral("Emoji not found"))
                                              : DevJson::reply(QJsonObject{});
    });
    router.add(Method::Post, QStringLiteral("/api/v1/users/{id}/block"), [state](const DevRequest &r) {
        if (r.idParam("id") < 1)
            return DevJson::error(Status::BadRequest, QStringLiteral("Invalid user"));
        state->blocked.insert(r.idParam("id"));
        return DevJson::reply(QJsonObject{{"blocked", true}});
    });
    router.add(Method::Delete, QStringLiteral("/api/v1/users/{id}/block"), [state](const DevRequest &r) {
        state->blocked.remove(r.idParam("id"));
        return DevJson::reply(QJsonObject{{"blocked", false}});
    });
    router.add(Method::Post, QStringLiteral("/api/v1/reports"), [](const DevRequest &r) {
        const auto body = DevJson::objectBody(r.http.body());
        if (!body || body->value("reason").toString().isEmpty())
            return DevJson::error(Status::BadRequest, QStringLiteral("A reason is required"));
        return DevJson::reply(QJsonObject{{"id", 1}, {"status", "open"}}, Status::Created);
    });
    router.get(QStringLiteral("/media/{kind}/{name}"), [](const DevRequest &r) { return mediaFile(r.param("kind"), r.param("name")); });
    // Attachments live in a folder per channel.
    router.get(QStringLiteral("/media/{kind}/{folder}/{name}"), [](const DevRequest &r) { return mediaFile(r.param("kind"), r.param("name")); });
    router.get(QStringLiteral("/gif-service/{key}/gifs/search"), [](const DevRequest &r) { return gifPage(r); });
    router.get(QStringLiteral("/gif-service/{key}/gifs/trending"), [](const DevRequest &r) { return gifPage(r); });
    router.add(Method::Post, QStringLiteral("/gif-service/{key}/gifs/share/{slug}"), [](const DevRequest &) { return DevJson::reply(QJsonObject{}); });
}
