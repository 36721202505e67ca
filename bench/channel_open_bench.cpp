// Opening a channel whose first page is already held by the store: the channel list switches to
// that channel's model (through the grouping proxy) and renders its first frame. Next to it, in
// the same run, a bare list of Text rows has its plain model reset to the same texts and renders
// one frame. Each open alternates between two channels, so every one is a real switch.
#include "channel_bench_models.h"
#include "flung_list.h"
#include "ratio_reporter.h"

#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <deque>
#include <memory>
#include <numeric>

namespace {
constexpr int kOpensPerRun = 200;
constexpr int kFirstPage = 50;

// A channel list scene, opened on demand (the flung scenes' window, never flung here).
class OpenScene {
public:
    OpenScene(const char *list, QSize size)
        : m_scene(std::string(channelbench::kChannelListImports) + list, size, false)
    {
    }

    bool valid() const { return m_scene.valid(); }
    int rows() const { return m_scene.list()->property("count").toInt(); }

    // Runs the switch and renders the first frame after it; milliseconds both took.
    template<typename Switch>
    double timedOpen(Switch &&switchModel)
    {
        QElapsedTimer timer;
        timer.start();
        switchModel();
        m_scene.renderFrame();
        return timer.nsecsElapsed() / 1e6;
    }

private:
    flung::ListScene m_scene;
};

// Two channels whose first pages the store holds, and the same texts as plain lists.
struct OpenChannels {
    std::unique_ptr<MessageListModel> channels[2];
    QStringList texts[2];
};

OpenChannels &openChannels()
{
    static OpenChannels c;
    return c;
}

std::vector<double> g_kitMeans;
std::deque<double> g_pendingBare;
std::vector<double> g_bareMeans;

double meanOf(const std::vector<double> &times)
{
    return std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
}

void BM_OpenCachedChannel(benchmark::State &state)
{
    OpenChannels &c = openChannels();
    channelbench::Models &m = channelbench::models();
    for (auto _ : state) {
        m.grouped->setMessages(nullptr);
        m.plain->setStringList({});
        OpenScene bare(channelbench::kBareListQml, QSize(720, 900));
        OpenScene kit(channelbench::kChannelListQml, QSize(720, 900));
        if (!bare.valid() || !kit.valid()) {
            state.SkipWithError("a list did not load");
            return;
        }
        std::vector<double> kitTimes;
        std::vector<double> bareTimes;
        for (int i = 0; i < kOpensPerRun; ++i) {
            const int which = i % 2;
            bareTimes.push_back(bare.timedOpen([&] { m.plain->setStringList(c.texts[which]); }));
            kitTimes.push_back(kit.timedOpen([&] { m.grouped->setMessages(c.channels[which].get()); }));
            if (i == 0 && (bare.rows() != kFirstPage || kit.rows() != kFirstPage)) {
                state.SkipWithError("a list did not show the page");
                return;
            }
        }
        g_kitMeans.push_back(meanOf(kitTimes));
        g_bareMeans.push_back(meanOf(bareTimes));
        g_pendingBare.push_back(meanOf(bareTimes));
        state.SetIterationTime(g_kitMeans.back() / 1000.0);
        state.counters["mean_ms"] = g_kitMeans.back();
    }
}

void BM_BareModelReset(benchmark::State &state)
{
    reportPairedSide(state, g_pendingBare);
}

BENCHMARK(BM_OpenCachedChannel)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareModelReset)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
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
    channelbench::registerSingleton();

    OpenChannels &c = openChannels();
    for (int i = 0; i < 2; ++i) {
        const qint64 channelId = ChannelFixture::kChannelId + i;
        const QList<MessagePtr> page = channelbench::generatedMessages(kFirstPage, channelId, ChannelFixture::kFirstId + i * 1000);
        c.channels[i] = std::make_unique<MessageListModel>(channelId);
        c.channels[i]->assign(page);
        c.texts[i] = channelbench::contentsOf(page);
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!g_bareMeans.empty()) {
        const double kit = RatioReporter::median(g_kitMeans);
        const double bare = RatioReporter::median(g_bareMeans);
        std::printf("\nopen to first frame, median of the repetitions' means (%d opens of %d messages each):\n", kOpensPerRun, kFirstPage);
        std::printf("  %-34s %.3f ms\n", "bare model reset + one frame", bare);
        std::printf("  %-34s %.3f ms\n", "cached channel opened + one frame", kit);
    }
    const std::string suffix = "/iterations:1/repeats:5/manual_time";
    reporter.printRatios({{"BM_OpenCachedChannel" + suffix, "BM_BareModelReset" + suffix, 2.0}});
    benchmark::Shutdown();
    return 0;
}
