#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Uploaded files kept in memory so their addresses answer; the oldest go past a total size.
class UploadStore {
public:
    struct File {
        QByteArray contentType;
        QByteArray data;
    };

    void put(const QString &name, File file)
    {
        m_total += file.data.size();
        m_files.insert(name, std::move(file));
        m_order.append(name);
        while (m_total > kLimitBytes && m_order.size() > 1) {
            const QString oldest = m_order.takeFirst();
            m_total -= m_files.take(oldest).data.size();
        }
    }
    const File *find(const QString &name) const
    {
        const auto it = m_files.constFind(name);
        return it == m_files.constEnd() ? nullptr : &*it;
    }

private:
    static constexpr qint64 kLimitBytes = 64 * 1024 * 1024;
    QHash<QString, File> m_files;
    QStringList m_order;
    qint64 m_total = 0;
};
