#include "services/offline_cache_store.h"

#include <QCoroFuture>
#include <QDebug>
#include <QDir>
#include <QPromise>
#include <QThreadPool>

namespace {
template<typename T, typename F>
QFuture<T> runInBackground(F work)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        promise->addResult(work());
        promise->finish();
    });
    return future;
}

OfflineCacheEntry indexEntry(const QString &key, const QByteArray &text)
{
    if (!key.startsWith(OfflineCacheEntry::keyPrefix))
        return {};
    return OfflineCacheEntry::decode(text, false);
}
} // namespace

std::shared_ptr<OfflineCacheStore> OfflineCacheStore::create(const QString &folder)
{
    return std::shared_ptr<OfflineCacheStore>(new OfflineCacheStore(folder));
}

OfflineCacheStore::OfflineCacheStore(const QString &folder)
    : m_folder(folder)
{
}

QString OfflineCacheStore::filePath() const
{
    return QDir(m_folder).filePath(QLatin1String(fileName));
}

OfflineCacheStore::LoadResult OfflineCacheStore::load(const QString &folder, const QString &path)
{
    LoadResult result;
    result.error = OfflineCacheFile::preparePrivateFolder(folder);
    if (!result.error.isEmpty())
        return result;
    OfflineCacheFile::ReadResult read = OfflineCacheFile::read(path);
    result.problem = read.problem;
    result.entries.reserve(read.table.size());
    for (auto it = read.table.cbegin(); it != read.table.cend(); ++it)
        result.entries.insert(it.key(), Slot{it.value(), indexEntry(it.key(), it.value()), 0});
    return result;
}

QCoro::Task<QString> OfflineCacheStore::open()
{
    const auto self = shared_from_this();
    if (m_open)
        co_return QString();
    if (!m_load) {
        m_load = std::make_shared<Load>();
        m_load->future = runInBackground<LoadResult>([folder = m_folder, path = filePath()] {
            return load(folder, path);
        });
    }
    const std::shared_ptr<Load> load = m_load;
    LoadResult result = co_await load->future;
    // Whichever waiter resumes first takes the result in.
    if (!load->taken) {
        load->taken = true;
        if (m_load == load)
            m_load.reset();
        if (result.error.isEmpty() && !m_open) {
            m_slots = std::move(result.entries);
            if (!result.problem.isEmpty()) {
                qDebug().noquote() << "[OfflineCache] Starting empty:" << result.problem;
                // The next save replaces the bad file, so a purge really empties it.
                ++m_version;
            }
            m_open = true;
        }
    }
    co_return result.error;
}

const OfflineCacheStore::Slot *OfflineCacheStore::slot(const QString &key) const
{
    const auto it = m_slots.constFind(key);
    return it == m_slots.cend() ? nullptr : &it.value();
}

void OfflineCacheStore::setValue(const QString &key, const QByteArray &text, std::optional<OfflineCacheEntry> decoded)
{
    OfflineCacheEntry entry = decoded ? std::move(*decoded) : indexEntry(key, text);
    entry.body.clear();
    m_slots.insert(key, Slot{text, std::move(entry), ++m_sequence});
    ++m_version;
}

void OfflineCacheStore::remove(const QString &key)
{
    if (m_slots.remove(key))
        ++m_version;
}

void OfflineCacheStore::startSave()
{
    OfflineCacheFile::Table table;
    table.reserve(m_slots.size());
    for (auto it = m_slots.cbegin(); it != m_slots.cend(); ++it)
        table.insert(it.key(), it.value().text);
    m_save = std::make_shared<Save>();
    m_save->version = m_version;
    m_save->future = runInBackground<QString>([path = filePath(), table = std::move(table)] {
        return OfflineCacheFile::write(path, table);
    });
}

QCoro::Task<QString> OfflineCacheStore::flush()
{
    const auto self = shared_from_this();
    const quint64 wanted = m_version;
    while (m_open && m_savedVersion < wanted) {
        if (!m_save)
            startSave();
        const std::shared_ptr<Save> save = m_save;
        const QString error = co_await save->future;
        if (!save->taken) {
            save->taken = true;
            if (m_save == save)
                m_save.reset();
            if (error.isEmpty())
                m_savedVersion = std::max(m_savedVersion, save->version);
        }
        if (!error.isEmpty() && m_savedVersion < wanted)
            co_return error;
    }
    co_return QString();
}
