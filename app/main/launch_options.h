#pragma once

#include <QStringList>
#include <QUrl>

// What the command line and the environment choose for this run: the backend address
// (`--server URL`, `--server=URL`, else KORVEL_SERVER) and the remaining arguments, which
// may hold a deep link. The address is only read here; AppSettings decides whether it is one
// the client may use.
struct LaunchOptions {
    QUrl server;             // empty: the built-in default
    QString serverSource;    // "--server" or "KORVEL_SERVER"; empty when neither gave one
    QStringList otherArguments;
    QString error;           // set when an argument could not be read

    static LaunchOptions parse(const QStringList &arguments, const QByteArray &serverEnv);
};
