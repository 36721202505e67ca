#include "drop_pacer.h"

#include "channel_contract.h"

#include <cmath>

using namespace HostContract::Input;

ChannelValue DropPacer::event(std::string_view type, double x, double y)
{
    return ChannelValue::Map{{std::string(keyType), type}, {std::string(keyX), x}, {std::string(keyY), y}};
}

ChannelValue DropPacer::leaveEvent() { return ChannelValue::Map{{std::string(keyType), "leave"}}; }

std::optional<ChannelValue> DropPacer::enter(bool hasFileList, double x, double y, std::uint64_t nowMs)
{
    m_accepting = false;
    if (m_detached || !hasFileList)
        return std::nullopt;
    m_accepting = true;
    m_lastX = x;
    m_lastY = y;
    m_lastSentMs = nowMs;
    return event("enter", x, y);
}

std::optional<ChannelValue> DropPacer::over(double x, double y, std::uint64_t nowMs)
{
    if (!m_accepting)
        return std::nullopt;
    if (nowMs - m_lastSentMs < minIntervalMs && std::fabs(x - m_lastX) < minDistance && std::fabs(y - m_lastY) < minDistance)
        return std::nullopt;
    m_lastX = x;
    m_lastY = y;
    m_lastSentMs = nowMs;
    return event("update", x, y);
}

std::optional<ChannelValue> DropPacer::leave()
{
    const bool was = m_accepting;
    m_accepting = false;
    if (!was)
        return std::nullopt;
    return leaveEvent();
}

std::optional<ChannelValue> DropPacer::drop(const std::vector<std::string> &paths, double x, double y)
{
    const bool was = m_accepting;
    m_accepting = false;
    if (!was)
        return std::nullopt;
    ChannelValue::List list;
    for (const std::string &p : paths) {
        if (!p.empty())
            list.emplace_back(p);
    }
    if (list.empty() || list.size() > std::size_t(HostContract::maxDropPaths))
        return leaveEvent();
    ChannelValue e = event("drop", x, y);
    auto map = *e.get<ChannelValue::Map>();
    map.emplace(std::string(HostContract::Input::keyPaths), std::move(list));
    return ChannelValue(std::move(map));
}
