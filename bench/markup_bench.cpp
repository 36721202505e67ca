// The message formatting pre-pass over 10,000 generated contents: the whole path a bubble takes
// from cold caches (pre-pass, md4c, block model with rich text) next to QTextDocument::setMarkdown
// of the same raw texts (at most 1.5x), and the pre-pass again with warm caches next to a bare
// QHash lookup of the same contents (at most 3x). The warm set is the formatted cache's bound,
// the most a chat keeps warm. The cold loops run under an advancing frame stamp, as the client's
// window always provides one.
#include "ratio_reporter.h"
#include "l10n/app_localizations.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/markup/message_formatter.h"
#include "utils/markdown/markdown_renderer.h"
#include "views/markdown/markdown_emoji_lookup.h"

#include <QGuiApplication>
#include <QHash>
#include <QRandomGenerator>
#include <QTextDocument>

namespace {

constexpr int kMarkupBenchContents = 10000;
// The client always runs the pre-pass under a frame stamp (FrameStampWiring); a frame builds
// about a screenful of bubbles.
constexpr int kMarkupBenchBubblesPerFrame = 20;

// Installs a frame stamp that the cold loops advance; removed again on scope exit.
class MarkupBenchFrames {
public:
    MarkupBenchFrames() { MentionFormatCache::setFrameStampSource([this] { return m_stamp; }); }
    ~MarkupBenchFrames() { MentionFormatCache::setFrameStampSource({}); }
    void atBubble(int index) { m_stamp = quint64(index / kMarkupBenchBubblesPerFrame) + 1; }

private:
    quint64 m_stamp = 1;
};

MessageFormatContext &markupBenchContext()
{
    static MessageFormatContext context = [] {
        MessageFormatContext c;
        c.academyId = 3;
        for (int i = 0; i < 40; ++i) {
            Member m;
            m.userId = 1000 + i;
            m.nickname = i % 3 ? QString() : QStringLiteral("Student %1").arg(i);
            User u;
            u.id = m.userId;
            u.username = QStringLiteral("user%1").arg(i);
            u.displayName = QStringLiteral("User Number %1").arg(i);
            m.user = u;
            c.members.append(m);
        }
        for (int i = 0; i < 12; ++i) {
            Channel ch;
            ch.id = 100000000000000000 + i;
            ch.academyId = 3;
            ch.name = QStringLiteral("channel-%1").arg(i);
            c.channels.append(ch);
        }
        c.events = {{5, QStringLiteral("Math Night")}, {6, QStringLiteral("Reading Club")}};
        return c;
    }();
    return context;
}

const QStringList &markupBenchContents()
{
    static const QStringList contents = [] {
        static const char *pieces[] = {
            "hello there",          "@user3 look",        "see #channel-4",         "<#100000000000000007>",
            "at <t:1700000000:R>",  "<t:9:30>",           "**bold** and _it_",      "msg://100000000000000001/77",
            "@Student 6 thanks!",   "`@user1 code`",      "!Math Night tonight",    "https://korvel.uz/channels/1/posts/2",
            "plain words only",     "@someone else",      "<event:6>",              "great work everyone",
        };
        QRandomGenerator random(42);
        QStringList out;
        for (int i = 0; i < kMarkupBenchContents; ++i) {
            QStringList words;
            const int count = 3 + int(random.bounded(6));
            for (int w = 0; w < count; ++w)
                words << QString::fromUtf8(pieces[random.bounded(int(std::size(pieces)))]);
            out << words.join(u' ') + QStringLiteral(" #%1").arg(i);
        }
        return out;
    }();
    return contents;
}

void BM_PrepassCold(benchmark::State &state)
{
    MessageFormatContext &context = markupBenchContext();
    const QStringList &contents = markupBenchContents();
    MarkupBenchFrames frames;
    for (auto _ : state) {
        MentionFormatCache::clear();
        for (int i = 0; i < contents.size(); ++i) {
            frames.atBubble(i);
            context.messageId = i + 1;
            benchmark::DoNotOptimize(MessageFormatter::formatMentions(contents[i], context));
        }
    }
}
BENCHMARK(BM_PrepassCold)->Unit(benchmark::kMillisecond);

void BM_BubbleBodyCold(benchmark::State &state)
{
    MessageFormatContext &context = markupBenchContext();
    const QStringList &contents = markupBenchContents();
    const MarkdownStyle style;
    const MarkdownEmojiScan::ShortcodeLookup lookup = MarkdownEmojiLookup::shortcodes();
    MarkupBenchFrames frames;
    for (auto _ : state) {
        MentionFormatCache::clear();
        for (int i = 0; i < contents.size(); ++i) {
            frames.atBubble(i);
            context.messageId = i + 1;
            const QString formatted = MessageFormatter::formatMentions(contents[i], context);
            benchmark::DoNotOptimize(MarkdownRenderer::render(formatted, style, lookup).size());
        }
    }
}
BENCHMARK(BM_BubbleBodyCold)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentSetMarkdown(benchmark::State &state)
{
    const QStringList &contents = markupBenchContents();
    for (auto _ : state) {
        for (const QString &text : contents) {
            QTextDocument doc;
            doc.setMarkdown(text);
            benchmark::DoNotOptimize(doc.characterCount());
        }
    }
}
BENCHMARK(BM_QTextDocumentSetMarkdown)->Unit(benchmark::kMillisecond);

void BM_PrepassWarm(benchmark::State &state)
{
    MessageFormatContext &context = markupBenchContext();
    const QStringList &contents = markupBenchContents();
    const int from = contents.size() - int(MentionFormatCache::kFormattedBound);
    MentionFormatCache::clear();
    MentionFormatCache::setFrameStampSource([] { return quint64(1); });
    for (int i = from; i < contents.size(); ++i) {
        context.messageId = i + 1;
        MessageFormatter::formatMentions(contents[i], context);
    }
    for (auto _ : state) {
        for (int i = from; i < contents.size(); ++i) {
            context.messageId = i + 1;
            benchmark::DoNotOptimize(MessageFormatter::formatMentions(contents[i], context));
        }
    }
    MentionFormatCache::setFrameStampSource({});
}
BENCHMARK(BM_PrepassWarm)->Unit(benchmark::kMicrosecond);

void BM_BareHashLookup(benchmark::State &state)
{
    const QStringList &contents = markupBenchContents();
    const int from = contents.size() - int(MentionFormatCache::kFormattedBound);
    QHash<QString, QString> table;
    for (int i = from; i < contents.size(); ++i)
        table.insert(contents[i], contents[i]);
    for (auto _ : state) {
        for (int i = from; i < contents.size(); ++i)
            benchmark::DoNotOptimize(table.value(contents[i])); // a lookup hands back the stored text
    }
}
BENCHMARK(BM_BareHashLookup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppLocalizations::load(QStringLiteral("en")); // a running client always has its table loaded
    return runBenchmarksWithRatios(argc, argv,
                                   {{"BM_BubbleBodyCold", "BM_QTextDocumentSetMarkdown", 1.5},
                                    {"BM_PrepassWarm", "BM_BareHashLookup", 3.0}});
}
