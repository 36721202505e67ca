#include "services/offline_cache_service.h"

#include "services/offline_cache_entry.h"
#include "services/offline_cache_store.h"
#include "utils/app_clock.h"

#include <QCoroFuture>
#include <QDebug>
#include <QJsonDocument>
#include <QPromise>
#include <QScopeGuard>
#include <QStandardPaths>
#include <algorithm>
#include <exception>
#include <tuple>
#include <vector>

namespace {
struct OfflineCacheState {
    QString folder;
    std::shared_ptr<OfflineCacheStore> store;
    // Raised by a purge; queued work of an older generation does nothing.
    quint64 generation = 0;
    // Finishes when every queued operation has had its turn.
    QFuture<void> tail = QtFuture::makeReadyFuture();
};

OfflineCacheState &offlineCacheState()
{
    static OfflineCacheState s;
    return s;
}

std::shared_ptr<OfflineCacheStore> currentStore()
{
    OfflineCacheState &s = offlineCacheState();
    if (!s.store) {
        const QString folder = s.folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : s.folder;
        s.store = OfflineCacheStore::create(folder);
    }
    return s.store;
}

// The open store, or nothing when it cannot be opened.
QCoro::Task<std::shared_ptr<OfflineCacheStore>> openStore()
{
    std::shared_ptr<OfflineCacheStore> store = currentStore();
    const QString error = co_await store->open();
    if (!error.isEmpty()) {
        qDebug().noquote() << "[OfflineCache] init error:" << error;
        co_return std::shared_ptr<OfflineCacheStore>();
    }
    co_return store;
}

// A queued change of the table; gives true when it changed something that must be saved.
using Change = std::function<bool(OfflineCacheStore &)>;

// Runs change after every earlier queued operation, once the store is open, unless a purge
// came in between. The next operation may start while this one's save is still running;
// the caller completes when its change is in the file.
QCoro::Task<void> enqueue(Change change, QString errorPrefix)
{
    OfflineCacheState &s = offlineCacheState();
    const quint64 generation = s.generation;
    const QFuture<void> previous = s.tail;
    auto turn = std::make_shared<QPromise<void>>();
    turn->start();
    s.tail = turn->future();
    auto passTurn = qScopeGuard([turn] { turn->finish(); });

    co_await previous;
    const std::shared_ptr<OfflineCacheStore> store = co_await openStore();
    if (!store || generation != offlineCacheState().generation)
        co_return;
    bool changed = false;
    try {
        changed = change(*store);
    } catch (const std::exception &error) {
        qDebug().noquote() << errorPrefix << error.what();
    }
    passTurn.dismiss();
    turn->finish();
    if (!changed)
        co_return;
    const QString error = co_await store->flush();
    if (!error.isEmpty())
        qDebug().noquote() << errorPrefix << error;
}

const QString writeError = QStringLiteral("[OfflineCache] Snapshot storage unavailable:");

// Drops snapshots that are unreadable or older than 7 days, then the oldest until at most
// 96 entries and 4 MiB of text remain.
void trimResponses(OfflineCacheStore &store)
{
    const qint64 cutOff = AppClock::nowMs() - OfflineCacheService::maxAgeMs;
    struct Kept {
        QString key;
        qint64 saved;
        quint64 sequence;
        qsizetype size;
    };
    std::vector<Kept> kept;
    qint64 total = 0;
    for (const QString &key : store.keys()) {
        if (!key.startsWith(OfflineCacheEntry::keyPrefix))
            continue;
        const OfflineCacheStore::Slot *slot = store.slot(key);
        if (slot->entry.shape != OfflineCacheEntry::Shape::Complete || slot->entry.saved < cutOff) {
            store.remove(key);
            continue;
        }
        kept.push_back({key, slot->entry.saved, slot->sequence, slot->text.size()});
        total += slot->text.size();
    }
    std::sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        return std::tie(a.saved, a.sequence, a.key) < std::tie(b.saved, b.sequence, b.key);
    });
    std::size_t remaining = kept.size();
    for (const Kept &entry : kept) {
        if (remaining <= std::size_t(OfflineCacheService::maxEntries) && total <= OfflineCacheService::maxTotalBytes)
            break;
        store.remove(entry.key);
        --remaining;
        total -= entry.size;
    }
}
} // namespace

QCoro::Task<void> OfflineCacheService::init()
{
    co_await openStore();
}

