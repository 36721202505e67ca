#include "main/launch_options.h"

LaunchOptions LaunchOptions::parse(const QStringList &arguments, const QByteArray &serverEnv)
{
    LaunchOptions options;
    QString serverText = QString::fromUtf8(serverEnv);
    QString source = QStringLiteral("KORVEL_SERVER");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--server")) {
            if (i + 1 >= arguments.size()) {
                // Never quoted: a mistyped command line may hold a secret.
                options.error = QStringLiteral("--server needs an address");
                continue;
            }
            serverText = arguments[++i];
            source = QStringLiteral("--server");
        } else if (arg.startsWith(QLatin1String("--server="))) {
            serverText = arg.mid(9);
            source = QStringLiteral("--server");
        } else {
            options.otherArguments.append(arg);
        }
    }
    if (!serverText.trimmed().isEmpty()) {
        options.server = QUrl(serverText.trimmed(), QUrl::StrictMode);
        options.serverSource = source;
    }
    return options;
}
