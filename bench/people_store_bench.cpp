// The people stores next to bare code doing the same parsing:
// - 10,000 PRESENCE_UPDATE envelopes for 2,000 users through the presence store, next to bare
//   QHash updates of the same values with one signal each;
// - 5,000 members loaded into the member model and index (statuses handed to presence), next to
//   a bare parse of the same JSON into a vector.
#include "models/member.h"
#include "models/ws_event.h"
#include "providers/member_provider.h"
#include "providers/presence_provider.h"
#include "ratio_reporter.h"
#include "services/auto_presence_service.h"
#include "utils/manual_app_timer.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <vector>

namespace {

constexpr int kPresenceEnvelopes = 10000;
constexpr int kPresenceUsers = 2000;
constexpr int kBenchMembers = 5000;
constexpr qint64 kBenchAcademy = 1100000000000000001;
constexpr qint64 kBenchFirstUser = 1200000000000100000;

QList<WsEvent> presenceEnvelopes()
{
    static const char *const statuses[] = {"online", "idle", "dnd", "offline", "invisible"};
    QList<WsEvent> events;
    events.reserve(kPresenceEnvelopes);
    for (int i = 0; i < kPresenceEnvelopes; ++i) {
        WsEvent e;
        e.t = QStringLiteral("PRESENCE_UPDATE");
        e.d = QJsonObject{{QStringLiteral("user_id"), kBenchFirstUser + (i * 7) % kPresenceUsers},
                          {QStringLiteral("status"), QString::fromLatin1(statuses[(i / 3) % 5])}};
        events.append(e);
    }
    return events;
}

QByteArray membersAnswer()
{
    QJsonArray list;
    for (int i = 0; i < kBenchMembers; ++i) {
        const qint64 userId = kBenchFirstUser + i;
        const QJsonObject role{{QStringLiteral("id"), qint64(1500000000000000001)}, {QStringLiteral("academy_id"), kBenchAcademy},
                               {QStringLiteral("name"), QStringLiteral("@everyone")}, {QStringLiteral("permissions"), 73537},
                               {QStringLiteral("position"), 0}, {QStringLiteral("is_default"), true}};
        const QJsonObject user{{QStringLiteral("id"), userId},
                               {QStringLiteral("username"), QStringLiteral("user%1").arg(i)},
                               {QStringLiteral("display_name"), QStringLiteral("User %1").arg(i)},
                               {QStringLiteral("avatar_url"), QStringLiteral("https://cdn.korvel.uz/avatars/%1.webp").arg(userId)},
                               {QStringLiteral("status"), i % 3 ? QStringLiteral("online") : QStringLiteral("offline")},
                               {QStringLiteral("theme"), QStringLiteral("emeraldDark")},
                               {QStringLiteral("created_at"), QStringLiteral("2024-09-02T08:00:00.104872Z")},
                               {QStringLiteral("updated_at"), QStringLiteral("2026-01-12T09:03:11.250Z")}};
        list.append(QJsonObject{{QStringLiteral("id"), qint64(1900000000000100000) + i},
                                {QStringLiteral("academy_id"), kBenchAcademy},
                                {QStringLiteral("user_id"), userId},
                                {QStringLiteral("user"), user},
                                {QStringLiteral("nickname"), QString()},
                                {QStringLiteral("is_banned"), false},
                                {QStringLiteral("joined_at"), QStringLiteral("2024-10-02T09:12:44.120Z")},
                                {QStringLiteral("role_ids"), QJsonArray{qint64(1500000000000000001)}},
                                {QStringLiteral("roles"), QJsonArray{role}}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

PresenceProvider::Dependencies presenceBenchDeps(ManualAppTimer &timer, AutoPresenceService &autoPresence)
{
    PresenceProvider::Dependencies deps;
    deps.timer = &timer;
    deps.autoPresence = &autoPresence;
    deps.selfUserId = [] { return qint64(1); };
    deps.isBlocked = [](qint64) { return false; };
    return deps;
}

} // namespace

// The bare side's store: a hash and one signal per update.
class BarePresenceTable : public QObject {
    Q_OBJECT
public:
    void update(qint64 userId, const QString &status)
    {
        statuses.insert(userId, status);
        emit changed();
    }
    QHash<qint64, QString> statuses;
signals:
    void changed();
};

namespace {

void BM_PresenceStoreUpdates(benchmark::State &state)
{
    const QList<WsEvent> events = presenceEnvelopes();
    ManualAppTimer timer;
    AutoPresenceService autoPresence(&timer);
    for (auto _ : state) {
        PresenceProvider store(presenceBenchDeps(timer, autoPresence));
        int notified = 0;
        QObject::connect(&store, &PresenceProvider::changed, [&notified] { ++notified; });
        for (const WsEvent &e : events)
            store.onWsEvent(e);
        benchmark::DoNotOptimize(store.getStatus(kBenchFirstUser));
        benchmark::DoNotOptimize(notified);
    }
}
BENCHMARK(BM_PresenceStoreUpdates)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BarePresenceHash(benchmark::State &state)
{
    const QList<WsEvent> events = presenceEnvelopes();
    for (auto _ : state) {
        BarePresenceTable table;
        int notified = 0;
        QObject::connect(&table, &BarePresenceTable::changed, [&notified] { ++notified; });
        for (const WsEvent &e : events)
            table.update(e.d->value(QStringLiteral("user_id")).toInteger(), e.d->value(QStringLiteral("status")).toString());
        benchmark::DoNotOptimize(table.statuses.value(kBenchFirstUser));
        benchmark::DoNotOptimize(notified);
    }
}
BENCHMARK(BM_BarePresenceHash)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_MemberStoreLoad(benchmark::State &state)
{
    const QByteArray answer = membersAnswer();
    ManualAppTimer timer;
    AutoPresenceService autoPresence(&timer);
    PresenceProvider presence(presenceBenchDeps(timer, autoPresence));
    MemberProvider store(MemberProvider::Dependencies{&timer});
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        presence.clear();
        state.ResumeTiming();
        const std::optional<QJsonValue> body = QJsonDocument::fromJson(answer).array();
        store.applyMembersAnswer(kBenchAcademy, body);
        benchmark::DoNotOptimize(store.getMember(kBenchAcademy, kBenchFirstUser));
    }
}
BENCHMARK(BM_MemberStoreLoad)->Unit(benchmark::kMillisecond)->Repetitions(9);

void BM_BareMemberParse(benchmark::State &state)
{
    const QByteArray answer = membersAnswer();
    for (auto _ : state) {
        const QJsonArray items = QJsonDocument::fromJson(answer).array();
        std::vector<Member> members;
        members.reserve(size_t(items.size()));
        for (const QJsonValue &item : items)
            members.push_back(Member::fromJson(item.toObject()));
        benchmark::DoNotOptimize(members.data());
    }
}
BENCHMARK(BM_BareMemberParse)->Unit(benchmark::kMillisecond)->Repetitions(9);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatios({{"BM_PresenceStoreUpdates/repeats:5", "BM_BarePresenceHash/repeats:5", 1.5},
                          {"BM_MemberStoreLoad/repeats:9", "BM_BareMemberParse/repeats:9", 1.3}});
    benchmark::Shutdown();
    return 0;
}

#include "people_store_bench.moc"
