#pragma once

#include "services/offline_cache_service.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// The offline cache's file: one compact binary table of key -> text, replaced as a whole
// through a temporary file in the same folder, so a crash leaves the old or the new table,
// never half of one. Every function here is safe to call from a worker thread.
class OfflineCacheFile {
public:
    using Table = QHash<QString, QByteArray>;

    // The most the cache itself ever writes: its snapshots and the profile slot. Anything
    // beyond was not written by us and is not read into memory.
    static constexpr int maxFileEntries = OfflineCacheService::maxEntries + 1;
    // The longest value: a snapshot, or the profile slot, which is held to the same cap.
    static constexpr qint64 maxValueBytes = OfflineCacheService::maxEntryBytes;
    // The header, each pair's two length fields and a key as long as a snapshot key (the
    // prefix and a SHA-256 in hexadecimal), the snapshots' total text and one profile slot:
    // 4,728,106 bytes.
    static constexpr qint64 maxKeyBytes = 26 + 64;
    static constexpr qint64 maxFileBytes = 8 + maxFileEntries * (8 + maxKeyBytes) + OfflineCacheService::maxTotalBytes + maxValueBytes;

    static QByteArray encode(const Table &table);
    // Nothing for bytes that are not a whole table of this format within the limits above.
    static std::optional<Table> decode(const QByteArray &bytes);

    // Creates the folder when needed and keeps it to its owner; an error text when the folder
    // cannot be used.
    static QString preparePrivateFolder(const QString &folder);

    struct ReadResult {
        Table table;
        // Why a path that holds something gave an empty table (not a plain file of this user,
        // unreadable, beyond the limits, corrupt).
        QString problem;
    };
    // A missing file reads as an empty table. Only a regular file of this user is read, never
    // through a link, and never one larger than maxFileBytes.
    static ReadResult read(const QString &path);

    // Replaces whatever is at path (a file, a link, a pipe) with the table, readable by its
    // owner only; an error text on failure, in which case a file at the path is left as it was.
    static QString write(const QString &path, const Table &table);
};
