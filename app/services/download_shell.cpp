#include "services/download_shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

class DesktopDownloadShell final : public DownloadShell {
public:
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
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        return QProcess::startDetached(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString()});
    }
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
    static DesktopDownloadShell desktop;
    return desktop;
}

void DownloadShell::setOverride(DownloadShell *shell)
{
    downloadShellOverride() = shell;
}
