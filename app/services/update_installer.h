#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

// How an installer run ended.
struct KORVEL_APP_EXPORT InstallerOutcome {
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    // Why it did not start or did not end normally, for the log.
    QString detail;

    bool succeeded() const { return started && !crashed && exitCode == 0; }
};

// Runs the downloaded installer as a child process (a program and an argument list, never a
// shell line) and waits for it to exit, so a failed or refused installation is reported.
class KORVEL_APP_EXPORT UpdateInstaller {
public:
    static QCoro::Task<InstallerOutcome> run(QString program, QStringList arguments);
};
