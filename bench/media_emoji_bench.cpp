// Emoji search and the emoji-only test, each next to a bare baseline over the same inputs.
#include "l10n/app_localizations.h"
#include "ratio_reporter.h"
#include "services/twemoji_service.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QStringList benchQueries()
{
    static const QStringList base = {"smile", "heart", "cat", "fire", "ko'z", u"звезд"_qs, "tabassum", u"сердце"_qs,
                                     "hand", "face", "star", "yurak", u"кот"_qs, "party", "food", "book"};
    QStringList queries;
    for (int i = 0; queries.size() < 1000; ++i)
        queries.append(base[i % base.size()] + (i % 3 ? QString() : QString::number(i % 7)));
    return queries;
}

QStringList benchTexts()
{
    static const QStringList base = {u"\U0001F600"_qs, u"\U0001F600 \U0001F525 \u2764\uFE0F"_qs, "hello there",
                                     ":fire: :100:", "<:kitty:12> \U0001F525", u"\U0001F44D\U0001F3FD"_qs,
                                     "just a normal message with words", u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_qs};
    QStringList texts;
    for (int i = 0; texts.size() < 10000; ++i)
        texts.append(base[i % base.size()] + (i % 2 ? QString() : QStringLiteral(" ")));
    return texts;
}

void BM_EmojiSearch(benchmark::State &state)
{
    const QStringList queries = benchQueries();
    const QStringList locales = {"en", "ru", "uz"};
    for (auto _ : state) {
        for (const QString &locale : locales) {
            AppLocalizations::load(locale);
            TwemojiService::clearCaches();
            for (const QString &q : queries)
                benchmark::DoNotOptimize(TwemojiService::search(q));
        }
    }
}

void BM_ContainsBaseline(benchmark::State &state)
{
    const QStringList queries = benchQueries();
    const QStringList locales = {"en", "ru", "uz"};
    for (auto _ : state) {
        for (const QString &locale : locales) {
            const AppLocalizations labels(locale);
            QStringList texts;
            for (const TwemojiItem *item : TwemojiService::all())
                texts.append(labels.emojiLabel(item->name));
            for (const QString &q : queries) {
                int found = 0;
                for (const QString &t : texts)
                    found += t.contains(q, Qt::CaseInsensitive);
                benchmark::DoNotOptimize(found);
            }
        }
    }
}

void BM_OnlyEmojis(benchmark::State &state)
{
    const QStringList texts = benchTexts();
    for (auto _ : state) {
        TwemojiService::clearCaches();
        for (const QString &t : texts)
            benchmark::DoNotOptimize(TwemojiService::getOnlyEmojis(t));
    }
}

void BM_PatternBaseline(benchmark::State &state)
{
    const QStringList texts = benchTexts();
    const QRegularExpression &pattern = TwemojiService::emojiRegex();
    for (auto _ : state) {
        for (const QString &t : texts) {
            int n = 0;
            for (auto it = pattern.globalMatch(t); it.hasNext(); it.next())
                ++n;
            benchmark::DoNotOptimize(n);
        }
    }
}

BENCHMARK(BM_EmojiSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContainsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlyEmojis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatternBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios({{"BM_EmojiSearch", "BM_ContainsBaseline", 2.0}, {"BM_OnlyEmojis", "BM_PatternBaseline", 1.5}});
    benchmark::Shutdown();
    return 0;
}
