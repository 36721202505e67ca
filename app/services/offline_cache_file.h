#pragma once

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

    // A file larger than this was not written by us and is not read into memory.
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024;

    static QByteArray encode(const Table &table);
    // Nothing for bytes that are not a whole table of this format.
    static std::optional<Table> decode(const QByteArray &bytes);

    // Creates the folder when needed and keeps it to its owner; an error text when the folder
    // cannot be used.
    static QString preparePrivateFolder(const QString &folder);

    struct ReadResult {
        Table table;
        // Why a file that exists gave an empty table (unreadable, too large, corrupt).
        QString problem;
    };
    // A missing, unreadable or corrupt file reads as an empty table.
    static ReadResult read(const QString &path);

    // Replaces the file with the table, readable by its owner only; an error text on failure,
    // in which case the previous file is left as it was.
    static QString write(const QString &path, const Table &table);
};
