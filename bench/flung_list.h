#pragma once

// Two lists flung past an offscreen window in turn, frame by frame in the same run (so that
// whatever else loads the machine falls on both alike): each frame moves the view a fixed step
// (1,500 px unless the comparison names another) and renders it with the software renderer,
// so every frame builds fresh rows. The kit list's
// side is one benchmark and the bare list's another; their mean and p95 frame times are the
// medians of the repetitions.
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
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace flung {
constexpr int kFrames = 600;
constexpr double kStep = 1500;

// One list in its own offscreen window, rendered frame by frame on demand.
class ListScene {
public:
    ListScene(const std::string &qml, QSize size, bool restingPointer, double step = kStep)
        : m_window(&m_control), m_image(size, QImage::Format_ARGB32_Premultiplied), m_step(step)
    {
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&m_engine);
        component.setData(QByteArray::fromStdString(qml), QUrl(QStringLiteral("qrc:/flung_list.qml")));
        m_list.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_list) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        m_window.resize(size);
        m_window.setRenderTarget(QQuickRenderTarget::fromPaintDevice(&m_image));
        m_list->setParentItem(m_window.contentItem());
        m_list->setSize(size);
        m_control.initialize();
        renderFrame();
        if (restingPointer) {
            // The pointer rests over the middle of the list for the whole run.
            const QPointF at(size.width() / 2.0, size.height() / 2.0);
            QMouseEvent move(QEvent::MouseMove, at, at, m_window.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&m_window, &move);
            renderFrame();
        }
        m_content = m_list->property("contentHeight").toDouble() - size.height();
    }

    bool valid() const { return m_list != nullptr; }
    QQuickItem *list() const { return m_list.get(); }

    // Moves the list on and renders one frame; milliseconds it took.
    double flingFrame()
    {
        QElapsedTimer timer;
        timer.start();
        m_y += m_step;
        if (m_content > 0 && m_y > m_content)
            m_y = std::fmod(m_y, m_content);
        m_list->setProperty("contentY", m_y);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        renderFrame();
        return timer.nsecsElapsed() / 1e6;
    }

    void renderFrame()
    {
        m_control.polishItems();
        m_control.beginFrame();
        m_control.sync();
        m_control.render();
        m_control.endFrame();
    }

private:

    QQmlEngine m_engine;
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    QImage m_image;
    std::unique_ptr<QQuickItem> m_list;
    double m_step = kStep;
    double m_y = 0;
    double m_content = 0;
};

struct FrameStats {
    double mean = 0;
    double p95 = 0;
};

inline FrameStats statsOf(std::vector<double> frames)
{
    std::sort(frames.begin(), frames.end());
    FrameStats s;
    s.mean = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
    s.p95 = frames[std::min(frames.size() - 1, size_t(std::ceil(0.95 * double(frames.size()))) - 1)];
    return s;
}

// What the paired runs measured, repetition by repetition.
struct Comparison {
    std::string kitQml;
    std::string bareQml;
    QSize window;
    bool restingPointer = false;
    double step = kStep; // px a frame
    std::vector<FrameStats> kit;
    std::vector<FrameStats> bare;
    std::deque<FrameStats> pendingBare; // handed to the bare benchmark one repetition at a time
};

inline void report(benchmark::State &state, const FrameStats &s)
{
    state.SetIterationTime(s.mean / 1000.0);
    state.counters["mean_ms"] = s.mean;
    state.counters["p95_ms"] = s.p95;
}

