#include "services/academy_media_service.h"

#include "models/ws_event.h"
#include "services/api_client.h"
#include "services/api_upload.h"
#include "services/websocket_service.h"
#include "utils/app_clock.h"
#include "utils/deferred.h"

#include <QDebug>
#include <QJsonArray>
#include <QSharedPointer>

struct AcademyMediaFetch {
    Deferred<std::optional<CustomEmoji>> result;
};

struct AcademyMediaLoad {
    Deferred<bool> done;
};

namespace {

QString mediaPathId(qint64 id)
{
    return QString::number(id);
}

void mediaLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[AcademyMediaService] ") + line;
}

QCoro::Task<void> mediaAwaitLoad(QSharedPointer<AcademyMediaLoad> load)
{
    co_await load->done;
}

QCoro::Task<void> mediaDetached(QCoro::Task<void> task)
{
    co_await task;
}

} // namespace

AcademyMediaService &AcademyMediaService::instance()
{
    static AcademyMediaService *service = new AcademyMediaService();
    return *service;
}

void AcademyMediaService::notifyMediaChanged()
{
    ++m_mediaRevision;
    emit mediaRevisionChanged();
}

void AcademyMediaService::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void AcademyMediaService::setUser(std::optional<qint64> userId)
{
    if (userId == m_userId)
        return;
    m_userId = userId;
    ++m_accountEpoch;
    m_loaded = false;
    m_reloadRequested = false;
    m_loadInFlight.reset();
    m_emojiById.clear();
    m_emojiByName.clear();
    m_stickerById.clear();
    m_myEmojiIds.clear();
    m_fetches.clear();
    m_missUntil.clear();
    m_missOrder.clear();
    m_emojiGroups.clear();
    m_stickerGroups.clear();
    setLoading(false);
    notifyMediaChanged();
}

QCoro::Task<void> AcademyMediaService::loadMyMedia(bool force)
{
    if (!m_userId)
        co_return;
    if (m_loadInFlight) {
        if (force)
            m_reloadRequested = true;
        const QSharedPointer<AcademyMediaLoad> running = *m_loadInFlight;
        co_await mediaAwaitLoad(running);
        co_return;
    }
    if (m_loaded && !force)
        co_return;
    const quint64 epoch = m_accountEpoch;
    const auto load = QSharedPointer<AcademyMediaLoad>::create();
    m_loadInFlight = load;
    co_await runLoad(epoch);
    if (epoch == m_accountEpoch)
        m_loadInFlight.reset();
    load->done.resolve(true);
    if (epoch != m_accountEpoch)
        co_return;
    if (m_reloadRequested) {
        m_reloadRequested = false;
        co_await loadMyMedia(true);
    }
}

QCoro::Task<void> AcademyMediaService::runLoad(quint64 epoch)
{
    setLoading(true);
    const QString emojiPath = QStringLiteral("/api/v1/users/@me/emojis");
    const QString stickerPath = QStringLiteral("/api/v1/users/@me/stickers");
    QCoro::Task<ApiResponse> emojiRequest = ApiClient::get(emojiPath);
    QCoro::Task<ApiResponse> stickerRequest = ApiClient::get(stickerPath);
    const ApiResponse emojis = co_await std::move(emojiRequest);
    const ApiResponse stickers = co_await std::move(stickerRequest);
    if (epoch != m_accountEpoch)
        co_return;
    if (emojis.isSuccess()) {
        m_missUntil.clear();
        m_missOrder.clear();
        QList<AcademyEmojiGroup> groups;
        for (const QJsonValue &value : emojis.jsonList())
            if (value.isObject())
                groups.append(AcademyEmojiGroup::fromJson(value.toObject()));
        for (const qint64 id : std::as_const(m_myEmojiIds))
            m_emojiById.remove(id);
        m_myEmojiIds.clear();
        m_emojiByName.clear();
        for (const AcademyEmojiGroup &group : std::as_const(groups)) {
            for (const CustomEmoji &emoji : group.emojis) {
                m_myEmojiIds.insert(emoji.id);
                m_emojiById.insert(emoji.id, emoji);
                const QString key = emoji.name.toLower();
                if (!m_emojiByName.contains(key))
                    m_emojiByName.insert(key, emoji);
            }
        }
        m_emojiGroups = groups;
    } else {
        mediaLog(QStringLiteral("loadMyMedia notice: emoji HTTP %1").arg(emojis.statusCode()));
    }
    if (stickers.isSuccess()) {
        QList<AcademyStickerGroup> groups;
        for (const QJsonValue &value : stickers.jsonList())
            if (value.isObject())
                groups.append(AcademyStickerGroup::fromJson(value.toObject()));
        m_stickerById.clear();
        for (const AcademyStickerGroup &group : std::as_const(groups))
            for (const Sticker &sticker : group.stickers)
                m_stickerById.insert(sticker.id, sticker);
        m_stickerGroups = groups;
    } else {
        mediaLog(QStringLiteral("loadMyMedia notice: sticker HTTP %1").arg(stickers.statusCode()));
    }
    m_loaded = emojis.isSuccess() && stickers.isSuccess();
    notifyMediaChanged();
    setLoading(false);
}

