#include "dev_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvel-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Korvel backend."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Loopback port (default: any free port)."),
                                  QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of sample data."),
                                  QStringLiteral("dir"), QStringLiteral(KORVEL_DEFAULT_DATA_DIR));
    QCommandLineOption testModeOption(QStringLiteral("test-mode"),
                                      QStringLiteral("Enable the fault-injection control API under /__test__/."));
    QCommandLineOption requireAuthOption(QStringLiteral("require-auth"),
                                         QStringLiteral("Refuse anonymous reads (writes always need a token)."));
    QCommandLineOption signInPortOption(QStringLiteral("signin-port"), QStringLiteral("Port of the sign-in service (default: any)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption socketPortOption(QStringLiteral("socket-port"), QStringLiteral("Port of the real-time socket (default: any)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption presignTargetOption(QStringLiteral("presign-target"),
                                           QStringLiteral("Storage host that takes presigned uploads by PUT (default: this server)."),
                                           QStringLiteral("url"));
    parser.addOption(presignTargetOption);
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.addOption(testModeOption);
    parser.addOption(requireAuthOption);
    parser.addOption(signInPortOption);
    parser.addOption(socketPortOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto portValue = [&](const QCommandLineOption &option) -> std::optional<quint16> {
        bool ok = false;
        const uint value = parser.value(option).toUInt(&ok);
        if (!ok || value > 65535)
            return std::nullopt;
        return static_cast<quint16>(value);
    };
    const auto port = portValue(portOption);
    const auto signInPort = portValue(signInPortOption);
    const auto socketPort = portValue(socketPortOption);
    if (!port || !signInPort || !socketPort) {
        err << "korvel-devserver: ports take a number from 0 to 65535\n";
        return 2;
    }

    DevServerOptions options;
    options.testMode = parser.isSet(testModeOption);
    options.requireAuth = parser.isSet(requireAuthOption);
    options.signInPort = *signInPort;
    options.socketPort = *socketPort;
    options.presignTarget = QUrl(parser.value(presignTargetOption));
    DevServer server(parser.value(dataOption), options);
    QString error;
    if (!server.loadData(&error)) {
        err << "korvel-devserver: " << error << "\n";
        return 1;
    }
    if (server.listen(QHostAddress::LocalHost, *port) == 0) {
        err << "korvel-devserver: cannot listen on the loopback ports\n";
        return 1;
    }
    out << "korvel-devserver listening on " << server.baseUrl().toString() << Qt::endl;
    out << "sign-in service on " << server.signInUrl().toString() << " (client_id " << options.signInClientId
        << "; Google authorize stand-in at /o/oauth2/v2/auth, client_id " << options.googleClientId << ")" << Qt::endl;
    out << "real-time socket on " << server.socketUrl().toString() << Qt::endl;
    if (options.testMode)
        out << "test mode: control API under " << server.baseUrl().toString() << "/__test__/ (JSON bodies, header "
            << HttpGate::kControlTokenHeader << ": " << server.controlToken() << ")" << Qt::endl;
    return QCoreApplication::exec();
}