// The kit list's benchmark: runs both lists and reports the kit side.
inline void runKit(benchmark::State &state, Comparison &c)
{
    for (auto _ : state) {
        ListScene bare(c.bareQml, c.window, c.restingPointer, c.step);
        ListScene kit(c.kitQml, c.window, c.restingPointer, c.step);
        if (!bare.valid() || !kit.valid()) {
            state.SkipWithError("a list did not load");
            return;
        }
        std::vector<double> bareFrames;
        std::vector<double> kitFrames;
        // For counting one side's instructions (callgrind, perf stat): FLUNG_ONLY=kit, bare or
        // none flings only that side (the other's frames read 1 ms) and FLUNG_FRAMES shortens
        // the run. Both lists are still built, so a FLUNG_ONLY=none run subtracted from a
        // one-side run leaves that side's frames. Unset, both run as always.
        const QByteArray only = qgetenv("FLUNG_ONLY");
        const int frames = std::max(1, qEnvironmentVariableIsSet("FLUNG_FRAMES") ? qEnvironmentVariableIntValue("FLUNG_FRAMES") : kFrames);
        for (int i = 0; i < frames; ++i) {
            bareFrames.push_back(only.isEmpty() || only == "bare" ? bare.flingFrame() : 1.0);
            kitFrames.push_back(only.isEmpty() || only == "kit" ? kit.flingFrame() : 1.0);
        }
        const FrameStats b = statsOf(bareFrames);
        const FrameStats k = statsOf(kitFrames);
        c.bare.push_back(b);
        c.kit.push_back(k);
        c.pendingBare.push_back(b);
        report(state, k);
    }
}

// The bare list's benchmark: reports the bare side of the paired runs.
inline void runBare(benchmark::State &state, Comparison &c)
{
    for (auto _ : state) {
        if (c.pendingBare.empty()) {
            state.SkipWithError("no paired run to report");
            return;
        }
        report(state, c.pendingBare.front());
        c.pendingBare.pop_front();
    }
}

inline FrameStats medianOf(const std::vector<FrameStats> &runs)
{
    std::vector<double> means;
    std::vector<double> p95s;
    for (const FrameStats &s : runs) {
        means.push_back(s.mean);
        p95s.push_back(s.p95);
    }
    return {RatioReporter::median(means), RatioReporter::median(p95s)};
}

// One comparison of a program, with the names of its two benchmarks and what to print.
struct Entry {
    const Comparison *comparison;
    const char *kitName;
    const char *bareName;
    const char *kitLabel;
    const char *bareLabel;
    double target;
};

// Sets up the application the lists render in, runs the registered benchmarks and prints,
// for each comparison, both sides and their ratio against the target.
inline int runComparisons(int argc, char **argv, const std::vector<Entry> &entries)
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

    const std::string suffix = "/iterations:1/repeats:5/manual_time";
    std::vector<BenchRatio> ratios;
    for (const Entry &e : entries) {
        if (e.comparison->kit.empty() || e.comparison->bare.empty())
            continue; // filtered out
        const FrameStats bare = medianOf(e.comparison->bare);
        const FrameStats kit = medianOf(e.comparison->kit);
        if (bare.mean > 0) {
            std::printf("\nframe times, median of the repetitions (%d frames, %.0f px a frame):\n", kFrames,
                        e.comparison->step);
            std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", e.bareLabel, bare.mean, bare.p95);
            std::printf("  %-30s mean %.3f ms, p95 %.3f ms\n", e.kitLabel, kit.mean, kit.p95);
            std::printf("  ratio: mean %.2fx, p95 %.2fx (target at most %.2fx)\n", kit.mean / bare.mean,
                        kit.p95 / bare.p95, e.target);
        }
        ratios.push_back({e.kitName + suffix, e.bareName + suffix, e.target});
    }
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

inline int runComparison(int argc, char **argv, const Comparison &c, const char *kitName, const char *bareName,
                         const char *kitLabel, const char *bareLabel, double target)
{
    return runComparisons(argc, argv, {{&c, kitName, bareName, kitLabel, bareLabel, target}});
}
} // namespace flung

// Registers the paired benchmarks of a comparison.
#define FLUNG_LIST_BENCHMARKS(comparison, kitBench, bareBench)                                                       \
    void kitBench(benchmark::State &state) { flung::runKit(state, comparison); }                                    \
    void bareBench(benchmark::State &state) { flung::runBare(state, comparison); }                                  \
    BENCHMARK(kitBench)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);              \
    BENCHMARK(bareBench)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