std::optional<CustomEmoji> AcademyMediaService::getEmojiById(qint64 id) const
{
    if (const auto it = m_emojiById.constFind(id); it != m_emojiById.constEnd())
        return it.value();
    return std::nullopt;
}

std::optional<CustomEmoji> AcademyMediaService::getEmojiByName(const QString &name) const
{
    if (const auto it = m_emojiByName.constFind(name.toLower()); it != m_emojiByName.constEnd())
        return it.value();
    return std::nullopt;
}

std::optional<Sticker> AcademyMediaService::getStickerById(qint64 id) const
{
    if (const auto it = m_stickerById.constFind(id); it != m_stickerById.constEnd())
        return it.value();
    return std::nullopt;
}

void AcademyMediaService::cacheCustomEmoji(const CustomEmoji &emoji)
{
    if (emoji.id < 1)
        return;
    const std::optional<CustomEmoji> replaced = getEmojiById(emoji.id);
    m_emojiById.insert(emoji.id, emoji);
    if (m_myEmojiIds.contains(emoji.id) && !emoji.name.isEmpty()) {
        if (replaced) {
            const QString oldKey = replaced->name.toLower();
            if (const auto it = m_emojiByName.constFind(oldKey); it != m_emojiByName.constEnd() && it->id == emoji.id)
                m_emojiByName.remove(oldKey);
        }
        const QString key = emoji.name.toLower();
        if (!m_emojiByName.contains(key))
            m_emojiByName.insert(key, emoji);
    }
    if (!(replaced && replaced->name == emoji.name && replaced->assetUrl == emoji.assetUrl
          && replaced->isAnimated == emoji.isAnimated))
        notifyMediaChanged();
}

QCoro::Task<std::optional<CustomEmoji>> AcademyMediaService::fetchEmojiById(qint64 id)
{
    if (id < 1)
        co_return std::nullopt;
    if (auto known = getEmojiById(id))
        co_return known;
    if (const auto it = m_missUntil.constFind(id); it != m_missUntil.constEnd()) {
        if (AppClock::nowMs() < it.value())
            co_return std::nullopt;
        m_missUntil.remove(id);
        m_missOrder.removeOne(id);
    }
    if (const auto it = m_fetches.constFind(id); it != m_fetches.constEnd()) {
        const QSharedPointer<AcademyMediaFetch> pending = it.value();
        const std::optional<CustomEmoji> shared = co_await pending->result;
        co_return shared;
    }
    const auto pending = QSharedPointer<AcademyMediaFetch>::create();
    m_fetches.insert(id, pending);
    const quint64 epoch = m_accountEpoch;
    const std::optional<CustomEmoji> result = co_await runFetch(id, epoch);
    if (epoch == m_accountEpoch)
        m_fetches.remove(id);
    pending->result.resolve(result);
    co_return result;
}

QCoro::Task<std::optional<CustomEmoji>> AcademyMediaService::runFetch(qint64 id, quint64 epoch)
{
    const QString path = QStringLiteral("/api/v1/emojis/") + mediaPathId(id);
    const ApiResponse response = co_await ApiClient::get(path);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (response.isSuccess() && !response.json().isEmpty()) {
        const CustomEmoji emoji = CustomEmoji::fromJson(response.json());
        if (emoji.id != id)
            co_return std::nullopt;
        cacheCustomEmoji(emoji);
        co_return emoji;
    }
    if (response.statusCode() == 404) {
        if (m_missOrder.size() >= missCacheLimit)
            m_missUntil.remove(m_missOrder.takeFirst());
        m_missUntil.insert(id, AppClock::nowMs() + missRetryMs);
        m_missOrder.append(id);
    } else if (!response.isSuccess()) {
        mediaLog(QStringLiteral("fetchEmojiById(%1) notice: HTTP %2").arg(id).arg(response.statusCode()));
    }
    co_return std::nullopt;
}

QList<CustomEmoji> AcademyMediaService::searchEmojis(const QString &query) const
{
    if (query.isEmpty())
        return {};
    const QString q = query.toLower().trimmed();
    QList<CustomEmoji> found;
    for (const AcademyEmojiGroup &group : m_emojiGroups)
        for (const CustomEmoji &emoji : group.emojis)
            if (emoji.name.toLower().contains(q))
                found.append(emoji);
    return found;
}

