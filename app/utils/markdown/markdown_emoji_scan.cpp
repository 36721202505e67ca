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
    for (const MarkupEmojiToken &found : MarkupEmoji::findTokens(text, resolve)) {
        if (scanEscaped(text, found.start))
            continue;
        MarkdownEmoji e;
        if (found.kind == MarkupEmojiToken::Kind::CustomTag) {
            e.kind = MarkdownEmoji::Kind::Custom;
            e.id = found.tag.id;
            e.name = found.tag.name;
            e.animated = found.tag.animated;
            e.url = MarkupEmoji::tagImageUrl(found.tag).value_or(QString());
        } else {
            e = named.value(found.name);
            if (e.kind == MarkdownEmoji::Kind::Custom && !MediaAddressRule::allows(e.url))
                e.url.clear();
        }
        e.source = text.sliced(found.start, found.end - found.start).toString();
        tokens.append({found.start, found.end, e});
    }
    return tokens;
}
