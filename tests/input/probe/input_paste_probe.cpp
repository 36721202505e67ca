// The application's clipboard layer and input layer over the real host backend on a real X
// display, for the end-to-end checks of input_e2e.sh:
//   input_paste_probe stage <base>   reads the clipboard as a paste does; prints the staged file
//   input_paste_probe keys <out>     shows a text field with "hello" selected and the input layer
//                                    installed; writes the field's text to <out> when stdin closes
#include "channel_messenger.h"
#include "host_qt.h"
#include "method_channel.h"
#include "plugin_registrar.h"
#include "services/app_clipboard.h"
#include "services/input_channel.h"
#include "views/input/input_interaction_layer.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    ChannelMessenger messenger;
    PluginRegistrar registrar(&messenger, nullptr);
    HostQt host(&messenger, QDBusConnection(QStringLiteral("korvel-probe-no-bus")), QGuiApplication::clipboard());
    host.registerWith(registrar);
    const MethodChannel input(&messenger, InputChannel::name);
    InputChannel::setCaller([input](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
        MethodResult result = co_await input.call(method, arguments);
        co_return result;
    });

    if (args[0] == QLatin1String("stage")) {
        AppClipboard::setStagingBaseForTest(args[1]);
        const ClipboardRichPayload payload = QCoro::waitFor(AppClipboard::readRichPayload());
        std::printf("%s %s\n", payload.isTempFiles ? "temp" : "user", qPrintable(payload.files.join(QLatin1Char('|'))));
        return 0;
    }
    if (args[0] == QLatin1String("keys")) {
        InputInteractionLayer::instance().install();
        QQmlApplicationEngine engine;
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            Window {
                width: 400; height: 120; visible: true; title: "input-probe"
                TextField { objectName: "field"; anchors.fill: parent; text: "hello"; focus: true
                            Component.onCompleted: { forceActiveFocus(); selectAll() } }
            })");
        if (engine.rootObjects().isEmpty())
            return 3;
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        window->requestActivate();
        const QString out = args[1];
        QSocketNotifier stdinClosed(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&stdinClosed, &QSocketNotifier::activated, &app, [&app, window, out] {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) > 0)
                return;
            QFile file(out);
            if (file.open(QIODevice::WriteOnly)) {
                auto *field = window->findChild<QQuickItem *>(QStringLiteral("field"));
                file.write((field ? field->property("text").toString() : QStringLiteral("<none>")).toUtf8());
            }
            app.quit();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        return app.exec();
    }
    return 2;
}
