#include "utils/recording_desktop_kit.h"

#include <QPixmap>
#include <stdexcept>

void RecordingDesktopWindow::record(const QString &command)
{
    commands.append(command);
    if (failing.contains(command.section(QLatin1Char(' '), 0, 0)))
        throw std::runtime_error(("window command failed: " + command).toStdString());
}

void RecordingDesktopWindow::setBackgroundColor(const QColor &color)
{
    record(QStringLiteral("background ") + color.name());
    background = color;
}

void RecordingDesktopWindow::show()
{
    record(QStringLiteral("show"));
    visible = true;
}

void RecordingDesktopWindow::hide()
{
    record(QStringLiteral("hide"));
    visible = false;
}

void RecordingDesktopWindow::minimize()
{
    record(QStringLiteral("minimize"));
    minimized = true;
}

void RecordingDesktopWindow::maximize()
{
    record(QStringLiteral("maximize"));
    maximized = true;
}

void RecordingDesktopWindow::unmaximize()
{
    record(QStringLiteral("unmaximize"));
    maximized = false;
}

void RecordingDesktopWindow::restore()
{
    record(QStringLiteral("restore"));
    minimized = false;
}

void RecordingDesktopWindow::leaveFullScreen()
{
    record(QStringLiteral("leaveFullScreen"));
    fullScreen = false;
}

void RecordingDesktopWindow::close()
{
    record(QStringLiteral("close"));
    if (!dispatch(DesktopWindowEvent::Kind::closeRequested))
        visible = false;
}

bool RecordingTrayIcon::setMenu(const QList<TrayMenuRow> &menu)
{
    if (refuseMenus)
        return false;
    rows = menu;
    ++menuCount;
    return true;
}

void RecordingTrayIcon::release()
{
    released = true;
    visible = false;
    rows.clear();
}

bool RecordingTrayIcon::clickRow(const QString &id)
{
    for (const TrayMenuRow &row : rows) {
        if (row.id == id && row.enabled && row.kind == TrayMenuRow::Kind::item) {
            emit rowClicked(id);
            return true;
        }
    }
    return false;
}

QStringList RecordingTrayIcon::labels() const
{
    QStringList labels;
    for (const TrayMenuRow &row : rows)
        labels.append(row.kind == TrayMenuRow::Kind::separator ? QStringLiteral("-") : row.label);
    return labels;
}

RecordingDesktopKit::RecordingDesktopKit()
{
    DesktopKit::setOverride(this);
}

RecordingDesktopKit::~RecordingDesktopKit()
{
    DesktopKit::setOverride(nullptr);
}

RecordingDesktopWindow *RecordingDesktopKit::addWindow()
{
    windows.push_back(std::make_unique<RecordingDesktopWindow>());
    return windows.back().get();
}

DesktopWindow *RecordingDesktopKit::windowFromHandle(qint64 handle)
{
    if (handle != 0 && handle == handleOfFirst && !windows.empty())
        return windows.front().get();
    return nullptr;
}

QList<DesktopWindow *> RecordingDesktopKit::allWindows()
{
    QList<DesktopWindow *> all;
    for (const auto &window : windows)
        all.append(window.get());
    return all;
}

std::unique_ptr<DesktopTrayIcon> RecordingDesktopKit::createTrayIcon()
{
    ++trayRequests;
    if (!hasTray)
        return nullptr;
    auto icon = std::make_unique<RecordingTrayIcon>();
    lastTray = icon.get();
    return icon;
}

QIcon RecordingDesktopKit::imageFromFile(const QString &path)
{
    imageRequests.append(path);
    if (!readableImages.contains(path))
        return QIcon();
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    return QIcon(pixmap);
}
