#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <utility>

// An insertion-ordered map with a bounded insert: putBounded evicts the oldest-written entries
// first. Storing a key again moves it to the newest place; reads leave the order alone.
template <typename Key, typename Value>
class BoundedLinkedMap {
public:
    const Value *find(const Key &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &(*it)->second;
    }
    // For values filled in place (the order stays).
    Value *find(const Key &key)
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &(*it)->second;
    }

    void putBounded(const Key &key, Value value, qsizetype bound)
    {
        if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
            m_order.erase(*it);
            m_index.erase(it);
        }
        while (!m_order.empty() && qsizetype(m_order.size()) >= bound) {
            m_index.remove(m_order.front().first);
            m_order.pop_front();
        }
        if (bound <= 0)
            return;
        m_order.emplace_back(key, std::move(value));
        m_index.insert(key, std::prev(m_order.end()));
    }

    // The oldest-written key first.
    const std::list<std::pair<Key, Value>> &entries() const { return m_order; }
    qsizetype size() const { return qsizetype(m_order.size()); }
    void clear()
    {
        m_order.clear();
        m_index.clear();
    }

private:
    std::list<std::pair<Key, Value>> m_order;
    QHash<Key, typename std::list<std::pair<Key, Value>>::iterator> m_index;
};
