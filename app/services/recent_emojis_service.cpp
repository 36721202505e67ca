#include "services/recent_emojis_service.h"

#include "models/custom_emoji.h"
#include "models/json_read.h"
#include "services/api_client.h"
#include "services/media_preferences.h"
#include "utils/app_timer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrl>

namespace {

const QString kRecentListEmojis = QStringLiteral("recent_emojis");
const QString kRecentListReactions = QStringLiteral("recent_reactions");
const QString kRecentListStickers = QStringLiteral("recent_stickers");
const QString kRecentListGifs = QStringLiteral("recent_gifs");

struct RecentLists {
    QStringList emojis;
    QStringList reactions;
    QList<Sticker> stickers;
    QStringList gifs;

    QStringList &texts(const QString &key) { return key == kRecentListEmojis ? emojis : key == kRecentListReactions ? reactions : gifs; }
};

struct RecentState {
    RecentLists media;
    RecentLists pending;
    QHash<QString, int> revisions;
    std::optional<qint64> activeUserId;
    quint64 generation = 0;
    std::optional<Timestamp> cloudUpdatedAt;
    int syncFailures = 0;
    AppTimer::Id syncTimer = 0;
    AppTimer *syncTimerOwner = nullptr;
    bool flushInFlight = false;
    quint64 flushGeneration = 0;
};

RecentState &recentState()
{
    static RecentState state = [] {
        RecentState s;
        s.media.emojis = RecentEmojisService::defaultEmojis();
        s.media.reactions = RecentEmojisService::defaultReactions();
        return s;
    }();
    return state;
}

bool recentSameStickers(const QList<Sticker> &a, const QList<Sticker> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].assetUrl != b[i].assetUrl)
            return false;
    return true;
}

void recentLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[RecentEmojisService] ") + line;
}