QList<Sticker> AcademyMediaService::searchStickers(const QString &query) const
{
    if (query.isEmpty())
        return {};
    const QString q = query.toLower().trimmed();
    QList<Sticker> found;
    for (const AcademyStickerGroup &group : m_stickerGroups)
        for (const Sticker &sticker : group.stickers)
            if (sticker.name.toLower().contains(q) || sticker.tags.toLower().contains(q)
                || sticker.description.toLower().contains(q))
                found.append(sticker);
    return found;
}

QCoro::Task<QList<CustomEmoji>> AcademyMediaService::getAcademyEmojis(qint64 academyId)
{
    const quint64 epoch = m_accountEpoch;
    const QString path = QStringLiteral("/api/v1/academies/%1/emojis").arg(academyId);
    const ApiResponse response = co_await ApiClient::get(path);
    QList<CustomEmoji> list;
    if (epoch != m_accountEpoch || !response.isSuccess())
        co_return list;
    for (const QJsonValue &value : response.jsonList()) {
        if (!value.isObject())
            continue;
        const CustomEmoji emoji = CustomEmoji::fromJson(value.toObject());
        cacheCustomEmoji(emoji);
        list.append(emoji);
    }
    co_return list;
}

QCoro::Task<QList<Sticker>> AcademyMediaService::getAcademyStickers(qint64 academyId)
{
    const quint64 epoch = m_accountEpoch;
    const QString path = QStringLiteral("/api/v1/academies/%1/stickers").arg(academyId);
    const ApiResponse response = co_await ApiClient::get(path);
    QList<Sticker> list;
    if (epoch != m_accountEpoch || !response.isSuccess())
        co_return list;
    for (const QJsonValue &value : response.jsonList()) {
        if (!value.isObject())
            continue;
        const Sticker sticker = Sticker::fromJson(value.toObject());
        m_stickerById.insert(sticker.id, sticker);
        list.append(sticker);
    }
    co_return list;
}

void AcademyMediaService::reloadLater()
{
    // Held by the coroutine frame itself; ends on its own.
    mediaDetached(loadMyMedia(true));
}

QCoro::Task<std::optional<CustomEmoji>> AcademyMediaService::createAcademyEmoji(qint64 academyId, QByteArray bytes,
                                                                                QString fileName, bool isAnimated,
                                                                                QString name)
{
    const quint64 epoch = m_accountEpoch;
    const ApiQueryParams fields{{QStringLiteral("purpose"), QStringLiteral("custom_emoji")},
                                {QStringLiteral("academy_id"), QString::number(academyId)}};
    const ApiResponse upload = co_await ApiUpload::uploadBytes(bytes, fileName, fields);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (!upload.isSuccess()) {
        mediaLog(QStringLiteral("Emoji upload error: ") + upload.errorMessage());
        co_return std::nullopt;
    }
    const QString url = upload.json().value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        co_return std::nullopt;
    const QString path = QStringLiteral("/api/v1/academies/%1/emojis").arg(academyId);
    const std::optional<QJsonValue> body = QJsonValue(QJsonObject{{QStringLiteral("name"), name.trimmed()},
                                                                  {QStringLiteral("asset_url"), url},
                                                                  {QStringLiteral("is_animated"), isAnimated}});
    const ApiResponse created = co_await ApiClient::post(path, body);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (!created.isSuccess()) {
        mediaLog(QStringLiteral("createAcademyEmoji error: HTTP %1").arg(created.statusCode()));
        co_return std::nullopt;
    }
    const CustomEmoji emoji = CustomEmoji::fromJson(created.json());
    cacheCustomEmoji(emoji);
    reloadLater();
    co_return emoji;
}

QCoro::Task<std::optional<CustomEmoji>> AcademyMediaService::updateAcademyEmoji(qint64 academyId, qint64 emojiId, QString name)
{
    const quint64 epoch = m_accountEpoch;
    const QString path = QStringLiteral("/api/v1/academies/%1/emojis/%2").arg(academyId).arg(emojiId);
    const QJsonObject body{{QStringLiteral("name"), name.trimmed()}};
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (!response.isSuccess()) {
        mediaLog(QStringLiteral("updateAcademyEmoji error: HTTP %1").arg(response.statusCode()));
        co_return std::nullopt;
    }
    const CustomEmoji emoji = CustomEmoji::fromJson(response.json());
    cacheCustomEmoji(emoji);
    reloadLater();
    co_return emoji;
}

void AcademyMediaService::removeEmoji(qint64 id)
{
    if (!m_emojiById.remove(id))
        return;
    for (auto it = m_emojiByName.begin(); it != m_emojiByName.end();)
        it = it->id == id ? m_emojiByName.erase(it) : std::next(it);
}

