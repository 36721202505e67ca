#include "utils/manual_app_timer.h"

#include "utils/app_clock.h"

#include <algorithm>

ManualAppTimer::ManualAppTimer(QDateTime start) : m_start(start.toUTC())
{
    AppTimer::setOverride(this);
    AppClock::setOverride([this] { return now(); });
}

ManualAppTimer::~ManualAppTimer()
{
    AppClock::setOverride({});
    AppTimer::setOverride(nullptr);
}

AppTimer::Id ManualAppTimer::schedule(int delayMs, Callback callback)
{
    return add(delayMs, 0, std::move(callback));
}

AppTimer::Id ManualAppTimer::scheduleRepeating(int intervalMs, Callback callback)
{
    // An interval of 0 would fire forever within one advance().
    return add(intervalMs, std::max(1, intervalMs), std::move(callback));
}

AppTimer::Id ManualAppTimer::add(int delayMs, int intervalMs, Callback callback)
{
    const Id id = m_nextId++;
    const qint64 due = m_elapsedMs + std::max(0, delayMs);
    m_entries.emplace(id, Entry{due, intervalMs, std::move(callback)});
    m_queue.emplace(std::make_pair(due, m_sequence++), id);
    return id;
}

void ManualAppTimer::cancel(Id id)
{
    // The queue entry stays and is skipped when it comes up.
    m_entries.erase(id);
}

qint64 ManualAppTimer::msUntilNext() const
{
    for (const auto &[key, id] : m_queue) {
        const auto entry = m_entries.find(id);
        if (entry != m_entries.end() && entry->second.dueMs == key.first)
            return key.first - m_elapsedMs;
    }
    return -1;
}

void ManualAppTimer::advance(qint64 ms)
{
    const qint64 target = m_elapsedMs + std::max<qint64>(0, ms);
    while (!m_queue.empty() && m_queue.begin()->first.first <= target) {
        const auto [key, id] = *m_queue.begin();
        m_queue.erase(m_queue.begin());
        const auto entry = m_entries.find(id);
        if (entry == m_entries.end() || entry->second.dueMs != key.first)
            continue; // cancelled
        m_elapsedMs = key.first;
        Callback callback = entry->second.callback;
        if (entry->second.intervalMs > 0) {
            entry->second.dueMs += entry->second.intervalMs;
            m_queue.emplace(std::make_pair(entry->second.dueMs, m_sequence++), id);
        } else {
            m_entries.erase(entry);
        }
        callback();
    }
    m_elapsedMs = target;
}
