#pragma once

#include "services/offline_cache_entry.h"
#include "services/offline_cache_file.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The offline cache's table in memory. It is read from its file once and saved back after
// changes; both happen on a worker thread, so the UI thread only touches the table.
// Snapshot texts come with their decoded form (without body), so trimming never re-parses.
class OfflineCacheStore : public std::enable_shared_from_this<OfflineCacheStore> {
public:
    struct Slot {
        QByteArray text;
        // Decoded only for keys with the snapshot prefix.
        OfflineCacheEntry entry;
        // Order of writing in this run: the tie-break between equal saved times.
        quint64 sequence = 0;
    };
    using Slots = QHash<QString, Slot>;

    static constexpr auto fileName = "offline_cache.bin";

    static std::shared_ptr<OfflineCacheStore> create(const QString &folder);

    QString filePath() const;
    bool isOpen() const { return m_open; }

    // Reads the file when the store is not open yet; concurrent callers share one read. An error
    // text when the folder cannot be used: the store then stays closed and the next call retries.
    QCoro::Task<QString> open();

    const Slot *slot(const QString &key) const;
    QStringList keys() const { return m_slots.keys(); }
    // decoded, when the caller has it, spares parsing the text again.
    void setValue(const QString &key, const QByteArray &text, std::optional<OfflineCacheEntry> decoded = std::nullopt);
    void remove(const QString &key);

    // Completes when the table as it is now is in the file; a save already running is joined,
    // not repeated. An error text when the file could not be written.
    QCoro::Task<QString> flush();

private:
    explicit OfflineCacheStore(const QString &folder);

    struct LoadResult {
        QString error;
        QString problem;
        Slots entries;
    };
    struct Load {
        QFuture<LoadResult> future;
        bool taken = false;
    };
    struct Save {
        QFuture<QString> future;
        quint64 version = 0;
        bool taken = false;
    };

    static LoadResult load(const QString &folder, const QString &path);
    void startSave();

    QString m_folder;
    bool m_open = false;
    Slots m_slots;
    quint64 m_sequence = 0;
    quint64 m_version = 0;
    quint64 m_savedVersion = 0;
    std::shared_ptr<Load> m_load;
    std::shared_ptr<Save> m_save;
};
