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
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "korvel-devserver: --port takes a number from 0 to 65535\n";
        return 2;
    }

    DevServer server(parser.value(dataOption));
    QString error;
    if (!server.loadData(&error)) {
        err << "korvel-devserver: " << error << "\n";
        return 1;
    }
    if (server.listen(QHostAddress::LocalHost, static_cast<quint16>(port)) == 0) {
        err << "korvel-devserver: cannot listen on port " << port << "\n";
        return 1;
    }
    out << "korvel-devserver listening on " << server.baseUrl().toString() << Qt::endl;
    return QCoreApplication::exec();
}
