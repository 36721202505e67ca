// The desktop layout under load, each next to bare Qt Quick in the same run:
// - dragging the resize handle for 600 rendered frames (4 px a frame, turning every 30 frames)
//   over the full layout (the rail of 30 academies, the channel sidebar, a channel of 200
//   messages in the content pane), next to the same drag over bare Rectangles;
// - switching between an academy and the DM home to the first rendered frame, next to a bare
//   Loader swapping two Rectangles.
#include "channel_bench_models.h"
#include "flung_list.h"
#include "ratio_reporter.h"

#include <QElapsedTimer>

namespace {
constexpr int kSwitches = 200;
constexpr int kMessages = 200;

// The fake window state the layout reads; `dragStep` moves the pane as a drag does.
const char kLayoutQml[] = R"(
import QtQuick
import Korvel
import KorvelChannelBench
Item {
    id: root
    property real contentY: 0
    readonly property real contentHeight: 0
    property alias dmMode: ctl.isDmMode
    onContentYChanged: {
        const turn = Math.floor(contentY / 30) % 2 === 0 ? 1 : -1
        layout.widthState.dragBy(4 * turn)
    }
    ListModel { id: academyRows }
    ListModel { id: treeRows }
    QtObject {
        id: academyStore
        property var academies: academyRows
        property bool hasLoaded: true
        property string selectedAcademyId: "1"
        property string selectedAcademyName: "Academy 1"
    }
    QtObject {
        id: channelStore
        property var tree: treeRows
        property string selectedAcademyId: "1"
        property string selectedChannelId: "1002"
        function toggleCategoryCollapsed(id) {}
    }
    QtObject {
        id: ctl
        property var academyProvider: academyStore
        property var channelProvider: channelStore
        property bool isDmMode: false
        property bool isDiscoverOpen: false
        property bool isProfileOpen: false
        property bool isChannelSidebarCollapsed: false
        property string selectedDmId: ""
        property string profileSection: "profile"
        property int friendsTabIndex: 0
        property int friendsTabRequest: 0
    }
    DesktopLayout {
        id: layout
        anchors.fill: parent
        controller: ctl
        windowWidth: root.width
        channelContentComponent: Component { ChannelMessageList { messageModel: ChannelBench.messages } }
    }
    Component.onCompleted: {
        for (let i = 1; i <= 30; ++i)
            academyRows.append({academyId: String(i), name: "Academy " + i, isSelected: i === 1, academy: String(i)})
        for (let c = 0; c < 6; ++c) {
            treeRows.append({kind: "category", rowId: String(100 + c), name: "Category " + c, channelType: "",
                             categoryId: "", isCollapsed: false, isSelected: false})
            for (let k = 0; k < 6; ++k)
                treeRows.append({kind: "channel", rowId: String(1000 + c * 10 + k), name: "channel-" + c + "-" + k,
                                 channelType: k === 4 ? "voice" : "text", categoryId: String(100 + c),
                                 isCollapsed: false, isSelected: c === 0 && k === 2})
        }
        layout.widthState.beginResize()
    }
}
)";

// The same drag over Rectangles: a rail, a pane and a content area.
const char kBareQml[] = R"(
import QtQuick
Item {
    id: root
    property real contentY: 0
    readonly property real contentHeight: 0
    property real paneWidth: 278
    property bool dmMode: false
    onContentYChanged: {
        const turn = Math.floor(contentY / 30) % 2 === 0 ? 1 : -1
        paneWidth = Math.max(180, Math.min(520, paneWidth + 4 * turn))
    }
    Rectangle { width: 72; height: root.height; color: "#1E2124" }
    Rectangle { x: 72; width: root.paneWidth; height: root.height; color: "#2B2D31" }
    Loader {
        x: 80 + root.paneWidth
        width: root.width - x
        height: root.height
        sourceComponent: root.dmMode ? dm : channel
    }
    Component { id: channel; Rectangle { color: "#313338" } }
    Component { id: dm; Rectangle { color: "#383A40" } }
}
)";

