#include "utils/protocol_registry_utils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

void registryLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[ProtocolRegistry] ") + line;
}

#ifdef Q_OS_WIN
// The default value of a key is "Default" through QSettings' native format.
bool writeWindowsEntries(const QString &executable, const QString &command, QString *error)
{
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    classes.setValue(QStringLiteral("korvel/Default"), QStringLiteral("URL:Korvel Protocol"));
    classes.setValue(QStringLiteral("korvel/URL Protocol"), QString());
    classes.setValue(QStringLiteral("korvel/DefaultIcon/Default"), QLatin1Char('"') + executable + QStringLiteral("\",0"));
    classes.setValue(QStringLiteral("korvel/shell/open/command/Default"), command);
    classes.sync();
    if (classes.status() != QSettings::NoError) {
        *error = QStringLiteral("access denied");
        return false;
    }
    return true;
}
#endif

} // namespace

QString ProtocolRegistryUtils::windowsOpenCommand(const QString &executable)
{
    return QLatin1Char('"') + executable + QStringLiteral("\" \"%1\"");
}

std::optional<QString> ProtocolRegistryUtils::desktopExec(const QString &executable)
{
    QString quoted;
    for (const QChar c : executable) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
        // Inside the quotes these four take a backslash; then the value's own escaping doubles
        // every backslash, and a percent sign is written twice so it is no field code.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QStringLiteral("\" %u");
}

QString ProtocolRegistryUtils::desktopEntry(const QString &exec)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Korvel\n"
                          "Exec=%1\n"
                          "MimeType=x-scheme-handler/korvel;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(exec);
}

QCoro::Task<void> ProtocolRegistryUtils::registerScheme()
{
    registerFor(QCoreApplication::applicationFilePath());
    co_return;
}

void ProtocolRegistryUtils::registerFor(const QString &executable, const Runner &runner)
{
    if (executable.isEmpty())
        return;
#ifdef Q_OS_WIN
    const QString command = windowsOpenCommand(QDir::toNativeSeparators(executable));
    QString error;
    if (!writeWindowsEntries(QDir::toNativeSeparators(executable), command, &error)) {
        registryLog(QStringLiteral("Failed to register protocol korvel: ") + error);
        return;
    }
    registryLog(QStringLiteral("Registered korvel protocol -> ") + command);
#else
    const std::optional<QString> exec = desktopExec(executable);
    if (!exec) {
        registryLog(QStringLiteral("Failed to register protocol korvel: the program path holds control characters"));
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
    if (!QDir().mkpath(folder)) {
        registryLog(QStringLiteral("Failed to register protocol korvel: cannot create ") + folder);
        return;
    }
    QSaveFile file(folder + QLatin1Char('/') + desktopFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(desktopEntry(*exec).toUtf8()) < 0 || !file.commit()) {
        registryLog(QStringLiteral("Failed to register protocol korvel: ") + file.errorString());
        return;
    }
    const QStringList arguments{QStringLiteral("default"), desktopFileName, QStringLiteral("x-scheme-handler/korvel")};
    if (runner) {
        runner(QStringLiteral("xdg-mime"), arguments);
    } else {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        if (!xdgMime.isEmpty())
            QProcess::startDetached(xdgMime, arguments);
    }
    registryLog(QStringLiteral("Registered korvel protocol -> ") + *exec);
#endif
}
