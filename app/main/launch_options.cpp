#include "main/launch_options.h"

namespace {
// Only http(s) addresses with a host are a backend.
QUrl readServer(const QString &text, QString *error)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        *error = QStringLiteral("not a server address: %1").arg(text);
        return {};
    }
    return url;
}
} // namespace

LaunchOptions LaunchOptions::parse(const QStringList &arguments, const QByteArray &serverEnv)
{
    LaunchOptions options;
    QString serverText = QString::fromUtf8(serverEnv);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == QLatin1String("--server")) {
            if (i + 1 >= arguments.size()) {
                options.error = QStringLiteral("--server needs an address");
                continue;
            }
            serverText = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--server="))) {
            serverText = arg.mid(9);
        } else {
            options.otherArguments.append(arg);
        }
    }
    if (!serverText.trimmed().isEmpty()) {
        QString error;
        options.server = readServer(serverText, &error);
        if (!error.isEmpty())
            options.error = error;
    }
    return options;
}
