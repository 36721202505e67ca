// Frame times of a list of 10,000 settings rows made of the kit's switch tile, flung past the
// window (1,500 px a frame for 600 rendered frames, so every frame builds fresh rows), next to
// the same rows drawn with bare rectangles and texts, the two flung in turn frame by frame in
// the same run. Rendered offscreen with the software renderer; mean and p95 frame times are the
// medians of the repetitions.
#include "ratio_reporter.h"

#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {
constexpr int kFrames = 600;
constexpr double kStep = 1500;
constexpr QSize kWindow(480, 800);

const char *const kKitList = R"(
import QtQuick
import Korvel
ListView {
    model: 10000
    delegate: AppSwitchTile {
        required property int index
        width: ListView.view.width
        horizontalPadding: 16
        verticalPadding: 10
        title: "Setting " + index
        subtitle: "What this setting changes"
        value: index % 3 === 0
        onToggled: function(v) { value = v }
    }
}
)";

const char *const kBareList = R"(
import QtQuick
ListView {
    model: 10000
    delegate: Rectangle {
        id: row
        required property int index
        width: ListView.view.width
        height: 58
        radius: 12
        color: "#2A3036"
        Text {
            x: 16
            y: 10
            width: parent.width - 100
            text: "Setting " + row.index
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Inter"
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "#EFF3F2"
        }
        Text {
            x: 16
            y: 30
            width: parent.width - 100
            text: "What this setting changes"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Inter"
            font.pixelSize: 12
            color: "#A2ADB9"
        }
        Rectangle {
            x: parent.width - 60
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 26
            radius: 13
            color: row.index % 3 === 0 ? "#2BB673" : "#343C44"
            Rectangle {
                x: row.index % 3 === 0 ? 20 : 2
                y: 2
                width: 22
                height: 22
                radius: 11
                color: "#EFF3F2"
            }
        }
    }
}
)";

// One list in its own offscreen window, rendered frame by frame on demand.
class ListScene {
public:
    explicit ListScene(const char *qml) : m_window(&m_control), m_image(kWindow, QImage::Format_ARGB32_Premultiplied)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/switch_tile_bench.qml")));
        m_list.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_list) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        m_window.resize(kWindow);
        m_window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_image));
        m_list->setParentItem(m_window.contentItem());
        m_list->setSize(kWindow);
        m_control.initialize();
        renderFrame();
        m_content = m_list->property("contentHeight").toDouble() - kWindow.height();
    }

    bool valid() const { return m_list != nullptr; }

    // Moves the list on and renders one frame; milliseconds it took.
    double flingFrame()
    {
        QElapsedTimer timer;
        timer.start();
        m_y += kStep;
        if (m_content > 0 && m_y > m_content)
            m_y = std::fmod(m_y, m_content);
        m_list->setProperty("contentY", m_y);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        renderFrame();
        return timer.nsecsElapsed() / 1e6;
    }

private:
    void renderFrame()
    {
        m_control.polishItems();
        m_control.beginFrame();
        m_control.sync();
        m_control.render();
        m_control.endFrame();
    }

    QQmlEngine m_engine;
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    QImage m_image;
    std::unique_ptr<QQuickItem> m_list;
    double m_y = 0;
    double m_content = 0;
};

struct FrameStats {
    double mean = 0;
    double p95 = 0;
};

std::map<std::string, std::vector<FrameStats>> g_stats;
// Bare-list figures of the paired runs, handed to BM_BareSwitchList one repetition at a time.
std::deque<FrameStats> g_pendingBare;

FrameStats statsOf(std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    FrameStats s;
    s.mean = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    s.p95 = frames[std::min(frames.size() - 1, size_t(std::ceil(0.95 * double(frames.size()))) - 1)];
    return s;
}

void report(benchmark::State &state, const FrameStats &s)
{
    state.SetIterationTime(s.mean / 1000.0);
    state.counters["mean_ms"] = s.mean;
    state.counters["p95_ms"] = s.p95;
}

// Both lists fling frame by frame in turn within one run, so that whatever else loads the
// machine falls on both alike.
void BM_SwitchTileList(benchmark::State &state)
{
    for (auto _ : state) {
        ListScene bare(kBareList);
        ListScene kit(kKitList);
        if (!bare.valid() || !kit.valid()) {
            state.SkipWithError("a list did not load");
            return;
        }
        std::vector<double> bareFrames;
        std::vector<double> kitFrames;
        for (int i = 0; i < kFrames; ++i) {
            bareFrames.push_back(bare.flingFrame());
            kitFrames.push_back(kit.flingFrame());
        }
        const FrameStats b = statsOf(bareFrames);
        const FrameStats k = statsOf(kitFrames);
        g_stats["bare"].push_back(b);
        g_stats["kit"].push_back(k);
        g_pendingBare.push_back(b);
        report(state, k);
    }
}

// The bare list's side of the paired runs above.
void BM_BareSwitchList(benchmark::State &state)
{
    for (auto _ : state) {
        if (g_pendingBare.empty()) {
            state.SkipWithError("no paired run to report");
            return;
        }
        report(state, g_pendingBare.front());
        g_pendingBare.pop_front();
    }
}
BENCHMARK(BM_SwitchTileList)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSwitchList)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

FrameStats medianStats(const std::string &name)
{
    std::vector<double> means;
    std::vector<double> p95s;
    for (const FrameStats &s : g_stats[name]) {
        means.push_back(s.mean);
        p95s.push_back(s.p95);
    }
    return {median(means), median(p95s)};
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    MotionPolicy::setOverride(false);
    AppFonts::registerStartupFonts();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const FrameStats bare = medianStats("bare");
    const FrameStats kit = medianStats("kit");
    if (bare.mean > 0) {
        std::printf("\nframe times, median of the repetitions (%d frames, %.0f px a frame):\n", kFrames, kStep);
        std::printf("  bare rectangles and texts: mean %.3f ms, p95 %.3f ms\n", bare.mean, bare.p95);
        std::printf("  switch tile rows:          mean %.3f ms, p95 %.3f ms\n", kit.mean, kit.p95);
        std::printf("  ratio kit / bare: mean %.2fx, p95 %.2fx (target at most 1.25x)\n", kit.mean / bare.mean,
                    kit.p95 / bare.p95);
    }
    reporter.printRatios({{"BM_SwitchTileList/iterations:1/repeats:5/manual_time",
                           "BM_BareSwitchList/iterations:1/repeats:5/manual_time", 1.25}});
    benchmark::Shutdown();
    return 0;
}