QCoro::Task<bool> AcademyMediaService::deleteAcademyEmoji(qint64 academyId, qint64 emojiId)
{
    const quint64 epoch = m_accountEpoch;
    const QString path = QStringLiteral("/api/v1/academies/%1/emojis/%2").arg(academyId).arg(emojiId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (epoch != m_accountEpoch)
        co_return false;
    if (!response.isSuccess()) {
        mediaLog(QStringLiteral("deleteAcademyEmoji error: HTTP %1").arg(response.statusCode()));
        co_return false;
    }
    removeEmoji(emojiId);
    notifyMediaChanged();
    reloadLater();
    co_return true;
}

QCoro::Task<std::optional<Sticker>> AcademyMediaService::createAcademySticker(qint64 academyId, QByteArray bytes,
                                                                             QString description, QString fileName,
                                                                             QString format, bool isAnimated,
                                                                             QString name, QString tags)
{
    const quint64 epoch = m_accountEpoch;
    const ApiQueryParams fields{{QStringLiteral("purpose"), QStringLiteral("custom_sticker")},
                                {QStringLiteral("academy_id"), QString::number(academyId)}};
    const ApiResponse upload = co_await ApiUpload::uploadBytes(bytes, fileName, fields);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (!upload.isSuccess()) {
        mediaLog(QStringLiteral("Sticker upload error: ") + upload.errorMessage());
        co_return std::nullopt;
    }
    const QString url = upload.json().value(QStringLiteral("url")).toString();
    if (url.isEmpty())
        co_return std::nullopt;
    const QString path = QStringLiteral("/api/v1/academies/%1/stickers").arg(academyId);
    const std::optional<QJsonValue> body = QJsonValue(QJsonObject{
        {QStringLiteral("name"), name.trimmed()},         {QStringLiteral("description"), description.trimmed()},
        {QStringLiteral("tags"), tags.trimmed()},         {QStringLiteral("asset_url"), url},
        {QStringLiteral("format"), format},               {QStringLiteral("is_animated"), isAnimated}});
    const ApiResponse created = co_await ApiClient::post(path, body);
    if (epoch != m_accountEpoch)
        co_return std::nullopt;
    if (!created.isSuccess()) {
        mediaLog(QStringLiteral("createAcademySticker error: HTTP %1").arg(created.statusCode()));
        co_return std::nullopt;
    }
    const Sticker sticker = Sticker::fromJson(created.json());
    m_stickerById.insert(sticker.id, sticker);
    notifyMediaChanged();
    reloadLater();
    co_return sticker;
}

QCoro::Task<bool> AcademyMediaService::deleteAcademySticker(qint64 academyId, qint64 stickerId)
{
    const quint64 epoch = m_accountEpoch;
    const QString path = QStringLiteral("/api/v1/academies/%1/stickers/%2").arg(academyId).arg(stickerId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (epoch != m_accountEpoch)
        co_return false;
    if (!response.isSuccess()) {
        mediaLog(QStringLiteral("deleteAcademySticker error: HTTP %1").arg(response.statusCode()));
        co_return false;
    }
    m_stickerById.remove(stickerId);
    notifyMediaChanged();
    reloadLater();
    co_return true;
}

void AcademyMediaService::bindWebSocket(WebSocketService *service)
{
    QObject::disconnect(m_socketConnection);
    if (service)
        m_socketConnection = connect(service, &WebSocketService::events, this, &AcademyMediaService::handleSocketEvent);
}

void AcademyMediaService::handleSocketEvent(const WsEvent &event)
{
    static const QSet<QString> handled = {QStringLiteral("ACADEMY_EMOJIS_UPDATE"), QStringLiteral("ACADEMY_STICKERS_UPDATE"),
                                          QStringLiteral("READY"),                 QStringLiteral("MEMBER_JOIN"),
                                          QStringLiteral("MEMBER_LEAVE"),          QStringLiteral("ACADEMY_DELETE")};
    if (!handled.contains(event.t))
        return;
    const QJsonObject data = event.d.value_or(QJsonObject());
    if (event.t == QLatin1String("MEMBER_JOIN") || event.t == QLatin1String("MEMBER_LEAVE")) {
        qint64 user = data.value(QStringLiteral("user_id")).toInteger();
        if (user == 0)
            user = data.value(QStringLiteral("user")).toObject().value(QStringLiteral("id")).toInteger();
        if (user != 0 && m_userId && user != *m_userId)
            return;
    }
    if (event.t == QLatin1String("ACADEMY_EMOJIS_UPDATE") && data.value(QStringLiteral("action")).toString() == QLatin1String("delete")
        && data.contains(QStringLiteral("emoji_id"))) {
        qint64 id = data.value(QStringLiteral("emoji_id")).toInteger();
        if (id == 0)
            id = data.value(QStringLiteral("emoji_id")).toString().toLongLong();
        removeEmoji(id);
        notifyMediaChanged();
    }
    reloadLater();
}
