#pragma once

#include "channel_value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Turns a file drag over the window into drop events: "enter", paced "update"s (one when 25 ms
// passed or the pointer moved 8 logical pixels since the last event sent), then "leave" or
// "drop". A drag without a file list makes no events; a drop without usable paths is a "leave".
class DropPacer {
public:
    static constexpr std::uint64_t minIntervalMs = 25;
    static constexpr double minDistance = 8.0;

    // Each returns the event to send, if any.
    std::optional<ChannelValue> enter(bool hasFileList, double x, double y, std::uint64_t nowMs);
    std::optional<ChannelValue> over(double x, double y, std::uint64_t nowMs);
    std::optional<ChannelValue> leave();
    // `paths` as read from the drag source (1 to 256 usable paths, else none).
    std::optional<ChannelValue> drop(const std::vector<std::string> &paths, double x, double y);

    bool accepting() const { return m_accepting; }
    // A detached pacer refuses every drag and sends nothing.
    void detach() { m_detached = true; m_accepting = false; }
    bool detached() const { return m_detached; }

    static ChannelValue event(std::string_view type, double x, double y);
    static ChannelValue leaveEvent();

private:
    bool m_accepting = false;
    bool m_detached = false;
    double m_lastX = 0;
    double m_lastY = 0;
    std::uint64_t m_lastSentMs = 0;
};

// Screen-independent part of the point conversion: client pixels to logical pixels.
inline double dropLogical(double clientPixels, unsigned dpi) { return clientPixels / (dpi == 0 ? 1.0 : dpi / 96.0); }
