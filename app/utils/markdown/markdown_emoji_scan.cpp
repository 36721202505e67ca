#include "utils/markdown/markdown_emoji_scan.h"

#include "utils/markup/markup_emoji.h"
#include "utils/markdown/media_address_rule.h"

#include <QHash>

namespace {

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
    // The grammar library finds the tokens (the same ones the pre-pass keeps whole); this only
    // asks the caller what a shortcode names and drops what a backslash escapes.
    QHash<QString, MarkdownEmoji> named;
    const MarkupEmoji::Resolver resolve = [&](const QString &lowerName) -> std::optional<MarkupShortcodeTarget> {
        if (!lookup)
            return std::nullopt;
        auto found = lookup(lowerName);
        if (!found)
            return std::nullopt;
        named.insert(lowerName, *found);
        MarkupShortcodeTarget target;
        target.emoji = found->unicode.isEmpty() ? found->name : found->unicode;
        return target;
    };
    QList<Token> tokens;
    // An escaped "<" or ":" starts nothing, but what follows it may still start a token: scan
    // again from the next character (escapes are rare, so this stays cheap).
    qsizetype from = 0;
    bool rescan = true;
    while (rescan) {
        rescan = false;
        const QList<MarkupEmojiToken> found = MarkupEmoji::findTokens(text.sliced(from), resolve);
        for (const MarkupEmojiToken &f : found) {
            const qsizetype start = from + f.start;
            const qsizetype end = from + f.end;
            if (scanEscaped(text, start)) {
                from = start + 1;
                rescan = true;
                break;
            }
            MarkdownEmoji e;
            if (f.kind == MarkupEmojiToken::Kind::CustomTag) {
                e.kind = MarkdownEmoji::Kind::Custom;
                e.id = f.tag.id;
                e.name = f.tag.name;
                e.animated = f.tag.animated;
                e.url = MarkupEmoji::tagImageUrl(f.tag).value_or(QString());
            } else {
                e = named.value(f.name);
                if (e.kind == MarkdownEmoji::Kind::Custom && !MediaAddressRule::allows(e.url))
                    e.url.clear();
            }
            e.source = text.sliced(start, end - start).toString();
            tokens.append({start, end, e});
        }
    }
    return tokens;
}
