// A 200 MiB download from nginx on loopback: through the download service (working file,
// bounded checks, reserved names, progress) next to a bare QNetworkAccessManager GET written
// into a QFile. Target: at most 1.1x. Without nginx the bench says so and measures nothing.
#include "ratio_reporter.h"

#include "../tests/media/nginx_media_host.h"
#include "services/file_download_service.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr qint64 kDownloadBenchBytes = 200LL * 1024 * 1024;

struct DownloadBenchHost {
    NginxMediaHost nginx;
    bool running = false;
    QUrl url;

    DownloadBenchHost()
    {
        running = nginx.start();
        if (!running)
            return;
        QFile file(nginx.rootPath(QStringLiteral("uploads/big.bin")));
        running = file.open(QIODevice::WriteOnly) && file.resize(kDownloadBenchBytes);
        url = nginx.url(QStringLiteral("/uploads/big.bin"));
    }
};

DownloadBenchHost &downloadHost()
{
    static DownloadBenchHost host;
    return host;
}

void BM_ServiceDownload(benchmark::State &state)
{
    DownloadBenchHost &host = downloadHost();
    if (!host.running) {
        state.SkipWithError("nginx is not available");
        return;
    }
    QTemporaryDir folder;
    FileDownloadService &service = FileDownloadService::instance();
    service.setDownloadsDirectoryOverride(folder.path());
    for (auto _ : state) {
        service.resetForTests();
        const std::optional<QString> path = QCoro::waitFor(service.downloadFile(QStringLiteral("big.bin"), host.url.toString()));
        if (!path || QFileInfo(*path).size() != kDownloadBenchBytes) {
            state.SkipWithError("download failed");
            return;
        }
        state.PauseTiming();
        QFile::remove(*path);
        state.ResumeTiming();
    }
}

void BM_BareGetBaseline(benchmark::State &state)
{
    DownloadBenchHost &host = downloadHost();
    if (!host.running) {
        state.SkipWithError("nginx is not available");
        return;
    }
    QTemporaryDir folder;
    QNetworkAccessManager manager;
    for (auto _ : state) {
        // As for the service: each download writes a new file; freeing the last one is not timed.
        state.PauseTiming();
        QFile::remove(folder.filePath(QStringLiteral("big.bin")));
        state.ResumeTiming();
        QFile file(folder.filePath(QStringLiteral("big.bin")));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        QNetworkReply *reply = manager.get(QNetworkRequest(host.url));
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { file.write(reply->readAll()); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        file.write(reply->readAll());
        file.close();
        reply->deleteLater();
        if (file.size() != kDownloadBenchBytes) {
            state.SkipWithError("download failed");
            return;
        }
    }
}

// Writing 200 MiB leaves the disk busy for a while: one run decides nothing, the median of five does.
BENCHMARK(BM_ServiceDownload)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BareGetBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!downloadHost().running)
        std::fprintf(stderr, "nginx could not start: %s\n", qPrintable(downloadHost().nginx.error));
    return runBenchmarksWithRatios(argc, argv, {{"BM_ServiceDownload/repeats:5", "BM_BareGetBaseline/repeats:5", 1.1}});
}
