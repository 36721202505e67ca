#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <list>
#include <optional>
#include <unordered_map>
#include <utility>

// A process-wide cache of card previews: insertion-ordered and bounded, the oldest stored
// leaving first; storing a key again makes it the newest. With a maximum age, an entry older
// than that on the monotonic clock is dropped when read.
template<typename Value>
class EmbedPreviewCache {
public:
    using Clock = std::function<qint64()>; // monotonic milliseconds

    explicit EmbedPreviewCache(int capacity, qint64 maxAgeMs = -1, Clock clock = {})
        : m_capacity(capacity), m_maxAgeMs(maxAgeMs), m_clock(std::move(clock)) {}

    void setClock(Clock clock) { m_clock = std::move(clock); }

    void set(const QString &key, Value value)
    {
        remove(key);
        while (static_cast<int>(m_order.size()) >= m_capacity && !m_order.empty())
            remove(m_order.front().key);
        m_order.push_back({key, std::move(value), now()});
        m_index[key] = std::prev(m_order.end());
    }

    std::optional<Value> get(const QString &key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return std::nullopt;
        if (m_maxAgeMs >= 0 && now() - it->second->storedAt > m_maxAgeMs) {
            remove(key);
            return std::nullopt;
        }
        return it->second->value;
    }

    bool contains(const QString &key) { return get(key).has_value(); }

    void remove(const QString &key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return;
        m_order.erase(it->second);
        m_index.erase(it);
    }

    // Every key equal to `exact`, or starting with `prefix`.
    void removeKeyAndPrefix(const QString &exact, const QString &prefix)
    {
        for (auto it = m_order.begin(); it != m_order.end();) {
            if (it->key == exact || it->key.startsWith(prefix)) {
                m_index.erase(it->key);
                it = m_order.erase(it);
            } else {
                ++it;
            }
        }
    }

    void clear()
    {
        m_order.clear();
        m_index.clear();
    }

    int size() const { return static_cast<int>(m_order.size()); }
    int capacity() const { return m_capacity; }

    // Keys oldest first, for tests.
    QStringList keys() const
    {
        QStringList out;
        for (const auto &entry : m_order)
            out.append(entry.key);
        return out;
    }

private:
    struct Entry {
        QString key;
        Value value;
        qint64 storedAt;
    };
    struct KeyHash {
        size_t operator()(const QString &key) const { return qHash(key); }
    };

    qint64 now() const { return m_clock ? m_clock() : 0; }

    int m_capacity;
    qint64 m_maxAgeMs;
    Clock m_clock;
    std::list<Entry> m_order;
    std::unordered_map<QString, typename std::list<Entry>::iterator, KeyHash> m_index;
};
