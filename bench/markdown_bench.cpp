// Message bodies through the markdown renderer (emoji scan, md4c, block model with rich text)
// next to QTextDocument::setMarkdown of the same raw texts, 10,000 generated contents per run.
#include "ratio_reporter.h"
#include "utils/markdown/markdown_renderer.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextDocument>

namespace {

const QStringList &benchContents()
{
    static const QStringList contents = [] {
        const QStringList pieces = {
            QStringLiteral("Hello **team**, the *lesson* starts at noon."),
            QStringLiteral("See [the notes](https://docs.example/notes) and ~~old~~ `code :fire:` :fire:"),
            QStringLiteral("<:party:1700000000000000099> well done <a:spin:42>!"),
            QStringLiteral("- read chapter 3\n- solve *five* tasks\n  1. first\n  2. second"),
            QStringLiteral("> a quote with **bold** and https://example.org/link"),
            QStringLiteral("```\nint main() { return 0; }\n```"),
            QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"),
            QStringLiteral("### Homework\nDue <t:1700000000:f>, questions in [#general](channel://17)"),
            QStringLiteral("plain words only, nothing special here at all"),
            QStringLiteral("Mixed :smile: and \U0001F600 emoji with _underscores_ and 3 * 4 = 12"),
        };
        QStringList out;
        out.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            out << pieces[i % pieces.size()] + QStringLiteral(" #") + QString::number(i) + u' ' + pieces[(i * 7 + 3) % pieces.size()];
        return out;
    }();
    return contents;
}

std::optional<MarkdownEmoji> benchLookup(const QString &lowerName)
{
    if (lowerName != QLatin1String("fire") && lowerName != QLatin1String("smile"))
        return std::nullopt;
    MarkdownEmoji e;
    e.kind = MarkdownEmoji::Kind::Unicode;
    e.name = lowerName;
    e.unicode = QString::fromUtf16(u"\U0001F525");
    return e;
}

void BM_QTextDocumentSetMarkdown(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &text : benchContents()) {
            QTextDocument doc;
            doc.setMarkdown(text);
            benchmark::DoNotOptimize(doc.characterCount());
        }
    }
}

void BM_MarkdownRenderer(benchmark::State &state)
{
    const MarkdownStyle style;
    for (auto _ : state) {
        for (const QString &text : benchContents())
            benchmark::DoNotOptimize(MarkdownRenderer::render(text, style, benchLookup).size());
    }
}

BENCHMARK(BM_QTextDocumentSetMarkdown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownRenderer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    (void)benchContents();
    return runBenchmarksWithRatios(argc, argv, {{"BM_MarkdownRenderer", "BM_QTextDocumentSetMarkdown", 1.5}});
}