QCoro::Task<void> OfflineCacheService::cacheResponse(QString account, QString body, QUrl address)
{
    return enqueue(
        [account = std::move(account), body = std::move(body), address = std::move(address)](OfflineCacheStore &store) {
            if (account.isEmpty())
                return false;
            OfflineCacheEntry entry{OfflineCacheEntry::Shape::Complete, account, address.path(), AppClock::nowMs(), body};
            const QByteArray text = entry.encode();
            if (text.size() > maxEntryBytes)
                return false;
            entry.body.clear();
            store.setValue(OfflineCacheEntry::keyFor(account, address), text, std::move(entry));
            trimResponses(store);
            return true;
        },
        writeError);
}

QCoro::Task<std::optional<QString>> OfflineCacheService::getCachedResponse(QString account, QUrl address)
{
    const quint64 generation = offlineCacheState().generation;
    const std::shared_ptr<OfflineCacheStore> store = co_await openStore();
    if (!store || generation != offlineCacheState().generation)
        co_return std::nullopt;
    const OfflineCacheStore::Slot *slot = store->slot(OfflineCacheEntry::keyFor(account, address));
    if (!slot)
        co_return std::nullopt;
    const OfflineCacheEntry entry = OfflineCacheEntry::decode(slot->text);
    if (entry.shape != OfflineCacheEntry::Shape::Complete || entry.account != account || account.isEmpty())
        co_return std::nullopt;
    // A time in the future counts as fresh; exactly 7 days old still counts.
    if (AppClock::nowMs() - entry.saved > maxAgeMs)
        co_return std::nullopt;
    co_return entry.body;
}

QCoro::Task<void> OfflineCacheService::invalidateResponses(QString account, std::function<bool(const QString &)> rule)
{
    return enqueue(
        [account = std::move(account), rule = std::move(rule)](OfflineCacheStore &store) {
            bool changed = false;
            for (const QString &key : store.keys()) {
                if (!key.startsWith(OfflineCacheEntry::keyPrefix))
                    continue;
                const OfflineCacheEntry &entry = store.slot(key)->entry;
                const bool unreadable = entry.shape == OfflineCacheEntry::Shape::NotObject;
                if (unreadable || (!account.isEmpty() && entry.account == account && rule && rule(entry.path))) {
                    store.remove(key);
                    changed = true;
                }
            }
            return changed;
        },
        writeError);
}

QCoro::Task<void> OfflineCacheService::cacheUserProfile(QString account, QJsonObject profile)
{
    return enqueue(
        [account = std::move(account), profile = std::move(profile)](OfflineCacheStore &store) {
            if (account.isEmpty())
                return false;
            const QJsonObject slot{{QStringLiteral("account"), account}, {QStringLiteral("profile"), profile}};
            const QByteArray text = QJsonDocument(slot).toJson(QJsonDocument::Compact);
            // Held to a snapshot's cap, so the file stays within what it is read back with.
            if (text.size() > maxEntryBytes)
                return false;
            store.setValue(profileKey, text);
            return true;
        },
        writeError);
}

std::optional<QJsonObject> OfflineCacheService::getCachedUserProfile(const QString &account)
{
    const std::shared_ptr<OfflineCacheStore> store = offlineCacheState().store;
    if (!store || !store->isOpen() || account.isEmpty())
        return std::nullopt;
    const OfflineCacheStore::Slot *slot = store->slot(profileKey);
    if (!slot || slot->text.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(slot->text, &error);
    const QJsonObject object = document.object();
    const QJsonValue profile = object.value(QLatin1String("profile"));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !profile.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a profile object");
        qDebug().noquote() << "[OfflineCache] Error reading cached user profile:" << reason;
        return std::nullopt;
    }
    if (object.value(QLatin1String("account")).toString() != account)
        return std::nullopt;
    return profile.toObject();
}

QCoro::Task<void> OfflineCacheService::clearAllCache()
{
    // Everything queued so far is void; the purge itself takes the next turn, so writes
    // queued after this call land after it and stay.
    ++offlineCacheState().generation;
    return enqueue(
        [](OfflineCacheStore &store) {
            store.remove(profileKey);
            for (const QString &key : store.keys()) {
                if (key.startsWith(QLatin1String("offline_cache_")))
                    store.remove(key);
            }
            // Saved even when nothing was removed here, so a file we could not read is replaced.
            return true;
        },
        QStringLiteral("[OfflineCache] Error purging cache:"));
}

void OfflineCacheService::setFolder(const QString &folder)
{
    OfflineCacheState &s = offlineCacheState();
    s.folder = folder;
    s.store.reset();
    ++s.generation;
}

QString OfflineCacheService::filePath()
{
    return currentStore()->filePath();
}
