#include "services/download_shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopDownloadShell final : public DownloadShell {
public:
    explicit DesktopDownloadShell(QDBusConnection bus) : m_bus(std::move(bus)) {}

    bool open(const QString &path) override
    {
        return QProcess::startDetached(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(path).toString()});
    }
    bool openWith(const QString &path) override
    {
        // No desktop-neutral chooser exists: the folder is shown instead, where the file
        // manager offers "Open with".
        return reveal(path);
    }
    bool reveal(const QString &path) override
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           QStringLiteral("org.freedesktop.FileManager1"),
                                                           QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        // Not awaited: a slow or missing file manager must not hold the window. Without one,
        // the folder opens with the default application.
        const QString folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString();
        auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder](QDBusPendingCallWatcher *self) {
            if (self->isError()) {
                qDebug().noquote() << "[DownloadShell] No file manager answered; opening the folder";
                QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
            }
            self->deleteLater();
        });
        return m_bus.isConnected() || QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
    }

private:
    QDBusConnection m_bus;
};

DownloadShell *&downloadShellOverride()
{
    static DownloadShell *shell = nullptr;
    return shell;
}

} // namespace

DownloadShell &DownloadShell::current()
{
    if (DownloadShell *shell = downloadShellOverride())
        return *shell;
    static const std::unique_ptr<DownloadShell> desktop = createDesktop(QDBusConnection::sessionBus());
    return *desktop;
}

void DownloadShell::setOverride(DownloadShell *shell)
{
    downloadShellOverride() = shell;
}

std::unique_ptr<DownloadShell> DownloadShell::createDesktop(const QDBusConnection &bus)
{
    return std::make_unique<DesktopDownloadShell>(bus);
}
