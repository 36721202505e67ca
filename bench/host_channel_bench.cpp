// The host's channel costs next to bare Qt: a native-channel round trip (app -> Qt backend ->
// answer) against a queued invokeMethod round trip, and a clipboard payload read of a
// 3840 x 2160 PNG against a bare QClipboard read that copies the same bytes once.
#include "channel_messenger.h"
#include "host_qt.h"
#include "input_port_qt.h"
#include "method_channel.h"
#include "plugin_registrar.h"
#include "ratio_reporter.h"

#include <QBuffer>
#include <QClipboard>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRandomGenerator>
#include <QWindow>

namespace {

struct HostBenchState {
    ChannelMessenger messenger;
    PluginRegistrar registrar{&messenger, nullptr};
    HostQt host{&messenger, QDBusConnection(QStringLiteral("korvel-bench-no-bus")), QGuiApplication::clipboard()};
    QWindow window;
    HostBenchState()
    {
        host.registerWith(registrar);
        host.adoptWindow(&window);
    }
};

void BM_NativeChannelRoundTrip(benchmark::State &state)
{
    HostBenchState s;
    MethodChannel channel(&s.messenger, QStringLiteral("com.korvel.windows/native"));
    for (auto _ : state) {
        bool done = false;
        channel.invokeMethod(QStringLiteral("isWindowFocused"), {}, [&done](MethodResult r) {
            benchmark::DoNotOptimize(r);
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NativeChannelRoundTrip);

void BM_BareQueuedRoundTrip(benchmark::State &state)
{
    QObject target;
    QObject caller;
    for (auto _ : state) {
        bool done = false;
        QMetaObject::invokeMethod(&target, [&] {
            const QVariant answer(false);
            QMetaObject::invokeMethod(&caller, [&done, answer] {
                benchmark::DoNotOptimize(answer);
                done = true;
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        while (!done)
            QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BareQueuedRoundTrip);

QByteArray largePng()
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = (x / 64 + y / 64) % 2 ? 0xFF3050A0u : rng.generate();
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

void putPng()
{
    static const QByteArray png = largePng();
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(mime);
}

void BM_ReadClipboardPayloadPng(benchmark::State &state)
{
    putPng();
    InputPortQt port(QGuiApplication::clipboard());
    for (auto _ : state) {
        auto payload = port.readPayload();
        benchmark::DoNotOptimize(payload);
    }
}
BENCHMARK(BM_ReadClipboardPayloadPng)->Unit(benchmark::kMillisecond);

void BM_BareClipboardReadPng(benchmark::State &state)
{
    putPng();
    for (auto _ : state) {
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QByteArray data = mime->data(QStringLiteral("image/png"));
        data.detach(); // a platform clipboard hands over its own copy of the bytes
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_BareClipboardReadPng)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return runBenchmarksWithRatios(argc, argv,
                                   {{"BM_NativeChannelRoundTrip", "BM_BareQueuedRoundTrip", 2.0},
                                    {"BM_ReadClipboardPayloadPng", "BM_BareClipboardReadPng", 1.3}});
}
