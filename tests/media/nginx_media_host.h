#pragma once

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QEventLoop>
#include <QTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

// nginx on a free loopback port with a configuration and folders of its own: it takes PUTs
// under /uploads/ (as a presigned-upload target does) and serves every file back.
class NginxMediaHost {
public:
    ~NginxMediaHost() { stop(); }

    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")}); }

    // False (with the reason in `error`) when nginx is missing or will not start.
    bool start()
    {
        if (program().isEmpty()) {
            error = QStringLiteral("nginx is not installed");
            return false;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startOnce())
                return true;
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QUrl url(const QString &path) const
    {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(QStringLiteral("127.0.0.1"));
        url.setPort(m_port);
        url.setPath(path);
        return url;
    }
    QString rootPath(const QString &relative) const { return QDir(m_dir.filePath(QStringLiteral("root"))).filePath(relative); }

    QString error;

private:
    bool startOnce()
    {
        {
            QTcpServer probe; // a free port, released just before nginx takes it
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                error = probe.errorString();
                return false;
            }
            m_port = probe.serverPort();
        }
        const QDir dir(m_dir.path());
        for (const char *sub : {"root/uploads", "temp", "logs"})
            dir.mkpath(QLatin1String(sub));
        QFile::remove(dir.filePath(QStringLiteral("nginx.pid")));
        const QString temp = dir.filePath(QStringLiteral("temp"));
        const QString config = QStringLiteral(
                                   "daemon off;\nmaster_process off;\nworker_processes 1;\npid %1/nginx.pid;\n"
                                   "error_log %1/logs/error.log warn;\nevents { worker_connections 64; }\n"
                                   "http {\n  access_log off;\n  sendfile on;\n"
                                   "  client_body_temp_path %2/body;\n  proxy_temp_path %2/proxy;\n  fastcgi_temp_path %2/fastcgi;\n"
                                   "  uwsgi_temp_path %2/uwsgi;\n  scgi_temp_path %2/scgi;\n"
                                   "  client_max_body_size 600m;\n  default_type application/octet-stream;\n"
                                   "  types { image/png png; image/jpeg jpg jpeg; application/pdf pdf; }\n"
                                   "  server {\n    listen 127.0.0.1:%3;\n    root %1/root;\n"
                                   "    location /uploads/ {\n      dav_methods PUT;\n      create_full_put_path on;\n"
                                   "      dav_access user:rw;\n      limit_except GET HEAD PUT { deny all; }\n    }\n  }\n}\n")
                                   .arg(dir.path(), temp)
                                   .arg(m_port);
        QFile file(dir.filePath(QStringLiteral("nginx.conf")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(config.toUtf8());
        file.close();

        // nginx writes its pid file once its port is open: that is the moment it is ready.
        QFileSystemWatcher watcher({dir.path()});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program(), {QStringLiteral("-p"), dir.path(), QStringLiteral("-c"), file.fileName(), QStringLiteral("-e"),
                                    dir.filePath(QStringLiteral("logs/error.log"))});
        if (!m_process.waitForStarted(5000)) {
            error = m_process.errorString();
            return false;
        }
        for (int round = 0; round < 100; ++round) {
            if (QFile::exists(dir.filePath(QStringLiteral("nginx.pid"))))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                break;
            QEventLoop wait; // woken by the folder changing or nginx ending, else re-checked soon
            QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &wait, &QEventLoop::quit);
            QObject::connect(&m_process, &QProcess::finished, &wait, &QEventLoop::quit);
            QTimer::singleShot(100, &wait, &QEventLoop::quit);
            wait.exec();
        }
        QFile log(dir.filePath(QStringLiteral("logs/error.log")));
        error = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QStringLiteral("nginx did not start");
        stop();
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
