#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <vector>

// What reached the servers in test mode: server, method and path (never queries or bodies,
// which may carry credentials). Bounded to the latest entries.
class RequestLog {
public:
    void add(const QString &server, const QString &method, const QString &path)
    {
        if (m_entries.size() >= kLimit)
            m_entries.erase(m_entries.begin());
        m_entries.push_back({server, method, path});
    }
    void clear() { m_entries.clear(); }

    QJsonArray toJson() const
    {
        QJsonArray out;
        for (const Entry &e : m_entries)
            out.append(QJsonObject{{QStringLiteral("server"), e.server}, {QStringLiteral("method"), e.method},
                                   {QStringLiteral("path"), e.path}});
        return out;
    }

private:
    static constexpr size_t kLimit = 1000;
    struct Entry {
        QString server;
        QString method;
        QString path;
    };
    std::vector<Entry> m_entries;
};
