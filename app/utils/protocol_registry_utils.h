#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Registers the korvel:// link scheme for the current user at every start, pointing at the
// program that ran last. Windows: the four HKCU\Software\Classes\korvel values. Linux: a
// per-user desktop entry for x-scheme-handler/korvel made the scheme's default handler.
class KORVEL_APP_EXPORT ProtocolRegistryUtils {
public:
    static inline const QString scheme = QStringLiteral("korvel");
    static inline const QString desktopFileName = QStringLiteral("korvel-url-handler.desktop");

    // Runs a helper program with an argument list (never a shell line); tests record it.
    using Runner = std::function<void(const QString &program, const QStringList &arguments)>;

    // Never fails to its caller: errors are one log line.
    static QCoro::Task<void> registerScheme();
    // The same for a given executable; the runner defaults to a detached QProcess.
    static void registerFor(const QString &executable, const Runner &runner = {});

    // Windows' open command: the path and the placeholder each in double quotes.
    static QString windowsOpenCommand(const QString &executable);
    // The desktop entry's Exec value: the quoted program path and %u as its own argument; none
    // for a path that cannot be written safely (control characters).
    static std::optional<QString> desktopExec(const QString &executable);
    static QString desktopEntry(const QString &exec);
};
