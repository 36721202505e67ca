#pragma once

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Snapshots of the cacheable REST reads and of the signed-in profile, so the application can
// start and be browsed without network. One cache per process, kept in its own owner-only
// file in the per-user data folder. Writes go through one queue in call order; a purge
// (clearAllCache) discards whatever was queued before it. No operation throws: failures are
// logged and read as "nothing cached".
class OfflineCacheService {
public:
    static constexpr qsizetype maxEntryBytes = 512 * 1024;
    static constexpr qint64 maxAgeMs = 7LL * 24 * 60 * 60 * 1000;
    static constexpr int maxEntries = 96;
    static constexpr qint64 maxTotalBytes = 4 * 1024 * 1024;
    static inline const QString profileKey = QStringLiteral("offline_cached_user_profile_data");

    // Opens the cache file when it is not open yet; a failure is logged and the next call
    // tries again.
    static QCoro::Task<void> init();

    // Stores the body of a read of address made by account (an empty account stores nothing).
    // Completes when the snapshot is in the file.
    static QCoro::Task<void> cacheResponse(QString account, QString body, QUrl address);
    // The stored body when account saved one for address at most 7 days ago.
    static QCoro::Task<std::optional<QString>> getCachedResponse(QString account, QUrl address);
    // Removes account's snapshots whose path satisfies rule, and any unreadable snapshot.
    static QCoro::Task<void> invalidateResponses(QString account, std::function<bool(const QString &path)> rule);

    // Keeps the signed-in user's profile for account (one slot); a profile whose slot text
    // would pass maxEntryBytes is not stored.
    static QCoro::Task<void> cacheUserProfile(QString account, QJsonObject profile);
    // The stored profile when it belongs to account; answered at once, nothing until init
    // has opened the cache.
    static std::optional<QJsonObject> getCachedUserProfile(const QString &account);

    // Drops every snapshot and the profile; writes queued before it do nothing.
    static QCoro::Task<void> clearAllCache();

    // The folder of the cache file: the per-user data folder unless set (empty restores it).
    // Setting it starts over with a closed cache; tests give each case its own folder.
    static void setFolder(const QString &folder);
    static QString filePath();
};
