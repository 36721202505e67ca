// Start to first frame: the `korvel` program (against a running devserver) until the first
// frame of its splash, next to a bare Qt Quick Controls window started the same way, both
// offscreen. Each start is a fresh process; the median of the repetitions decides. Both report
// their resident memory at that frame.
#include "ratio_reporter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString g_programDir;
QString g_serverUrl;
QTemporaryDir *g_home = nullptr;
QStringList g_rss[2];
std::vector<double> g_ms[2];

QProcessEnvironment startupEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KORVEL_EXIT_AT_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("KORVEL_SERVER"), g_serverUrl);
    // The client's preferences, desktop entry and keychain stay in a folder of the bench's own.
    env.insert(QStringLiteral("HOME"), g_home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_home->path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_home->path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), g_home->path() + QStringLiteral("/cache"));
    return env;
}

// One start; false when the program did not reach its first frame.
bool startOnce(const QString &program, const QStringList &arguments, int side)
{
    QProcess process;
    process.setProcessEnvironment(startupEnvironment());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    g_ms[side].push_back(double(clock.nsecsElapsed()) / 1e6);
    const QString log = QString::fromLocal8Bit(process.readAllStandardError());
    const QRegularExpressionMatch rss = QRegularExpression(QStringLiteral("rss ([0-9]+ kB)")).match(log);
    if (rss.hasMatch())
        g_rss[side].append(rss.captured(1));
    return true;
}

void BM_BareQuickControlsWindow(benchmark::State &state)
{
    for (auto _ : state) {
        if (!startOnce(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")}, 0))
            state.SkipWithError("the bare window did not start");
    }
}
BENCHMARK(BM_BareQuickControlsWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->UseRealTime();

void BM_KorvelToSplash(benchmark::State &state)
{
    for (auto _ : state) {
        if (!startOnce(g_programDir + QStringLiteral("/korvel"), {}, 1))
            state.SkipWithError("korvel did not reach its first frame");
    }
}
BENCHMARK(BM_KorvelToSplash)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15)->UseRealTime();

// The baseline: one Qt Quick Controls window that quits at its first frame.
int runBareWindow(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { visible: true; width: 1280; height: 800; Button { anchors.centerIn: parent; text: \"Korvel\" } }");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    std::fprintf(stderr, "rss %s\n", line.mid(6).trimmed().constData());
            }
        }
        QCoreApplication::exit(0);
    });
    return app.exec();
}

QString medianText(QStringList values)
{
    if (values.isEmpty())
        return QStringLiteral("unknown");
    std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return a.split(' ')[0].toLong() < b.split(' ')[0].toLong(); });
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--bare-window") == 0)
            return runBareWindow(argc, argv);
    }
    QCoreApplication app(argc, argv);
    g_programDir = QCoreApplication::applicationDirPath();
    QTemporaryDir home;
    g_home = &home;

    QProcess devserver;
    devserver.start(g_programDir + QStringLiteral("/korvel-devserver"), {});
    if (!devserver.waitForReadyRead(30000)) {
        std::fprintf(stderr, "korvel-devserver did not start\n");
        return 1;
    }
    const QRegularExpressionMatch url =
        QRegularExpression(QStringLiteral("listening on (\\S+)")).match(QString::fromLocal8Bit(devserver.readAllStandardOutput()));
    if (!url.hasMatch()) {
        std::fprintf(stderr, "korvel-devserver gave no address\n");
        return 1;
    }
    g_serverUrl = url.captured(1);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto medianMs = [](std::vector<double> values) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double bare = medianMs(g_ms[0]), korvel = medianMs(g_ms[1]);
    std::printf("\nstart to first frame (median of %zu): bare Qt Quick Controls window %.1f ms, korvel splash %.1f ms\n",
                g_ms[1].size(), bare, korvel);
    if (bare > 0)
        std::printf("ratio korvel / bare: %.2fx (target at most 2x)%s\n", korvel / bare, korvel / bare <= 2.0 ? "" : "  OVER");
    std::printf("resident memory at the first frame (median): bare %s, korvel %s\n", qPrintable(medianText(g_rss[0])),
                qPrintable(medianText(g_rss[1])));
    benchmark::Shutdown();
    devserver.terminate();
    devserver.waitForFinished(5000);
    return 0;
}
