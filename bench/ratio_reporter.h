#pragma once

// Runs the registered benchmarks and prints, after the usual table, the ratio of each
// measured benchmark to its baseline, next to the target it should stay within.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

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
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
            if (m == m_times.end() || b == m_times.end() || b->second <= 0)
                continue;
            const double ratio = m->second / b->second;
            std::printf("%s / %s = %.2fx (target at most %.2fx)%s\n", r.measured.c_str(), r.baseline.c_str(), ratio,
                        r.target, ratio <= r.target ? "" : "  OVER");
            over += ratio > r.target;
        }
        return over;
    }

private:
    std::map<std::string, double> m_times;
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
