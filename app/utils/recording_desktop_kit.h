#pragma once

#include "utils/desktop_kit.h"

#include <QStringList>
#include <memory>
#include <vector>

// A window that records every command ("size 1280x800", "show", ...) and holds the state the
// commands set; tests send it synthetic events.
class KORVEL_APP_EXPORT RecordingDesktopWindow final : public DesktopWindow {
    Q_OBJECT
public:
    using DesktopWindow::DesktopWindow;

    QStringList commands;
    bool maximized = false, minimized = false, fullScreen = false, visible = false;
    QColor background;
    // Commands whose name is listed here throw, as a failing native call would.
    QStringList failing;

    // Delivers an event to the listeners; true when one cancelled it.
    bool sendEvent(DesktopWindowEvent::Kind kind) { return dispatch(kind); }

    void setTitleBarHidden() override { record(QStringLiteral("titleBarHidden")); }
    void setSize(QSize size) override { record(QStringLiteral("size %1x%2").arg(size.width()).arg(size.height())); }
    void setMinimumSize(QSize size) override { record(QStringLiteral("minimumSize %1x%2").arg(size.width()).arg(size.height())); }
    void center() override { record(QStringLiteral("center")); }
    void setVisibleInTaskbar(bool on) override { record(QStringLiteral("taskbar %1").arg(on)); }
    void setBackgroundColor(const QColor &color) override;
    void show() override;
    void hide() override;
    void focus() override { record(QStringLiteral("focus")); }
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    void restore() override;
    void leaveFullScreen() override;
    void close() override;
    void startSystemMove() override { record(QStringLiteral("startSystemMove")); }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    bool isFullScreen() const override { return fullScreen; }
    bool isVisible() const override { return visible; }

private:
    void record(const QString &command);
};

// A tray icon that records what it shows; tests click it and its rows.
class KORVEL_APP_EXPORT RecordingTrayIcon final : public DesktopTrayIcon {
    Q_OBJECT
public:
    using DesktopTrayIcon::DesktopTrayIcon;

    QIcon image;
    QString toolTip;
    bool visible = false;
    bool released = false;
    bool refuseMenus = false;
    QList<TrayMenuRow> rows;
    int menuCount = 0;

    void setImage(const QIcon &icon) override { image = icon; }
    void setToolTip(const QString &text) override { toolTip = text; }
    void setVisible(bool on) override { visible = on; }
    bool setMenu(const QList<TrayMenuRow> &menu) override;
    void release() override;

    void click() { emit clicked(); }
    // Clicks the row with that id, as the menu would: false when no enabled row has it.
    bool clickRow(const QString &id);
    // The labels of the rows, "-" for a separator.
    QStringList labels() const;
};

class KORVEL_APP_EXPORT RecordingDesktopKit final : public DesktopKit {
public:
    // Installs itself as DesktopKit::current() while it lives.
    RecordingDesktopKit();
    ~RecordingDesktopKit() override;

    // The windows the kit knows, first is "all windows"' first; none by default.
    std::vector<std::unique_ptr<RecordingDesktopWindow>> windows;
    RecordingDesktopWindow *current = nullptr;
    qint64 handleOfFirst = 0; // the native handle that names windows[0]
    bool hasTray = true;
    // Image files that load.
    QStringList readableImages;
    QStringList imageRequests;
    RecordingTrayIcon *lastTray = nullptr;
    int trayRequests = 0;

    RecordingDesktopWindow *addWindow();

    DesktopWindow *windowFromHandle(qint64 handle) override;
    DesktopWindow *currentWindow() override { return current; }
    QList<DesktopWindow *> allWindows() override;
    std::unique_ptr<DesktopTrayIcon> createTrayIcon() override;
    QIcon imageFromFile(const QString &path) override;
};
