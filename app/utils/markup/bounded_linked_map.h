#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <utility>

// An insertion-ordered map with a bounded insert: putBounded evicts the oldest-written entries
// first. Storing a key again moves it to the newest place; reads leave the order alone.
// Values live in the hash itself, so a read is one lookup; a pointer find() gives stays valid
// until the map is next written to.
template <typename Key, typename Value>
class BoundedLinkedMap {
public:
    const Value *find(const Key &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? nullptr : &it->value;
    }
    // For values filled in place (the order stays).
    Value *find(const Key &key)
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &it->value;
    }

    void putBounded(const Key &key, Value value, qsizetype bound)
    {
        if (const auto it = m_index.find(key); it != m_index.end()) {
            m_order.erase(it->order);
            m_index.erase(it);
        }
        while (!m_order.empty() && qsizetype(m_order.size()) >= bound) {
            m_index.remove(m_order.front());
            m_order.pop_front();
        }
        if (bound <= 0)
            return;
        m_order.push_back(key);
        m_index.insert(key, Entry{std::move(value), std::prev(m_order.end())});
    }

    // The oldest-written key first.
    const std::list<Key> &keys() const { return m_order; }
    qsizetype size() const { return qsizetype(m_order.size()); }
    void clear()
    {
        m_order.clear();
        m_index.clear();
    }

private:
    struct Entry {
        Value value;
        typename std::list<Key>::iterator order;
    };
    std::list<Key> m_order;
    QHash<Key, Entry> m_index;
};
