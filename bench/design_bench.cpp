// Cost of the design system at start: building the 18 palettes and full themes, and registering
// Inter with the icon fonts, next to a bare QGuiApplication start measured in the same run.
#include "config/app_fonts.h"
#include "config/app_theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {
int g_argc = 1;
char g_arg0[] = "design_bench";
char *g_argv[] = {g_arg0, nullptr};

void BM_BareGuiStart(benchmark::State &state)
{
    for (auto _ : state) {
        QGuiApplication app(g_argc, g_argv);
        benchmark::DoNotOptimize(&app);
    }
}
BENCHMARK(BM_BareGuiStart)->Unit(benchmark::kMillisecond);

// Palettes and themes as the start builds them: every derived colour the full theme reads.
void buildAllThemes()
{
    for (ThemeType t : allThemeTypes()) {
        const AppColors colors = AppTheme::buildColors(t);
        const AppThemeData theme = AppThemeData::build(t, colors);
        benchmark::DoNotOptimize(theme.colors);
    }
}

void BM_PalettesAndThemes(benchmark::State &state)
{
    QGuiApplication app(g_argc, g_argv);
    for (auto _ : state)
        buildAllThemes();
}
BENCHMARK(BM_PalettesAndThemes)->Unit(benchmark::kMillisecond);

void BM_StartupFontRegistration(benchmark::State &state)
{
    QGuiApplication app(g_argc, g_argv);
    QFontDatabase::families(); // the system font database, which any first text needs anyway
    for (auto _ : state) {
        state.PauseTiming(); // forgetting the fonts rebuilds the database: not part of a start
        AppFonts::resetForTests();
        QFontDatabase::families();
        state.ResumeTiming();
        benchmark::DoNotOptimize(AppFonts::registerStartupFonts());
    }
}
BENCHMARK(BM_StartupFontRegistration)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.medianOf("BM_BareGuiStart");
    const double design = reporter.medianOf("BM_PalettesAndThemes") + reporter.medianOf("BM_StartupFontRegistration");
    if (bare > 0) {
        std::printf("\nbare QGuiApplication start: %.3f ms\n", bare);
        std::printf("design system (palettes, themes, Inter and icon fonts): %.3f ms\n", design);
        std::printf("ratio (bare + design) / bare: %.2fx (target at most 1.5x)\n", (bare + design) / bare);
    }
    benchmark::Shutdown();
    return 0;
}
