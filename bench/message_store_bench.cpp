// The channel message store feeding a ListView offscreen, next to bare row inserts of the same
// parsed records into a plain list model with the same view, in the same run:
//  - 10,000 MESSAGE_CREATE envelopes through the store's socket handler, one at a time, the view
//    laying out after each; the bare side parses the same data and inserts one row at a time;
//  - a page of 50 older messages taken in by a channel holding 5,000, next to one bare insert.
// Also the custom emoji tag scanners over 100 KB of tags whose "|extra" part never closes (a
// paste that once took quadratic time), next to 100 KB of plain words.
#include "models/custom_emoji.h"
#include "models/ws_event.h"
#include "providers/message_notifier_stand_in.h"
#include "providers/message_provider.h"
#include "ratio_reporter.h"

#include <QAbstractListModel>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace {

constexpr qint64 kBenchChannel = 4200;
constexpr int kEnvelopes = 10000;
constexpr int kHeld = 5000;

const char kMessageListQml[] = R"(
import QtQuick
ListView {
    width: 480
    height: 800
    delegate: Text {
        required property string content
        width: 480
        height: 40
        text: content
        textFormat: Text.PlainText
    }
}
)";

QJsonObject benchMessageJson(qint64 id)
{
    const QString at = QDateTime::fromSecsSinceEpoch(1'700'000'000 + id, Qt::UTC).toString(Qt::ISODateWithMs);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("channel_id"), kBenchChannel},
            {QStringLiteral("user_id"), 77},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 77}, {QStringLiteral("username"), QStringLiteral("bench")}}},
            {QStringLiteral("content"), QStringLiteral("message number %1 with a few words").arg(id)},
            {QStringLiteral("created_at"), at},
            {QStringLiteral("updated_at"), at}};
}

// The baseline: a list model that only inserts rows.
class BareMessageModel : public QAbstractListModel {
public:
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::UserRole + 1 ? QVariant(rows.at(index.row())->content) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "content"}}; }
    void insertAt(int row, const QList<MessagePtr> &messages)
    {
        beginInsertRows({}, row, row + int(messages.size()) - 1);
        for (int i = 0; i < messages.size(); ++i)
            rows.insert(row + i, messages[i]);
        endInsertRows();
    }
    QList<MessagePtr> rows;
};

// A ListView in an offscreen window showing one model.
class BenchListView {
public:
    explicit BenchListView(QAbstractItemModel *model)
    {
        QQmlComponent component(&m_engine);
        component.setData(kMessageListQml, QUrl());
        m_list.reset(qobject_cast<QQuickItem *>(component.create()));
        m_list->setParentItem(m_window.contentItem());
        m_list->setProperty("model", QVariant::fromValue(model));
    }
    void layout() { QMetaObject::invokeMethod(m_list.get(), "forceLayout"); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_list;
};

struct BenchDeps {
    MessageNotifierStandIn notices;
    MessageProvider::Dependencies make()
    {
        MessageProvider::Dependencies deps;
        deps.notifier = &notices;
        deps.isBlocked = [](qint64) { return false; };
        deps.canPerformOnlineAction = [] { return true; };
        return deps;
    }
};

QList<WsEvent> createEnvelopes()
{
    QList<WsEvent> events;
    events.reserve(kEnvelopes);
    for (int i = 1; i <= kEnvelopes; ++i) {
        WsEvent e;
        e.t = QStringLiteral("MESSAGE_CREATE");
        e.d = benchMessageJson(100000 + i);
        events.append(e);
    }
    return events;
}

void BM_StoreMessageCreate(benchmark::State &state)
{
    const QList<WsEvent> events = createEnvelopes();
    for (auto _ : state) {
        BenchDeps deps;
        MessageProvider store(deps.make());
        BenchListView view(store.model(kBenchChannel));
        for (const WsEvent &e : events) {
            store.onWsEvent(e);
            view.layout();
        }
        benchmark::DoNotOptimize(store.getMessages(kBenchChannel).size());
    }
}
BENCHMARK(BM_StoreMessageCreate)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_BareMessageInsert(benchmark::State &state)
{
    const QList<WsEvent> events = createEnvelopes();
    for (auto _ : state) {
        BareMessageModel model;
        BenchListView view(&model);
        for (const WsEvent &e : events) {
            model.insertAt(0, {std::make_shared<const Message>(Message::fromJson(*e.d))});
            view.layout();
        }
        benchmark::DoNotOptimize(model.rows.size());
    }
}
BENCHMARK(BM_BareMessageInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

QList<MessagePtr> benchRecords(qint64 firstId, int count)
{
    QList<MessagePtr> list;
    for (int i = count - 1; i >= 0; --i)
        list.append(std::make_shared<const Message>(Message::fromJson(benchMessageJson(firstId + i))));
    return list; // newest first
}

void BM_StoreOlderPage(benchmark::State &state)
{
    const QList<MessagePtr> held = benchRecords(200000, kHeld);
    const QList<MessagePtr> older = benchRecords(200000 - 50, 50);
    for (auto _ : state) {
        state.PauseTiming();
        BenchDeps deps;
        auto store = std::make_unique<MessageProvider>(deps.make());
        store->applyPage(kBenchChannel, false, held);
        BenchListView view(store->model(kBenchChannel));
        view.layout();
        state.ResumeTiming();
        store->applyPage(kBenchChannel, true, older);
        view.layout();
    }
}
BENCHMARK(BM_StoreOlderPage)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_BareOlderPage(benchmark::State &state)
{
    const QList<MessagePtr> held = benchRecords(200000, kHeld);
    const QList<MessagePtr> older = benchRecords(200000 - 50, 50);
    for (auto _ : state) {
        state.PauseTiming();
        BareMessageModel model;
        model.insertAt(0, held);
        BenchListView view(&model);
        view.layout();
        state.ResumeTiming();
        model.insertAt(int(model.rows.size()), older);
        view.layout();
    }
}
BENCHMARK(BM_BareOlderPage)->Unit(benchmark::kMicrosecond)->Repetitions(5);

QString openTagPaste()
{
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("<:ab:1|x ");
    return text;
}

QString plainWords()
{
    QString text;
    while (text.size() < 100 * 1024)
        text += QStringLiteral("plain words ");
    return text;
}

void BM_OpenTagPasteScan(benchmark::State &state)
{
    const QString text = openTagPaste();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CustomEmoji::displayText(text));
        ContentTokenizer tokens(text);
        int n = 0;
        while (tokens.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_OpenTagPasteScan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_PlainWordsScan(benchmark::State &state)
{
    const QString text = plainWords();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CustomEmoji::displayText(text));
        ContentTokenizer tokens(text);
        int n = 0;
        while (tokens.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainWordsScan)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatios({{"BM_StoreMessageCreate/iterations:1/repeats:3", "BM_BareMessageInsert/iterations:1/repeats:3", 1.5},
                          {"BM_StoreOlderPage/repeats:5", "BM_BareOlderPage/repeats:5", 1.5},
                          {"BM_OpenTagPasteScan/repeats:5", "BM_PlainWordsScan/repeats:5", 10.0}});
    benchmark::Shutdown();
    return 0;
}
