#include "views/layout/channel_sidebar_width.h"

#include <algorithm>

namespace ChannelSidebarWidth {

double defaultWidth(double windowWidth)
{
    if (windowWidth < 650)
        return std::clamp(windowWidth - railWidth, 200.0, 360.0);
    if (windowWidth < 1100)
        return std::clamp(0.27 * windowWidth, 224.0, 284.0);
    return std::clamp(0.10 * windowWidth + 150, 260.0, 400.0);
}

double upperBound(double windowWidth)
{
    return std::clamp(windowWidth - railWidth - minContentWidth, minWidth, maxWidth);
}

double resolvedWidth(double windowWidth, std::optional<double> dragged)
{
    return std::clamp(dragged.value_or(defaultWidth(windowWidth)), minWidth, upperBound(windowWidth));
}

double draggedWidth(double current, double dx, double windowWidth)
{
    return std::clamp(current + dx, minWidth, upperBound(windowWidth));
}

} // namespace ChannelSidebarWidth
