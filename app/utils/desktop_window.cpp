#include "utils/desktop_window.h"

#include <vector>

int DesktopWindow::addListener(Listener listener)
{
    const int id = m_nextListener++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void DesktopWindow::removeListener(int id)
{
    m_listeners.erase(id);
}

bool DesktopWindow::dispatch(DesktopWindowEvent::Kind kind)
{
    DesktopWindowEvent event;
    event.kind = kind;
    // A listener may remove itself (or another) while the event is delivered.
    std::vector<int> ids;
    for (const auto &[id, listener] : m_listeners)
        ids.push_back(id);
    for (int id : ids) {
        const auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        const Listener listener = it->second;
        listener(event);
    }
    return event.cancelled;
}
