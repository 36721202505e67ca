// Decoding 200 fixture pictures (800 x 600 JPEG and PNG) to 200 x 150 through the picture
// provider (queued to the UI thread, read from the disk cache, decoded on a worker) next to a
// bare QImageReader with setScaledSize over the same files. Target: at most 1.2x.
#include "ratio_reporter.h"

#include "services/app_image_cache.h"
#include "services/app_image_loader.h"
#include "services/app_image_provider.h"
#include "services/decoded_image_lru.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QQuickImageResponse>
#include <QQuickTextureFactory>
#include <QTemporaryDir>
#include <QUrl>

namespace {

const QSize kDecodeBenchSize(200, 150);

struct DecodeBenchFixtures {
    QTemporaryDir folder;
    QTemporaryDir cache;
    QStringList paths;

    DecodeBenchFixtures()
    {
        for (int i = 0; i < 200; ++i) {
            QImage image(800, 600, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, 800, 600);
            gradient.setColorAt(0, QColor::fromHsv(i * 7 % 360, 180, 220));
            gradient.setColorAt(1, QColor::fromHsv(i * 13 % 360, 120, 90));
            painter.fillRect(image.rect(), gradient);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPoint(100 + i * 3, 300), 80, 120);
            painter.end();
            const QString path = folder.filePath(QStringLiteral("fixture-%1.%2").arg(i).arg(i % 2 ? "png" : "jpg"));
            image.save(path);
            paths.append(path);
        }
        AppImageLoader::setCacheDirectory(cache.path());
    }
};

DecodeBenchFixtures &decodeFixtures()
{
    static DecodeBenchFixtures fixtures;
    return fixtures;
}

QImage decodeThroughProvider(AppImageProvider &provider, const QString &path)
{
    const QString source = AppImageProvider::sourceFor(QUrl::fromLocalFile(path).toString());
    QQuickImageResponse *response = provider.requestImageResponse(source.section(QLatin1Char('/'), 3), kDecodeBenchSize);
    QEventLoop loop;
    QObject::connect(response, &QQuickImageResponse::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    loop.exec();
    QQuickTextureFactory *factory = response->textureFactory();
    QImage image = factory ? factory->image() : QImage();
    delete factory;
    delete response;
    return image;
}

void BM_ProviderDecode(benchmark::State &state)
{
    DecodeBenchFixtures &fixtures = decodeFixtures();
    AppImageProvider provider;
    for (const QString &path : fixtures.paths) // the disk cache holds every picture, as after a first view
        decodeThroughProvider(provider, path);
    for (auto _ : state) {
        AppImageCache::decodedImages().clear(); // every picture decoded again, none from memory
        for (const QString &path : fixtures.paths)
            benchmark::DoNotOptimize(decodeThroughProvider(provider, path));
    }
}

void BM_ScaledReaderBaseline(benchmark::State &state)
{
    DecodeBenchFixtures &fixtures = decodeFixtures();
    for (auto _ : state) {
        for (const QString &path : fixtures.paths) {
            QImageReader reader(path);
            reader.setScaledSize(kDecodeBenchSize);
            benchmark::DoNotOptimize(reader.read());
        }
    }
}

BENCHMARK(BM_ProviderDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaledReaderBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarksWithRatios(argc, argv, {{"BM_ProviderDecode", "BM_ScaledReaderBaseline", 1.2}});
}
