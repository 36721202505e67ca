// Message timestamps and relative times against QDateTime::toString on the same 10,000
// instants (local zone, fixed clock). Prints both and their ratio; the target is at most 1.5x.
#include "l10n/app_localizations.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <cstdio>
#include <string>

namespace {
const QDateTime kNow = QDateTime(QDate(2024, 6, 15), QTime(12, 0), Qt::UTC);

const QList<QDateTime> &instants()
{
    static const QList<QDateTime> list = [] {
        QList<QDateTime> l;
        l.reserve(10'000);
        // From a few seconds to about two years back, and a few ahead, so every branch runs.
        for (int i = 0; i < 10'000; ++i)
            l.append(kNow.addSecs(qint64(i) * i * 7 - 200'000'000LL * (i % 3 == 0)));
        return l;
    }();
    return list;
}

void BM_QDateTimeToString(benchmark::State &state)
{
    for (auto _ : state)
        for (const QDateTime &t : instants())
            benchmark::DoNotOptimize(t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
}

void BM_FormatMessageTimestamp(benchmark::State &state)
{
    const AppLocalizations ru(QStringLiteral("ru"));
    for (auto _ : state)
        for (const QDateTime &t : instants())
            benchmark::DoNotOptimize(AppDateTime::formatMessageTimestamp(t, ru));
}

void BM_FormatRelative(benchmark::State &state)
{
    const AppLocalizations en(QStringLiteral("en"));
    for (auto _ : state)
        for (const QDateTime &t : instants())
            benchmark::DoNotOptimize(AppDateTime::formatRelative(t, en));
}

BENCHMARK(BM_QDateTimeToString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatMessageTimestamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatRelative)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    AppClock::setOverride([] { return kNow; });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double base = reporter.medianOf("BM_QDateTimeToString");
    if (base > 0) {
        for (const char *name : {"BM_FormatMessageTimestamp", "BM_FormatRelative"})
            if (const double t = reporter.medianOf(name); t > 0)
                std::printf("%s / QDateTime::toString: %.2fx (%.3f ms vs %.3f ms per 10,000)\n", name, t / base, t, base);
    }
    benchmark::Shutdown();
    return 0;
}
