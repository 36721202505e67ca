#include "utils/frame_seam.h"

#include "utils/app_timer.h"

void QuickFrameSeam::afterFrame(std::function<void()> callback)
{
    if (m_window && m_window->isVisible() && m_window->isExposed()) {
        // frameSwapped may come from the render thread: queued, the callback runs on this one.
        QObject::connect(m_window, &QQuickWindow::frameSwapped, &m_context, std::move(callback),
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        m_window->update();
        return;
    }
    AppTimer::current().schedule(0, std::move(callback));
}

void ManualFrameSeam::endFrame()
{
    const QList<std::function<void()>> due = std::exchange(m_pending, {});
    for (const auto &callback : due)
        callback();
}
