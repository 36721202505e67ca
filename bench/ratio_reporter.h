#pragma once

// Runs the registered benchmarks and prints, after the usual table, the ratio of each
// measured benchmark to its baseline, next to the target it should stay within. Each side is
// the median of its repetitions (--benchmark_repetitions), so one noisy run decides nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The baseline side of a pair whose times the measured side took in the same run: reports
// the next pending time (ms) as this repetition's manual time.
template <typename Times> inline void reportPairedSide(benchmark::State &state, Times &pending)
{
    for (auto _ : state) {
        if (pending.empty()) {
            state.SkipWithError("no paired run to report");
            return;
        }
        state.SetIterationTime(pending.front() / 1000.0);
        state.counters["mean_ms"] = pending.front();
        pending.erase(pending.begin());
    }
}

struct BenchRatio {
    std::string measured;
    std::string baseline;
    double target;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when every ratio is within its target.
    int printRatios(const std::vector<BenchRatio> &ratios) const
    {
        int over = 0;
        for (const BenchRatio &r : ratios) {
            const auto m = m_times.find(r.measured);
            const auto b = m_times.find(r.baseline);
            if (m == m_times.end() || b == m_times.end() || median(b->second) <= 0)
                continue;
            const double ratio = median(m->second) / median(b->second);
            std::printf("%s / %s = %.2fx (target at most %.2fx)%s\n", r.measured.c_str(), r.baseline.c_str(), ratio,
                        r.target, ratio <= r.target ? "" : "  OVER");
            over += ratio > r.target;
        }
        return over;
    }

    // The median time per iteration of a benchmark over its repetitions, 0 when it did not run.
    double medianOf(const std::string &name) const
    {
        const auto it = m_times.find(name);
        return it == m_times.end() ? 0 : median(it->second);
    }

    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

inline int runBenchmarksWithRatios(int argc, char **argv, const std::vector<BenchRatio> &ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
