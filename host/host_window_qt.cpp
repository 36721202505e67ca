#include "host_window_qt.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace HostWindowQt {

QRect centredGeometry(const QRect &workArea, const QSize &size)
{
    const int x = std::max(workArea.left(), workArea.left() + (workArea.width() - size.width()) / 2);
    const int y = std::max(workArea.top(), workArea.top() + (workArea.height() - size.height()) / 2);
    return QRect(QPoint(x, y), size);
}

void place(QWindow *window)
{
    if (!window)
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    window->setGeometry(centredGeometry(screen->availableGeometry(), defaultSize));
}

} // namespace HostWindowQt
