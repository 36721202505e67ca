// Drives the host's input channel on the real X clipboard, for the cross-process check:
//   host_clipboard_probe read              prints the payload as one JSON line
//   host_clipboard_probe copy-files P...   puts the files on the clipboard, serves it until stdin closes
#include "channel_messenger.h"
#include "channel_value_qt.h"
#include "host_qt.h"
#include "method_channel.h"
#include "plugin_registrar.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    ChannelMessenger messenger;
    PluginRegistrar registrar(&messenger, nullptr);
    HostQt host(&messenger, QDBusConnection(QStringLiteral("korvel-probe-no-bus")), QGuiApplication::clipboard());
    host.registerWith(registrar);
    MethodChannel input(&messenger, QStringLiteral("com.korvel.windows/input"));

    if (args[0] == QLatin1String("read")) {
        const MethodResult r = QCoro::waitFor(input.call(QStringLiteral("readClipboardPayload")));
        const QVariantMap payload = r.value().toMap();
        QJsonObject out;
        out.insert(QStringLiteral("kind"), payload.value(QStringLiteral("kind")).toString());
        if (payload.contains(QStringLiteral("format")))
            out.insert(QStringLiteral("format"), payload.value(QStringLiteral("format")).toString());
        if (payload.contains(QStringLiteral("bytes")))
            out.insert(QStringLiteral("size"), payload.value(QStringLiteral("bytes")).toByteArray().size());
        if (payload.contains(QStringLiteral("text")))
            out.insert(QStringLiteral("text"), payload.value(QStringLiteral("text")).toString());
        if (payload.contains(QStringLiteral("paths")))
            out.insert(QStringLiteral("paths"), QJsonArray::fromStringList(payload.value(QStringLiteral("paths")).toStringList()));
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        return 0;
    }
    if (args[0] == QLatin1String("copy-files")) {
        const MethodResult r = QCoro::waitFor(input.call(QStringLiteral("copyFilesToClipboard"),
                                                         QVariantMap{{QStringLiteral("paths"), args.mid(1)}}));
        std::printf("%s\n", r.value().toBool() ? "true" : "false");
        std::fflush(stdout);
        QSocketNotifier stdinClosed(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&stdinClosed, &QSocketNotifier::activated, &app, [&app] {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                app.quit();
        });
        return app.exec();
    }
    return 2;
}
