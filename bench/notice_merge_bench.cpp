// Merging a page of 100 server notices into a full inbox and saving it, next to the bare cost
// of the same save: JSON-encoding the 100 entries and writing them with QSettings.
#include "ratio_reporter.h"
#include "services/system_notification_service.h"
#include "utils/app_clock.h"
#include "utils/preference_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QDateTime kMergeNow(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

QJsonObject benchNotice(int i, int generation)
{
    return QJsonObject{{QStringLiteral("id"), QStringLiteral("srv_%1_%2").arg(generation).arg(i)},
                       {QStringLiteral("title"), QStringLiteral("Platform news %1").arg(i)},
                       {QStringLiteral("body"), QStringLiteral("Lessons, events and academies: what changed this week, part %1.").arg(i)},
                       {QStringLiteral("urgency"), i % 10 == 0 ? QStringLiteral("high") : QStringLiteral("normal")},
                       {QStringLiteral("category"), QStringLiteral("announcement")},
                       {QStringLiteral("created_at"), kMergeNow.addSecs(-60 * (i + 200 * generation)).toString(Qt::ISODate)},
                       {QStringLiteral("is_read"), i % 3 == 0},
                       {QStringLiteral("action_url"), QStringLiteral("https://korvel.example/news/%1").arg(i)}};
}

QJsonObject benchPage(int generation)
{
    QJsonArray notices;
    for (int i = 0; i < 100; ++i)
        notices.append(benchNotice(i, generation));
    return QJsonObject{{QStringLiteral("notifications"), notices}};
}

void BM_MergeServerPage(benchmark::State &state)
{
    SystemNotificationService::Dependencies deps;
    deps.store = std::make_shared<SettingsPreferenceStore>();
    SystemNotificationService inbox(deps);
    QCoro::waitFor(inbox.bindAccount(std::nullopt));
    // A full history from an earlier page, then each round merges a fresh page into it.
    QCoro::waitFor(inbox.applyServerPage(benchPage(1)));
    const QJsonObject page = benchPage(0);
    for (auto _ : state)
        QCoro::waitFor(inbox.applyServerPage(page));
    if (inbox.notifications().size() != 100)
        state.SkipWithError("the inbox did not hold 100 entries");
}

void BM_EncodeAndWriteBaseline(benchmark::State &state)
{
    const QJsonArray notices = benchPage(0).value(QStringLiteral("notifications")).toArray();
    for (auto _ : state) {
        QStringList history;
        for (const QJsonValue &notice : notices)
            history.append(QString::fromUtf8(QJsonDocument(notice.toObject()).toJson(QJsonDocument::Compact)));
        QSettings settings;
        settings.setValue(QStringLiteral("preferences/bench_history"), history);
        settings.sync();
        benchmark::DoNotOptimize(history);
    }
}

BENCHMARK(BM_MergeServerPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeAndWriteBaseline)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    QCoreApplication::setOrganizationName(QStringLiteral("KorvelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("notice_merge_bench"));
    AppClock::setOverride([] { return kMergeNow; });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_MergeServerPage", "BM_EncodeAndWriteBaseline", 1.5}});
    benchmark::Shutdown();
    return 0;
}
