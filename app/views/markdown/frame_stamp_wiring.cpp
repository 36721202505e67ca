#include "views/markdown/frame_stamp_wiring.h"

#include "utils/markup/mention_format_cache.h"

#include <QPointer>
#include <QQuickWindow>
#include <memory>

void FrameStampWiring::install(QQuickWindow *window)
{
    auto stamp = std::make_shared<quint64>(1);
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [stamp] { ++*stamp; });
    // Without the window there are no frames: 0 turns the memo off.
    MentionFormatCache::setFrameStampSource([stamp, guard = QPointer<QQuickWindow>(window)]() -> quint64 { return guard ? *stamp : 0; });
}
