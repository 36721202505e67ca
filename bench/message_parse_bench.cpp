// A page of 10,000 messages parsed into records, against the bare JSON parse of the same bytes.
#include "models/message.h"
#include "ratio_reporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QJsonObject sampleUser(qint64 id)
{
    return QJsonObject{
        {"id", id},
        {"username", QStringLiteral("user%1").arg(id % 1000)},
        {"display_name", QStringLiteral("Learner %1").arg(id % 1000)},
        {"avatar_url", QStringLiteral("/uploads/avatars/%1.png").arg(id)},
        {"status", "online"},
        {"theme", "emeraldDark"},
        {"name_font", "default"},
        {"language", "uz"},
        {"created_at", "2025-09-01T08:00:00.000000Z"},
        {"updated_at", "2026-11-30T17:45:12.123456Z"},
    };
}

QByteArray makePage(int count)
{
    QJsonArray page;
    const qint64 base = 1400000000000000000LL;
    for (int i = 0; i < count; ++i) {
        const qint64 id = base + count - i;
        const qint64 author = 1200000000000000001LL + i % 40;
        QJsonObject m{
            {"id", id},
            {"channel_id", 1300000000000000001LL},
            {"user_id", author},
            {"user", sampleUser(author)},
            {"content", QStringLiteral("Bugungi dars bo'yicha savol: ikkinchi mashqda nima uchun javob %1 chiqadi? "
                                       "<:think:1600000000000000003> Rahmat!").arg(i)},
            {"is_edited", i % 7 == 0},
            {"created_at", QStringLiteral("2026-12-%1T10:%2:00.000000Z").arg(1 + i % 28, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))},
            {"updated_at", QStringLiteral("2026-12-%1T10:%2:30.000000Z").arg(1 + i % 28, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'))},
        };
        if (i % 5 == 0)
            m.insert("reply_to_id", id + 3);
        if (i % 9 == 0) {
            m.insert("attachments", QJsonArray{QJsonObject{{"url", "/uploads/files/homework.pdf"},
                                                           {"filename", "homework.pdf"},
                                                           {"content_type", "application/pdf"},
                                                           {"size", 48213}}});
        }
        if (i % 3 == 0) {
            QJsonArray reactions;
            for (int r = 0; r < 1 + i % 4; ++r)
                reactions.append(QJsonObject{{"id", id * 10 + r}, {"user_id", 1200000000000000001LL + r},
                                             {"message_id", id}, {"emoji", r % 2 ? "<:wave:1600000000000000001>" : "👍"}});
            m.insert("reactions", reactions);
        }
        page.append(m);
    }
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

const QByteArray &page()
{
    static const QByteArray bytes = makePage(10000);
    return bytes;
}

void BM_JsonParseOnly(benchmark::State &state)
{
    const QByteArray &bytes = page();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_ParseMessages(benchmark::State &state)
{
    const QByteArray &bytes = page();
    for (auto _ : state) {
        const QJsonArray array = QJsonDocument::fromJson(bytes).array();
        QList<Message> messages;
        messages.reserve(array.size());
        for (const QJsonValue &v : array)
            messages.append(Message::fromJson(v.toObject()));
        benchmark::DoNotOptimize(messages);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseMessages)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    std::printf("page: 10000 messages, %.1f MB of JSON\n", page().size() / 1e6);
    return runBenchmarksWithRatios(argc, argv, {{"BM_ParseMessages", "BM_JsonParseOnly", 2.0}});
}
