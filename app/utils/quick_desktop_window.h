#pragma once

#include "utils/desktop_window.h"

#include <QPointer>
#include <QQuickWindow>

// The main window over a QQuickWindow. A close (the window's button, Alt+F4) becomes a
// cancellable close request; state changes become the kit's window events.
class KORVEL_APP_EXPORT QuickDesktopWindow final : public DesktopWindow {
    Q_OBJECT
public:
    explicit QuickDesktopWindow(QQuickWindow *window, QObject *parent = nullptr);

    QQuickWindow *window() const { return m_window; }

    void setTitleBarHidden() override;
    void setSize(QSize size) override;
    void setMinimumSize(QSize size) override;
    void center() override;
    void setVisibleInTaskbar(bool visible) override;
    void setBackgroundColor(const QColor &color) override;
    void show() override;
    void hide() override;
    void focus() override;
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    void restore() override;
    void leaveFullScreen() override;
    void close() override;
    void startSystemMove() override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    bool isFullScreen() const override;
    bool isVisible() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStateChanged(Qt::WindowStates previous);

    QPointer<QQuickWindow> m_window;
    Qt::WindowStates m_states;
};
