#pragma once

#include "korvel_app_export.h"

#include <QColor>
#include <QObject>
#include <QSize>
#include <functional>
#include <map>

// One event of the main window. A close request can be cancelled, which keeps the window open.
struct KORVEL_APP_EXPORT DesktopWindowEvent {
    enum class Kind { closeRequested, maximized, minimized, restored, enteredFullScreen, exitedFullScreen, shown, hidden, focused };
    Kind kind = Kind::closeRequested;
    bool cancelled = false;
    void cancel() { cancelled = true; }
};

// The desktop kit's main window: the commands and tests the application uses, and listeners
// for its events. Every command may be called on a window that is not shown yet.
class KORVEL_APP_EXPORT DesktopWindow : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(DesktopWindowEvent &event)>;

    using QObject::QObject;

    virtual void setTitleBarHidden() = 0;
    virtual void setSize(QSize size) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void center() = 0;
    virtual void setVisibleInTaskbar(bool visible) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    virtual void minimize() = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual void restore() = 0;
    virtual void leaveFullScreen() = 0;
    virtual void close() = 0;
    // Moves the window with the pointer, as dragging a title bar does.
    virtual void startSystemMove() = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual bool isVisible() const = 0;

    // An id for removeListener; listeners run in the order they were added.
    int addListener(Listener listener);
    void removeListener(int id);
    int listenerCount() const { return int(m_listeners.size()); }

protected:
    // Delivers the event to every listener; true when one cancelled it.
    bool dispatch(DesktopWindowEvent::Kind kind);

private:
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;
};
