#include "services/update_installer.h"

#include "utils/deferred.h"

#include <QFileInfo>
#include <QProcess>

QCoro::Task<InstallerOutcome> UpdateInstaller::run(QString program, QStringList arguments)
{
    // Neither parented nor deleted while it runs: the installer closes this application
    // (/FORCECLOSEAPPLICATIONS), and a QProcess destroyed on the way out would kill it.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(QFileInfo(program).absolutePath());
    // Its output is not read; a full pipe would stall the installer.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());

    Deferred<InstallerOutcome> done;
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also ends in finished()
        InstallerOutcome outcome;
        outcome.detail = process->errorString();
        done.resolve(outcome);
    });
    QObject::connect(process, &QProcess::finished, process, [process, done](int exitCode, QProcess::ExitStatus status) {
        InstallerOutcome outcome;
        outcome.started = true;
        outcome.crashed = status == QProcess::CrashExit;
        outcome.exitCode = exitCode;
        if (outcome.crashed)
            outcome.detail = process->errorString();
        done.resolve(outcome);
    });
    process->start();
    InstallerOutcome outcome = co_await done;
    process->deleteLater();
    co_return outcome;
}
