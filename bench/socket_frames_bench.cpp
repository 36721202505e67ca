// A stream of socket frames decoded into envelopes, against the bare JSON parse of the same frames.
#include "models/ws_event.h"
#include "ratio_reporter.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kFrames = 4000;

QJsonObject author(qint64 id)
{
    return QJsonObject{
        {"id", id},
        {"username", QStringLiteral("user%1").arg(id % 1000)},
        {"display_name", QStringLiteral("Learner %1").arg(id % 1000)},
        {"avatar_url", QStringLiteral("/uploads/avatars/%1.png").arg(id)},
        {"status", "online"},
        {"name_font", "default"},
    };
}

QJsonObject message(int i)
{
    const qint64 id = 1400000000000000000LL + i;
    const qint64 user = 1200000000000000001LL + i % 40;
    QJsonObject m{
        {"id", id},
        {"channel_id", 1300000000000000001LL + i % 8},
        {"academy_id", 1100000000000000001LL},
        {"user_id", user},
        {"user", author(user)},
        {"content", QStringLiteral("Bugungi dars bo'yicha savol: ikkinchi mashqda nima uchun javob %1 chiqadi? "
                                   "<:think:1600000000000000003> \"Rahmat!\"\nYana bir narsa 👍").arg(i)},
        {"is_edited", false},
        {"created_at", "2026-12-01T10:15:00.000000Z"},
        {"updated_at", "2026-12-01T10:15:00.000000Z"},
    };
    if (i % 5 == 0)
        m.insert("reply_to_id", id - 3);
    if (i % 9 == 0) {
        m.insert("attachments", QJsonArray{QJsonObject{{"url", "/uploads/files/homework.pdf"},
                                                       {"filename", "homework.pdf"},
                                                       {"content_type", "application/pdf"},
                                                       {"size", 48213}}});
    }
    return m;
}

// Envelopes as the server writes them: {"d", "s", "t", "ts"}, compact.
QByteArray envelope(const QString &type, const std::optional<QJsonObject> &data, qint64 seq)
{
    QJsonObject e{{"t", type}, {"s", seq}, {"ts", 1796000000000LL + seq * 37}};
    if (data)
        e.insert("d", *data);
    return QJsonDocument(e).toJson(QJsonDocument::Compact);
}

// Roughly the mix of a busy session: typing and presence dominate, messages carry the bytes.
QList<QByteArray> makeFrames()
{
    QList<QByteArray> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const qint64 seq = i + 1;
        const qint64 user = 1200000000000000001LL + i % 40;
        switch (i % 10) {
        case 0:
        case 1:
        case 2:
            frames.append(envelope("MESSAGE_CREATE", message(i), seq));
            break;
        case 3:
        case 4:
        case 5:
            frames.append(envelope("TYPING_START",
                                   QJsonObject{{"channel_id", 1300000000000000001LL + i % 8}, {"user_id", user},
                                               {"username", QStringLiteral("user%1").arg(user % 1000)},
                                               {"timestamp", 1796000000000LL + i}},
                                   seq));
            break;
        case 6:
        case 7:
        case 8:
            frames.append(envelope("PRESENCE_UPDATE",
                                   QJsonObject{{"user_id", user},
                                               {"status", i % 4 ? "online" : "idle"},
                                               {"is_auto", i % 3 == 0},
                                               {"custom_status", QJsonValue::Null},
                                               {"activity", QJsonObject{{"type", "voice"}, {"channel_id", 1300000000000000009LL}}}},
                                   seq));
            break;
        default:
            frames.append(envelope("HEARTBEAT_ACK", std::nullopt, seq));
            break;
        }
    }
    return frames;
}

const QList<QByteArray> &frames()
{
    static const QList<QByteArray> all = makeFrames();
    return all;
}

qint64 totalBytes()
{
    qint64 total = 0;
    for (const QByteArray &f : frames())
        total += f.size();
    return total;
}

void BM_FramesJsonParseOnly(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QByteArray &f : frames()) {
            QJsonDocument doc = QJsonDocument::fromJson(f);
            benchmark::DoNotOptimize(doc);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}
BENCHMARK(BM_FramesJsonParseOnly)->Unit(benchmark::kMillisecond);

void BM_FramesDecodeEnvelopes(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QByteArray &f : frames()) {
            std::optional<WsEvent> event = WsEvent::decode(QByteArrayView(f));
            if (!event)
                state.SkipWithError("a frame did not decode");
            benchmark::DoNotOptimize(event);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}
BENCHMARK(BM_FramesDecodeEnvelopes)->Unit(benchmark::kMillisecond);

// The socket hands frames over as text; the service decodes them from QString.
void BM_FramesDecodeEnvelopesFromText(benchmark::State &state)
{
    QStringList texts;
    for (const QByteArray &f : frames())
        texts.append(QString::fromUtf8(f));
    for (auto _ : state) {
        for (const QString &t : texts) {
            std::optional<WsEvent> event = WsEvent::decode(t);
            benchmark::DoNotOptimize(event);
        }
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}
BENCHMARK(BM_FramesDecodeEnvelopesFromText)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    std::printf("stream: %d frames, %.2f MB of JSON\n", kFrames, totalBytes() / 1e6);
    return runBenchmarksWithRatios(argc, argv, {{"BM_FramesDecodeEnvelopes", "BM_FramesJsonParseOnly", 1.5}});
}
