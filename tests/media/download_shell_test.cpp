#include "services/download_shell.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A file manager on the private bus that only records what it was asked to show.
class FakeFileManager final : public QDBusVirtualObject {
public:
    QList<QStringList> shown;

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.FileManager1") || message.member() != QLatin1String("ShowItems"))
            return false;
        shown.append(message.arguments().value(0).toStringList());
        connection.send(message.createReply());
        return true;
    }
};

// A private D-Bus session, and an xdg-open shim first on PATH that writes its arguments to a
// file: the desktop shell runs against both, nothing reaches the real desktop.
class DesktopDownloadShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // A bus of our own with no service folders: nothing on this machine can be activated.
        QFile config(calls.filePath("bus.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:tmpdir=" + calls.path().toUtf8() + "</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                     "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted(5000));
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "korvel-fake-file-manager"));
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "korvel-download-shell"));
        ASSERT_TRUE(service->isConnected() && client->isConnected());

        const QString shim = bin.filePath("xdg-open");
        QFile script(shim);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + calls.filePath("next").toUtf8() + "\"\n"
                     "mv \"" + calls.filePath("next").toUtf8() + "\" \"" + calls.filePath("args").toUtf8() + "\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        savedPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + savedPath);
        shell = DownloadShell::createDesktop(*client);
        file = folder.filePath("Konspekt 7 — «final».pdf");
        QFile(file).open(QIODevice::WriteOnly);
    }
    void TearDown() override
    {
        if (!savedPath.isNull())
            qputenv("PATH", savedPath);
        shell.reset();
        if (service)
            service->unregisterService("org.freedesktop.FileManager1");
        QDBusConnection::disconnectFromBus("korvel-fake-file-manager");
        QDBusConnection::disconnectFromBus("korvel-download-shell");
        daemon.kill();
        daemon.waitForFinished(5000);
    }
    void offerFileManager()
    {
        ASSERT_TRUE(service->registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));
        ASSERT_TRUE(service->registerService("org.freedesktop.FileManager1"));
    }
    // The arguments the shim was run with, once it has run.
    QStringList shimArguments()
    {
        (void)QTest::qWaitFor([&] { return QFile::exists(calls.filePath("args")); }, 5000);
        QFile args(calls.filePath("args"));
        if (!args.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        args.remove();
        return lines;
    }

    QProcess daemon;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    FakeFileManager fileManager;
    QTemporaryDir bin;
    QTemporaryDir calls;
    QTemporaryDir folder;
    QString file;
    QByteArray savedPath;
    std::unique_ptr<DownloadShell> shell;
};

} // namespace

TEST_F(DesktopDownloadShellTest, OpenRunsXdgOpenWithTheFileAsOneArgument)
{
    ASSERT_TRUE(shell->open(file));
    EXPECT_EQ(shimArguments(), QStringList{QUrl::fromLocalFile(file).toString()}) << "spaces and quotes never split or reach a shell";
}

TEST_F(DesktopDownloadShellTest, RevealAsksTheFileManagerElseOpensTheFolder)
{
    offerFileManager();
    ASSERT_TRUE(shell->reveal(file));
    (void)QTest::qWaitFor([&] { return !fileManager.shown.isEmpty(); }, 5000);
    ASSERT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(fileManager.shown.first(), QStringList{QUrl::fromLocalFile(file).toString()});

    // No file manager on the bus: the folder opens instead, and "open with" does the same.
    service->unregisterService("org.freedesktop.FileManager1");
    ASSERT_TRUE(shell->openWith(file));
    EXPECT_EQ(shimArguments(), QStringList{QUrl::fromLocalFile(folder.path()).toString()});
    EXPECT_EQ(fileManager.shown.size(), 1);
}
