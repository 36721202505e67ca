// A GET round trip through ApiClient against an in-process devserver on loopback, next to a
// bare QNetworkAccessManager GET of the same address. Both run sequentially on the same event
// loop and keep their connection alive between requests.
#include "dev_server.h"
#include "utils/app_settings.h"
#include "ratio_reporter.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

namespace {
// A signed-in read that the offline cache does not keep, so both sides do the same I/O.
const QString kPath = QStringLiteral("/api/v1/users/@me");

// Always online; the bench measures the client, not the reachability probes.
class OnlineReachability final : public ApiReachability {
public:
    bool canPerformOnlineAction() const override { return true; }
    void reportNetworkSuccess() override {}
    void reportServerDown() override {}
    void reportNetworkFailure() override {}
    void registerOnTransportSwitched(std::function<void()>) override {}
};

DevServer *server = nullptr;

QUrl address()
{
    return server->baseUrl().resolved(QUrl(kPath));
}

void BM_BareNetworkAccessManagerGet(benchmark::State &state)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(address());
    // The headers ApiClient sends on a GET.
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("Accept", "application/json");
    for (auto _ : state) {
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        if (status != 200)
            state.SkipWithError("the bare GET was not answered 200");
        benchmark::DoNotOptimize(body);
        reply->deleteLater();
    }
}
BENCHMARK(BM_BareNetworkAccessManagerGet)->Unit(benchmark::kMicrosecond);

void BM_ApiClientGet(benchmark::State &state)
{
    for (auto _ : state) {
        QCoro::Task<ApiResponse> task = ApiClient::get(kPath);
        const ApiResponse response = QCoro::waitFor(std::move(task));
        if (response.statusCode() != 200)
            state.SkipWithError("the ApiClient GET was not answered 200");
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(BM_ApiClientGet)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir cacheDir;
    OfflineCacheService::setFolder(cacheDir.path());

    DevServer devServer{QStringLiteral(KORVEL_SAMPLE_DATA_DIR)};
    QString error;
    if (!devServer.loadData(&error) || devServer.listen() == 0) {
        std::fprintf(stderr, "devserver did not start: %s\n", qPrintable(error));
        return 1;
    }
    server = &devServer;

    // Signed in as the sample user without a token: the devserver answers anonymous reads.
    AppSettings::setBackendUrl(devServer.baseUrl());
    StorageService::setStore(std::make_shared<SecureStoreMemory>());
    QCoro::waitFor(StorageService::saveUserId(QStringLiteral("1200000000000000001")));
    ApiClient::setReachability(std::make_shared<OnlineReachability>());

    std::printf("GET %s on %s\n", qPrintable(kPath), qPrintable(devServer.baseUrl().toString()));
    const int result = runBenchmarksWithRatios(argc, argv, {{"BM_ApiClientGet", "BM_BareNetworkAccessManagerGet", 1.3}});
    ApiClient::setReachability(nullptr);
    return result;
}
