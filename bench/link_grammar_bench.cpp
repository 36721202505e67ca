// The link grammar deciding the kind of 100,000 mixed texts (links of every kind, plain chat
// lines, foreign web addresses), against bare QUrl parsing of the same texts. The pair is the
// median of seven runs: one run of a few tens of milliseconds is at the mercy of the machine.
#include "ratio_reporter.h"
#include "services/deep_link_service.h"

#include <QStringList>
#include <QUrl>

namespace {
QStringList makeTexts(int count)
{
    const QStringList shapes{
        QStringLiteral("korvel://invite/Ab_9-x%1"),
        QStringLiteral("https://korvel.uz/academy/%1/channels/77?type=stage"),
        QStringLiteral("channels/12%1/messages/34"),
        QStringLiteral("channels/12/posts/3%1?reply=5"),
        QStringLiteral("academy/7%1/teaching?tab=roster&group_id=3"),
        QStringLiteral("see invite/abc%1 please"),
        QStringLiteral("groups/3%1?ref=x&invite=ABC"),
        QStringLiteral("https://example.org/docs/page%1?q=1"),
        QStringLiteral("Bugungi dars soat %1 da boshlanadi, kechikmang!"),
        QStringLiteral("<event:%1>"),
        QStringLiteral("https://korvel.uz/oauth/callback?code=%1&state=s"),
        QStringLiteral("gift/Present%1"),
    };
    QStringList texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i)
        texts.append(shapes.at(i % shapes.size()).arg(i));
    return texts;
}

const QStringList &texts()
{
    static const QStringList t = makeTexts(100000);
    return t;
}

void BM_LinkGrammar(benchmark::State &state)
{
    for (auto _ : state) {
        int kinds = 0;
        for (const QString &text : texts())
            kinds += int(DeepLinkService::classify(text).kind);
        benchmark::DoNotOptimize(kinds);
    }
}
BENCHMARK(BM_LinkGrammar)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_BareUrlParse(benchmark::State &state)
{
    for (auto _ : state) {
        int valid = 0;
        for (const QString &text : texts())
            valid += QUrl(text, QUrl::TolerantMode).isValid();
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_BareUrlParse)->Unit(benchmark::kMillisecond)->Repetitions(7);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithRatios(argc, argv, {{"BM_LinkGrammar/repeats:7", "BM_BareUrlParse/repeats:7", 3.0}});
}
