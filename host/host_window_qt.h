#pragma once

#include <QRect>
#include <QSize>

class QWindow;

// The host's main window on Qt: 1280 x 800 logical pixels, centred on the work area of its
// screen (a window larger than the work area keeps to its top-left corner), never shown here:
// the application decides when it appears.
namespace HostWindowQt {

inline constexpr QSize defaultSize{1280, 800};

QRect centredGeometry(const QRect &workArea, const QSize &size);
void place(QWindow *window);

} // namespace HostWindowQt
