// Feeds arbitrary message content through the markdown renderer: the emoji scan and its
// stand-ins, md4c and the block model with its rich text, for both screen classes, and the
// copy mapping of selections. Checks that no stand-in or object character leaks into the rich
// text and that every link href names an entry of its block's table.
#include "utils/markdown/markdown_renderer.h"

#include <cstdlib>

namespace {

std::optional<MarkdownEmoji> fuzzLookup(const QString &lowerName)
{
    if (lowerName.size() > 6)
        return std::nullopt;
    MarkdownEmoji e;
    if (lowerName.startsWith(u'c')) {
        e.kind = MarkdownEmoji::Kind::Custom;
        e.id = lowerName.size();
        e.name = lowerName;
        e.url = QStringLiteral("https://cdn.example/") + lowerName + QStringLiteral(".png");
        return e;
    }
    e.kind = MarkdownEmoji::Kind::Unicode;
    e.name = lowerName;
    e.unicode = QString::fromUtf16(u"\U0001F525");
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool mobile : {false, true}) {
        MarkdownStyle style;
        style.mobile = mobile;
        const QList<MarkdownBlock> blocks = MarkdownRenderer::render(text, style, fuzzLookup);
        if (blocks.size() > MarkdownRenderer::maxBlocks)
            std::abort();
        for (const MarkdownBlock &b : blocks) {
            if (b.html.contains(QChar(0xFFFC)))
                std::abort();
            if (b.html.count(QStringLiteral("<a href=")) > b.links.size())
                std::abort();
            if (b.html.count(QStringLiteral("<img src=\"image://korvel-spacer/")) != b.emojis.size())
                std::abort();
            (void)MarkdownRenderer::copyText(b.html.left(256) + QChar(0xFFFC), b.emojis, b.emojis.size() / 2);
        }
    }
    return 0;
}