QJsonArray recentTextsJson(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

QJsonArray recentStickersJson(const QList<Sticker> &stickers)
{
    QJsonArray array;
    for (const Sticker &sticker : stickers)
        array.append(sticker.toJson().toJsonObject());
    return array;
}

QList<Sticker> recentStickersFrom(const QJsonArray &array)
{
    QList<Sticker> stickers;
    for (const QJsonValue &value : array)
        if (value.isObject())
            stickers.append(Sticker::fromJson(value.toObject()));
    return RecentEmojisService::cleanStickers(stickers);
}

QJsonObject recentListsJson(const RecentLists &lists)
{
    return {{kRecentListEmojis, recentTextsJson(lists.emojis)},
            {kRecentListReactions, recentTextsJson(lists.reactions)},
            {kRecentListStickers, recentStickersJson(lists.stickers)},
            {kRecentListGifs, recentTextsJson(lists.gifs)}};
}

void recentReadLists(const QJsonObject &json, RecentLists &into)
{
    for (const QString &key : {kRecentListEmojis, kRecentListReactions, kRecentListGifs})
        if (json.value(key).isArray())
            into.texts(key) = RecentEmojisService::cleanTexts(key, JsonRead::stringList(json.value(key)));
    if (json.value(kRecentListStickers).isArray())
        into.stickers = recentStickersFrom(json.value(kRecentListStickers).toArray());
}

void recentPublish(const RecentLists &before)
{
    const RecentState &s = recentState();
    if (before.emojis != s.media.emojis || before.reactions != s.media.reactions || before.gifs != s.media.gifs
        || !recentSameStickers(before.stickers, s.media.stickers))
        emit RecentEmojisService::instance().changed();
}

void recentPersist()
{
    RecentState &s = recentState();
    if (!s.activeUserId)
        return;
    const QJsonObject stored{{QStringLiteral("media"), recentListsJson(s.media)},
                             {QStringLiteral("pending"), recentListsJson(s.pending)},
                             {QStringLiteral("updated_at"), s.cloudUpdatedAt ? QJsonValue(s.cloudUpdatedAt->toIsoString())
                                                                              : QJsonValue(QJsonValue::Null)}};
    MediaPreferences::current().setValue(RecentEmojisService::storageKey(*s.activeUserId),
                                         QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

void recentLoadAccount(qint64 userId)
{
    RecentState &s = recentState();
    const std::optional<QString> text = MediaPreferences::current().value(RecentEmojisService::storageKey(userId));
    if (!text)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (!document.isObject()) {
        recentLog(QStringLiteral("Cache notice: ") + error.errorString());
        return;
    }
    const QJsonObject json = document.object();
    s.cloudUpdatedAt = Timestamp::tryFromJson(json.value(QStringLiteral("updated_at")));
    const RecentLists before = s.media;
    if (json.value(QStringLiteral("media")).isObject())
        recentReadLists(json.value(QStringLiteral("media")).toObject(), s.media);
    if (json.value(QStringLiteral("pending")).isObject())
        recentReadLists(json.value(QStringLiteral("pending")).toObject(), s.pending);
    recentPublish(before);
}

void recentScheduleSync(int delayMs)
{
    RecentState &s = recentState();
    if (!s.activeUserId)
        return;
    if (s.syncTimer != 0 && s.syncTimerOwner)
        s.syncTimerOwner->cancel(s.syncTimer);
    s.syncTimerOwner = &AppTimer::current();
    s.syncTimer = s.syncTimerOwner->schedule(delayMs, [] {
        recentState().syncTimer = 0;
        RecentEmojisService::flushCloudSync();
    });
}

bool recentHasPending()
{
    const RecentState &s = recentState();
    return !s.pending.emojis.isEmpty() || !s.pending.reactions.isEmpty() || !s.pending.stickers.isEmpty()
        || !s.pending.gifs.isEmpty();
}

template<typename T>
QList<T> recentPrepend(const T &item, const QList<T> &list)
{
    QList<T> out{item};
    out.append(list);
    return out;
}

QCoro::Task<void> recentRecordText(QString listKey, QString text)
{
    RecentState &s = recentState();
    const QStringList cleaned = RecentEmojisService::cleanTexts(listKey, {text});
    if (cleaned.isEmpty())
        co_return;
    const RecentLists before = s.media;
    s.media.texts(listKey) = RecentEmojisService::cleanTexts(listKey, recentPrepend(cleaned.first(), s.media.texts(listKey)));
    if (s.activeUserId) {
        s.pending.texts(listKey) = RecentEmojisService::cleanTexts(listKey, recentPrepend(cleaned.first(), s.pending.texts(listKey)));
        ++s.revisions[listKey];
    }
    recentPublish(before);
    if (s.activeUserId) {
        recentScheduleSync(RecentEmojisService::syncDelayMs);
        recentPersist();
    }
    co_return;
}

} // namespace

RecentEmojisService &RecentEmojisService::instance()
{
    static RecentEmojisService *service = new RecentEmojisService();
    return *service;
}

QString RecentEmojisService::storageKey(qint64 userId)
{
    return QStringLiteral("korvel_recent_media_v2_") + QString::number(userId);
}

const QStringList &RecentEmojisService::defaultEmojis()
{
    static const QStringList emojis = {
        u"\u2764\uFE0F"_qs, u"\U0001F44D"_qs, u"\U0001F602"_qs, u"\U0001F525"_qs, u"\U0001F389"_qs, u"\u2728"_qs,
        u"\U0001F60A"_qs,   u"\U0001F64C"_qs, u"\U0001F44F"_qs, u"\U0001F4AF"_qs, u"\U0001F680"_qs, u"\U0001F440"_qs,
        u"\U0001F60D"_qs,   u"\U0001F914"_qs, u"\U0001F60E"_qs, u"\U0001F64F"_qs, u"\U0001F970"_qs, u"\U0001F62D"_qs,
        u"\U0001F923"_qs,   u"\U0001F480"_qs, u"\U0001F973"_qs, u"\U0001F609"_qs, u"\U0001F91D"_qs, u"\u2B50"_qs};
    return emojis;
}

const QStringList &RecentEmojisService::defaultReactions()
{
    static const QStringList reactions = {u"\u2764\uFE0F"_qs, u"\U0001F44D"_qs, u"\U0001F602"_qs, u"\U0001F389"_qs,
                                          u"\U0001F525"_qs};
    return reactions;
}

QString RecentEmojisService::identityOf(const QString &text)
{
    if (const auto tag = CustomEmoji::tryParseTag(text))
        return QStringLiteral("custom:") + QString::number(tag->id);
    return text;
}

QStringList RecentEmojisService::cleanTexts(const QString &listKey, const QStringList &items)
{
    const bool gifs = listKey == kRecentListGifs;
    QStringList out;
    QSet<QString> seen;
    for (const QString &item : items) {
        const QString t = item.trimmed();
        if (t.isEmpty() || t.size() > (gifs ? maxGifUrlLength : maxTextLength))
            continue;
        if (gifs) {
            const QUrl url(t, QUrl::StrictMode);
            const QString scheme = url.scheme().toLower();
            if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
                continue;
        }
        const QString identity = gifs ? t : identityOf(t);
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        out.append(t);
        if (out.size() >= maxItems)
            break;
    }
    return out;
}

QList<Sticker> RecentEmojisService::cleanStickers(const QList<Sticker> &items)
{
    QList<Sticker> out;
    QSet<qint64> seen;
    for (const Sticker &sticker : items) {
        if (sticker.id < 1 || sticker.assetUrl.isEmpty() || seen.contains(sticker.id))
            continue;
        seen.insert(sticker.id);
        out.append(sticker);
        if (out.size() >= maxItems)
            break;
    }
    return out;
}

QCoro::Task<void> RecentEmojisService::recordEmoji(QString text)
{
    co_await recentRecordText(kRecentListEmojis, text);
}

QCoro::Task<void> RecentEmojisService::recordReaction(QString text)
{
    co_await recentRecordText(kRecentListReactions, text);
    co_await recentRecordText(kRecentListEmojis, text);
}

QCoro::Task<void> RecentEmojisService::recordGif(QString url)
{
    co_await recentRecordText(kRecentListGifs, url);
}

QCoro::Task<void> RecentEmojisService::recordSticker(Sticker sticker)
{
    RecentState &s = recentState();
    if (cleanStickers({sticker}).isEmpty())
        co_return;
    const RecentLists before = s.media;
    s.media.stickers = cleanStickers(recentPrepend(sticker, s.media.stickers));
    if (s.activeUserId) {
        s.pending.stickers = cleanStickers(recentPrepend(sticker, s.pending.stickers));
        ++s.revisions[kRecentListStickers];
    }
    recentPublish(before);
    if (s.activeUserId) {
        recentScheduleSync(syncDelayMs);
        recentPersist();
    }
}

QStringList RecentEmojisService::quickReactions()
{
    QStringList out;
    for (const QString &text : recentReactions() + defaultReactions()) {
        if (!out.contains(text))
            out.append(text);
        if (out.size() >= 5)
            break;
    }
    return out;
}

QStringList RecentEmojisService::recentEmojis() { return recentState().media.emojis; }
QStringList RecentEmojisService::recentReactions() { return recentState().media.reactions; }
QList<Sticker> RecentEmojisService::recentStickers() { return recentState().media.stickers; }
QStringList RecentEmojisService::recentGifs() { return recentState().media.gifs; }
int RecentEmojisService::syncFailures() { return recentState().syncFailures; }
bool RecentEmojisService::isSyncInFlight() { return recentState().flushInFlight; }
std::optional<qint64> RecentEmojisService::activeUserId() { return recentState().activeUserId; }

QCoro::Task<void> RecentEmojisService::syncFromUser(User user)
{
    if (user.id < 1)
        co_return;
    RecentState &s = recentState();
    if (s.activeUserId != user.id) {
        reset();
        s.activeUserId = user.id;
        recentLoadAccount(user.id);
    }
    if (s.cloudUpdatedAt && user.updatedAt < *s.cloudUpdatedAt)
        co_return;
    s.cloudUpdatedAt = user.updatedAt;
    const RecentLists before = s.media;
    for (const QString &key : {kRecentListEmojis, kRecentListReactions, kRecentListGifs}) {
        const QStringList &account = key == kRecentListEmojis ? user.recentEmojis : key == kRecentListReactions ? user.recentReactions : user.recentGifs;
        s.media.texts(key) = cleanTexts(key, s.pending.texts(key) + account);
    }
    s.media.stickers = cleanStickers(s.pending.stickers + user.recentStickers);
    if (s.media.emojis.isEmpty())
        s.media.emojis = defaultEmojis();
    if (s.media.reactions.isEmpty())
        s.media.reactions = defaultReactions();
    recentPublish(before);
    recentPersist();
    if (recentHasPending())
        recentScheduleSync(syncDelayMs);
}

QCoro::Task<void> RecentEmojisService::flushCloudSync()
{
    RecentState &s = recentState();
    if (s.syncTimer != 0 && s.syncTimerOwner) {
        s.syncTimerOwner->cancel(s.syncTimer);
        s.syncTimer = 0;
    }
    // One sync out at a time; uses recorded meanwhile stay pending for the next.
    if (s.flushInFlight)
        co_return;
    if (!s.activeUserId)
        co_return;
    const qint64 account = *s.activeUserId;
    const quint64 generation = s.generation;
    const QHash<QString, int> revisions = s.revisions;
    QJsonObject body{{QStringLiteral("merge_recent_media"), true}, {QStringLiteral("recent_media_user_id"), account}};
    QStringList sent;
    for (const QString &key : {kRecentListEmojis, kRecentListReactions, kRecentListStickers, kRecentListGifs}) {
        if (key == kRecentListStickers) {
            if (!s.pending.stickers.isEmpty()) {
                body.insert(key, recentStickersJson(s.pending.stickers));
                sent.append(key);
            }
        } else if (!s.pending.texts(key).isEmpty()) {
            body.insert(key, recentTextsJson(s.pending.texts(key)));
            sent.append(key);
        }
    }
    if (sent.isEmpty())
        co_return;
    s.flushInFlight = true;
    const QString path = QStringLiteral("/api/v1/users/@me");
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (s.generation != generation || s.activeUserId != account)
        co_return;
    s.flushInFlight = false;
    if (!response.isSuccess()) {
        if (response.statusCode() != 401) {
            s.syncFailures = std::min(s.syncFailures + 1, maxSyncFailures);
            recentScheduleSync((1 << s.syncFailures) * 1000);
        }
        co_return;
    }
    const User user = User::fromJson(response.json());
    if (user.id != account)
        co_return;
    s.syncFailures = 0;
    for (const QString &key : std::as_const(sent)) {
        if (s.revisions.value(key) != revisions.value(key))
            continue;
        if (key == kRecentListStickers)
            s.pending.stickers.clear();
        else
            s.pending.texts(key).clear();
    }
    co_await syncFromUser(user);
    recentPersist();
}

void RecentEmojisService::reset()
{
    RecentState &s = recentState();
    ++s.generation;
    s.activeUserId.reset();
    if (s.syncTimer != 0 && s.syncTimerOwner)
        s.syncTimerOwner->cancel(s.syncTimer);
    s.syncTimer = 0;
    s.syncTimerOwner = nullptr;
    s.flushInFlight = false;
    s.cloudUpdatedAt.reset();
    s.syncFailures = 0;
    s.pending = RecentLists();
    s.revisions.clear();
    const RecentLists before = s.media;
    s.media = RecentLists();
    s.media.emojis = defaultEmojis();
    s.media.reactions = defaultReactions();
    recentPublish(before);
}
