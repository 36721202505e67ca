#include "utils/desktop_window_helper.h"

#include "main/host_channel.h"
#include "utils/desktop_kit.h"

#include <QDebug>
#include <QPointer>
#include <exception>

namespace {

QPointer<DesktopWindow> &keptWindow()
{
    static QPointer<DesktopWindow> window;
    return window;
}

} // namespace

QCoro::Task<DesktopWindow *> DesktopWindowHelper::ensureInitialized()
{
    if (DesktopWindow *kept = keptWindow())
        co_return kept;
    try {
        const QString method = QStringLiteral("getWindowHandle");
        const MethodResult answer = co_await HostChannel::call(method);
        if (answer.isSuccess()) {
            bool ok = false;
            const qint64 handle = answer.value().toLongLong(&ok);
            if (ok && handle != 0) {
                if (DesktopWindow *window = DesktopKit::current().windowFromHandle(handle)) {
                    keptWindow() = window;
                    co_return window;
                }
            }
        } else if (answer.isError()) {
            qDebug().noquote() << "[DesktopWindowHelper] getWindowHandle notice: " + answer.errorMessage();
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "[DesktopWindowHelper] getWindowHandle notice: " + QString::fromUtf8(e.what());
    }
    co_return current();
}

DesktopWindow *DesktopWindowHelper::current()
{
    if (DesktopWindow *kept = keptWindow())
        return kept;
    try {
        DesktopKit &kit = DesktopKit::current();
        DesktopWindow *window = kit.currentWindow();
        if (!window) {
            const QList<DesktopWindow *> all = kit.allWindows();
            if (!all.isEmpty())
                window = all.constFirst();
        }
        if (window)
            keptWindow() = window;
        return window;
    } catch (...) {
        return nullptr;
    }
}

void DesktopWindowHelper::reset()
{
    keptWindow() = nullptr;
}
