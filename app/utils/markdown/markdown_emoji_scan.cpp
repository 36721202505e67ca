#include "utils/markdown/markdown_emoji_scan.h"

#include "models/emoji_tag.h"
#include "utils/markdown/media_address_rule.h"

namespace {

bool isScanShortcodeChar(QChar c)
{
    return EmojiTag::isNameChar(c) || c == u'-' || c == u'+';
}

// ":name:" with the rendering alphabet (letters, digits, "_", "-", "+"); -1 when none.
qsizetype scanShortcodeEnd(QStringView text, qsizetype from)
{
    qsizetype i = from + 1;
    while (i < text.size() && isScanShortcodeChar(text[i]))
        ++i;
    return i > from + 1 && i < text.size() && text[i] == u':' ? i + 1 : -1;
}

bool scanEscaped(QStringView text, qsizetype at)
{
    qsizetype slashes = 0;
    while (at - slashes - 1 >= 0 && text[at - slashes - 1] == u'\\')
        ++slashes;
    return slashes % 2 == 1;
}

} // namespace

QString MarkdownEmoji::tag() const
{
    QString t = (animated ? QStringLiteral("<a:") : QStringLiteral("<:")) + name + u':' + QString::number(id);
    if (!url.isEmpty())
        t += u'|' + url;
    return t + u'>';
}

QList<MarkdownEmojiScan::Token> MarkdownEmojiScan::find(QStringView text, const ShortcodeLookup &lookup)
{
    QList<Token> tokens;
    qsizetype noTagBefore = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'<' && i >= noTagBefore && !scanEscaped(text, i)) {
            const qsizetype end = EmojiTag::matchAt(text, i, noTagBefore);
            const auto parsed = end >= 0 ? EmojiTag::parse(text.sliced(i, end - i)) : std::nullopt;
            if (parsed) {
                MarkdownEmoji e;
                e.kind = MarkdownEmoji::Kind::Custom;
                e.id = parsed->id;
                e.name = parsed->name;
                e.animated = parsed->animated;
                if (parsed->extra && MediaAddressRule::allows(*parsed->extra))
                    e.url = *parsed->extra;
                e.source = text.sliced(i, end - i).toString();
                tokens.append({i, end, e});
                i = end;
                continue;
            }
        } else if (c == u':' && lookup && !scanEscaped(text, i)) {
            const qsizetype end = scanShortcodeEnd(text, i);
            if (end >= 0) {
                const QString name = text.sliced(i + 1, end - i - 2).toString().toLower();
                if (auto found = lookup(name)) {
                    found->source = text.sliced(i, end - i).toString();
                    if (found->kind == MarkdownEmoji::Kind::Custom && !MediaAddressRule::allows(found->url))
                        found->url.clear();
                    tokens.append({i, end, *found});
                    i = end;
                    continue;
                }
            }
        }
        ++i;
    }
    return tokens;
}
