#pragma once

#include "korvel_app_export.h"

#include <optional>

// The width rules of the resizable sidebar pane beside the 72-wide rail, by window width.
namespace ChannelSidebarWidth {

inline constexpr double railWidth = 72;
inline constexpr double minWidth = 180;
inline constexpr double maxWidth = 520;
// The content pane keeps at least this much beside the rail and the pane.
inline constexpr double minContentWidth = 360;
// Where the notifier starts before the first sync.
inline constexpr double initialWidth = 240;

// The width for a window when the user never dragged the pane.
KORVEL_APP_EXPORT double defaultWidth(double windowWidth);
// The widest the pane may be in this window (never below `minWidth`).
KORVEL_APP_EXPORT double upperBound(double windowWidth);
// The dragged width (or the default without one), held within the window's bounds.
KORVEL_APP_EXPORT double resolvedWidth(double windowWidth, std::optional<double> dragged);
// The width after a drag step of `dx` from `current`.
KORVEL_APP_EXPORT double draggedWidth(double current, double dx, double windowWidth);

} // namespace ChannelSidebarWidth
