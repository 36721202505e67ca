// The direct-message store taking in a conversation list of 1,000 conversations (parsed from
// the answer's bytes and merged into its list model, which reports row changes), next to a bare
// parse of the same bytes and a reset of a plain list model, in the same run. Two answers take
// turns, so every merge moves, changes and keeps rows as a reload does.
#include "providers/dm_provider.h"
#include "ratio_reporter.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kBenchConversations = 1000;

// One answer; `round` changes every seventh conversation's last message and every unread count.
QByteArray benchDmAnswer(int round)
{
    QJsonArray list;
    for (int i = 0; i < kBenchConversations; ++i) {
        const qint64 partner = 1200000000000100000 + i;
        const bool touched = round % 2 == 1 && i % 7 == 0;
        const qint64 second = 1'700'000'000 + (touched ? 10'000 + i : kBenchConversations - i);
        const QString at = QDateTime::fromSecsSinceEpoch(second, Qt::UTC).toString(Qt::ISODateWithMs);
        const QJsonObject user{{QStringLiteral("id"), partner},
                               {QStringLiteral("username"), QStringLiteral("user%1").arg(i)},
                               {QStringLiteral("display_name"), QStringLiteral("User %1").arg(i)},
                               {QStringLiteral("status"), i % 3 ? QStringLiteral("online") : QStringLiteral("offline")}};
        list.append(QJsonObject{
            {QStringLiteral("recipient_id"), partner},
            {QStringLiteral("recipient"), user},
            {QStringLiteral("last_message"),
             QJsonObject{{QStringLiteral("id"), qint64(1400000000000100000) + i * 2 + (touched ? 1 : 0)},
                         {QStringLiteral("channel_id"), 0},
                         {QStringLiteral("user_id"), partner},
                         {QStringLiteral("user"), user},
                         {QStringLiteral("content"), QStringLiteral("the last message of conversation %1").arg(i)},
                         {QStringLiteral("created_at"), at},
                         {QStringLiteral("updated_at"), at}}},
            {QStringLiteral("last_message_at"), at},
            {QStringLiteral("unread_count"), (i + round) % 4}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QList<DmConversation> benchParse(const QByteArray &bytes)
{
    const QJsonArray items = QJsonDocument::fromJson(bytes).array();
    QList<DmConversation> parsed;
    parsed.reserve(items.size());
    for (const QJsonValue &item : items) {
        if (item.isObject())
            parsed.append(DmConversation::fromJson(item.toObject()));
    }
    return parsed;
}

// The baseline: a list model that is only ever reset.
class BareConversationModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows.at(index.row()).partnerIdText()) : QVariant();
    }
    void reset(QList<DmConversation> next)
    {
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    }
    QList<DmConversation> rows;
};

const QByteArray &benchAnswer(int round)
{
    static const QByteArray answers[2] = {benchDmAnswer(0), benchDmAnswer(1)};
    return answers[round % 2];
}

void BM_StoreConversationMerge(benchmark::State &state)
{
    DmProvider::Dependencies deps;
    deps.isBlocked = [](qint64) { return false; };
    deps.canPerformOnlineAction = [] { return true; };
    DmProvider store(deps);
    store.setCurrentUserId(1200000000000000001);
    store.applyConversationList(benchParse(benchAnswer(0)));
    int round = 1;
    for (auto _ : state) {
        store.applyConversationList(benchParse(benchAnswer(round++)));
        benchmark::DoNotOptimize(store.conversations().size());
    }
}
BENCHMARK(BM_StoreConversationMerge)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_BareParseAndReset(benchmark::State &state)
{
    BareConversationModel model;
    model.reset(benchParse(benchAnswer(0)));
    int round = 1;
    for (auto _ : state) {
        model.reset(benchParse(benchAnswer(round++)));
        benchmark::DoNotOptimize(model.rows.size());
    }
}
BENCHMARK(BM_BareParseAndReset)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatios({{"BM_StoreConversationMerge/repeats:5", "BM_BareParseAndReset/repeats:5", 1.5}});
    benchmark::Shutdown();
    return 0;
}
