// Cost of animating loaders: 24 indeterminate AppLoaders rendered for 300 frames, next to 24
// bare rotating Rectangles of the same sizes in the same run, offscreen with the software
// renderer. Animation time moves 16 ms per frame whatever the frame costs, so both scenes do
// the same work on every run.
#include "config/motion_policy.h"
#include "ratio_reporter.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace {
constexpr int kFrames = 300;
constexpr int kFrameMs = 16;

const char kLoaders[] = R"QML(
import QtQuick
import Korvel
Grid {
    columns: 6; spacing: 12
    Repeater { model: 24; AppLoader { size: [18, 24, 34, 44][index % 4] } }
}
)QML";

const char kRectangles[] = R"QML(
import QtQuick
Grid {
    columns: 6; spacing: 12
    Repeater {
        model: 24
        Rectangle {
            width: [18, 24, 34, 44][index % 4]; height: width; radius: width / 4
            color: "#5fb38a"
            RotationAnimation on rotation { from: 0; to: 360; duration: 1350; loops: Animation.Infinite }
        }
    }
}
)QML";

// Animation time that moves only when a frame is rendered.
class FrameClock : public QAnimationDriver {
public:
    qint64 elapsed() const override { return m_ms; }
    void start() override
    {
        m_ms = 0;
        QAnimationDriver::start();
    }
    void step()
    {
        m_ms += kFrameMs;
        advance();
    }

private:
    qint64 m_ms = 0;
};

// Renders the scene into one image per frame, as a window would, after moving animation time.
void renderFrames(benchmark::State &state, const char *qml)
{
    FrameClock clock;
    clock.install();
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../qml"));
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/loader_bench.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        state.SkipWithError(component.errorString().toUtf8().constData());
        clock.uninstall();
        return;
    }
    QImage image(420, 260, QImage::Format_ARGB32_Premultiplied);
    QQuickRenderControl control;
    QQuickWindow window(&control);
    window.resize(image.size());
    window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&image));
    qobject_cast<QQuickItem *>(root.get())->setParentItem(window.contentItem());
    // The software renderer paints straight into the image: there is no graphics device to set up.
    auto renderFrame = [&] {
        control.polishItems();
        control.beginFrame();
        control.sync();
        control.render();
        control.endFrame();
    };
    renderFrame();
    QCoreApplication::processEvents(); // the animations join the timer
    QCoreApplication::processEvents();
    const QImage before = image.copy();
    clock.step();
    renderFrame();
    if (image == before) {
        state.SkipWithError("the scene does not animate");
        clock.uninstall();
        return;
    }
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            clock.step();
            renderFrame();
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    // The mean time of one frame.
    state.counters["frame"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    root.reset();
    clock.uninstall();
}

void BM_RotatingRectangles(benchmark::State &state) { renderFrames(state, kRectangles); }
BENCHMARK(BM_RotatingRectangles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnimatingLoaders(benchmark::State &state) { renderFrames(state, kLoaders); }
BENCHMARK(BM_AnimatingLoaders)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char **argv)
{
    // Five repetitions unless told otherwise: the ratio takes their median.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    if (std::none_of(args.begin(), args.end(), [](const char *a) { return std::string_view(a).starts_with("--benchmark_repetitions"); }))
        args.push_back(repetitions);
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    MotionPolicy::setOverride(false); // the loaders animate whatever the machine's setting
    return runBenchmarksWithRatios(argc, argv, {{"BM_AnimatingLoaders/real_time", "BM_RotatingRectangles/real_time", 2.0}});
}
