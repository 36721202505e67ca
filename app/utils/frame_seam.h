#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>

// "Run this after the current frame": the window's next swapped frame in the client, a manual
// step in tests. A callback runs at most once; the caller checks its own life inside it.
class KORVEL_APP_EXPORT FrameSeam {
public:
    virtual ~FrameSeam() = default;
    virtual void afterFrame(std::function<void()> callback) = 0;
};

// After the window's next frame when it is shown, else on the next turn of the event loop
// (a 0 ms AppTimer), so a hidden or not yet placed window never holds work back.
class KORVEL_APP_EXPORT QuickFrameSeam final : public FrameSeam {
public:
    void setWindow(QQuickWindow *window) { m_window = window; }
    QQuickWindow *window() const { return m_window; }
    void afterFrame(std::function<void()> callback) override;

private:
    QPointer<QQuickWindow> m_window;
    QObject m_context; // ends pending frame connections with the seam
};

// Tests end frames by hand.
class KORVEL_APP_EXPORT ManualFrameSeam final : public FrameSeam {
public:
    void afterFrame(std::function<void()> callback) override { m_pending.append(std::move(callback)); }
    // Runs the callbacks queued before this frame ended; those they queue wait for the next.
    void endFrame();
    int pendingCount() const { return int(m_pending.size()); }

private:
    QList<std::function<void()>> m_pending;
};
