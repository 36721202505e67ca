// Frame times of a list of 10,000 rows flung past the window (the view moves 1,500 px a frame
// for 600 rendered frames) with a pointer resting over the list, whose rows carry the hover
// action bar host, next to the same rows without the host, the two flung in turn frame by
// frame in the same run. Rows pass under the resting pointer every frame, so this measures
// what a host costs while rows are hovered and scrolled away. Rendered offscreen with the
// software renderer; mean and p95 frame times are the medians of the repetitions.
#include "ratio_reporter.h"

#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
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
constexpr QSize kWindow(1280, 800);

// The row both lists draw: a name, a line of text and a small button.
const char kRowBody[] = R"(
            Rectangle {
                anchors.fill: parent
                color: rowLook
                Rectangle { x: 16; y: 12; width: 36; height: 36; radius: 18; color: "#3A4450" }
                Text {
                    x: 64; y: 10
                    text: "Member " + row.index
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: "#EFF3F2"
                }
                Text {
                    x: 64; y: 32
                    text: "A message of row " + row.index
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    color: "#C6D0CF"
                }
            }
)";

const std::string kHostList = std::string(R"(
import QtQuick
import Korvel
ListView {
    model: 10000
    delegate: HoverFloatingActionsHost {
        id: row
        required property int index
        readonly property color rowLook: hovered ? "#2A3036" : "#1E2328"
        width: ListView.view.width
        height: 64
        itemKey: String(1000000000000 + index)
        bar: Component {
            Rectangle {
                implicitWidth: 3 * 28 + 8
                implicitHeight: 34
                radius: 8
                color: "#2A3036"
                Row {
                    x: 4; y: 3
                    AppIconButton { size: 28; icon: AppIcons.menu; tooltip: "More" }
                    AppIconButton { size: 28; icon: AppIcons.close; tooltip: "Delete" }
                    AppIconButton { size: 28; icon: AppIcons.back; tooltip: "Reply" }
                }
            }
        }
)") + kRowBody + R"(
    }
}
)";

const std::string kBareList = std::string(R"(
import QtQuick
ListView {
    model: 10000
    delegate: Item {
        id: row
        required property int index
        readonly property color rowLook: "#1E2328"
        width: ListView.view.width
        height: 64
)") + kRowBody + R"(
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
        component.setData(qml, QUrl(QStringLiteral("qrc:/hover_actions_bench.qml")));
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
        // The pointer rests over the middle of the list for the whole run.
        const QPointF at(kWindow.width() / 2.0, kWindow.height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, at, m_window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_window, &move);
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
// Bare-list figures of the paired runs, handed to BM_BareList one repetition at a time.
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
void BM_HostList(benchmark::State &state)
{
    for (auto _ : state) {
        ListScene bare(kBareList.c_str());
        ListScene host(kHostList.c_str());
        if (!bare.valid() || !host.valid()) {
            state.SkipWithError("a list did not load");
            return;
        }
        std::vector<double> bareFrames;
        std::vector<double> hostFrames;
        for (int i = 0; i < kFrames; ++i) {
            bareFrames.push_back(bare.flingFrame());
            hostFrames.push_back(host.flingFrame());
        }
        const FrameStats b = statsOf(bareFrames);
        const FrameStats h = statsOf(hostFrames);
        g_stats["bare"].push_back(b);
        g_stats["host"].push_back(h);
        g_pendingBare.push_back(b);
        report(state, h);
    }
}

// The bare list's side of the paired runs above.
void BM_BareList(benchmark::State &state)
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
BENCHMARK(BM_HostList)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareList)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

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
    const FrameStats host = medianStats("host");
    if (bare.mean > 0) {
        std::printf("\nframe times, median of the repetitions (%d frames, %.0f px a frame):\n", kFrames, kStep);
        std::printf("  rows without the host: mean %.3f ms, p95 %.3f ms\n", bare.mean, bare.p95);
        std::printf("  rows in hover hosts:   mean %.3f ms, p95 %.3f ms\n", host.mean, host.p95);
        std::printf("  ratio host / bare: mean %.2fx, p95 %.2fx (target at most 1.25x)\n", host.mean / bare.mean,
                    host.p95 / bare.p95);
    }
    reporter.printRatios({{"BM_HostList/iterations:1/repeats:5/manual_time",
                           "BM_BareList/iterations:1/repeats:5/manual_time", 1.25}});
    benchmark::Shutdown();
    return 0;
}