flung::Comparison g_drag{kLayoutQml, kBareQml, QSize(1280, 800), false, 1};
FLUNG_LIST_BENCHMARKS(g_drag, BM_ResizeDragLayout, BM_ResizeDragBare)

// Both scenes switch in turn, each switch timed to the first rendered frame after it.
std::vector<double> g_switchKit;
std::vector<double> g_switchBare;
std::deque<double> g_pendingBare;

double timedSwitch(flung::ListScene &scene, bool dm)
{
    QElapsedTimer timer;
    timer.start();
    scene.list()->setProperty("dmMode", dm);
    QCoreApplication::processEvents();
    scene.renderFrame();
    return timer.nsecsElapsed() / 1e6;
}

void BM_SwitchAcademyDm(benchmark::State &state)
{
    for (auto _ : state) {
        flung::ListScene bare(kBareQml, QSize(1280, 800), false, 1);
        flung::ListScene kit(kLayoutQml, QSize(1280, 800), false, 1);
        if (!bare.valid() || !kit.valid()) {
            state.SkipWithError("a scene did not load");
            return;
        }
        std::vector<double> b;
        std::vector<double> k;
        for (int i = 0; i < kSwitches; ++i) {
            b.push_back(timedSwitch(bare, i % 2 == 0));
            k.push_back(timedSwitch(kit, i % 2 == 0));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const flung::FrameStats bs = flung::statsOf(b);
        const flung::FrameStats ks = flung::statsOf(k);
        g_switchBare.push_back(bs.mean);
        g_switchKit.push_back(ks.mean);
        g_pendingBare.push_back(bs.mean);
        state.SetIterationTime(ks.mean / 1000.0);
        state.counters["mean_ms"] = ks.mean;
        state.counters["p95_ms"] = ks.p95;
    }
}

void BM_SwitchBareLoader(benchmark::State &state)
{
    reportPairedSide(state, g_pendingBare);
}
BENCHMARK(BM_SwitchAcademyDm)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchBareLoader)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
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

    auto *channel = new MessageListModel(ChannelFixture::kChannelId, &channelbench::models().owner);
    channel->assign(channelbench::generatedMessages(kMessages, ChannelFixture::kChannelId, ChannelFixture::kFirstId));
    channelbench::models().messages = channel;
    channelbench::registerSingleton();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string suffix = "/iterations:1/repeats:5/manual_time";
    if (!g_drag.kit.empty() && !g_drag.bare.empty()) {
        const flung::FrameStats bare = flung::medianOf(g_drag.bare);
        const flung::FrameStats kit = flung::medianOf(g_drag.kit);
        std::printf("\nresize drag, median of the repetitions (%d frames, 4 px a frame):\n", flung::kFrames);
        std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", "bare rectangles:", bare.mean, bare.p95);
        std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", "desktop layout:", kit.mean, kit.p95);
        std::printf("  ratio: mean %.2fx, p95 %.2fx (target at most 1.50x)\n", kit.mean / bare.mean, kit.p95 / bare.p95);
    }
    if (!g_switchKit.empty()) {
        std::printf("\nacademy <-> DM home to the first frame, median of the repetitions' means (%d switches):\n", kSwitches);
        std::printf("  %-30s %.3f ms\n", "bare loader swap:", RatioReporter::median(g_switchBare));
        std::printf("  %-30s %.3f ms\n", "desktop layout:", RatioReporter::median(g_switchKit));
    }
    reporter.printRatios({{"BM_ResizeDragLayout" + suffix, "BM_ResizeDragBare" + suffix, 1.5},
                          {"BM_SwitchAcademyDm" + suffix, "BM_SwitchBareLoader" + suffix, 2.0}});
    benchmark::Shutdown();
    return 0;
}
