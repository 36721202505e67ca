#include "utils/markup/markup_emoji.h"

#include "services/academy_media_service.h"
#include "services/twemoji_service.h"
#include "utils/markdown/media_address_rule.h"
#include "utils/markup/quick_emoji_shortcuts.h"

namespace {

bool isMarkupShortcodeChar(QChar c)
{
    return EmojiTag::isNameChar(c) || c == u'-' || c == u'+';
}

// ":name:" with the rendering name set at `from`; one past the closing colon, or -1.
qsizetype markupShortcodeEnd(QStringView text, qsizetype from)
{
    qsizetype i = from + 1;
    while (i < text.size() && isMarkupShortcodeChar(text[i]))
        ++i;
    return i > from + 1 && i < text.size() && text[i] == u':' ? i + 1 : -1;
}

} // namespace

std::optional<MarkupShortcodeTarget> MarkupEmoji::resolveShortcode(const QString &lowerName)
{
    if (lowerName.isEmpty())
        return std::nullopt;
    if (auto custom = AcademyMediaService::instance().getEmojiByName(lowerName))
        return MarkupShortcodeTarget{std::move(custom), QString()};
    if (auto emoji = QuickEmojiShortcuts::emojiFor(lowerName))
        return MarkupShortcodeTarget{std::nullopt, *emoji};
    if (const TwemojiItem *item = TwemojiService::findByName(lowerName))
        return MarkupShortcodeTarget{std::nullopt, item->emoji};
    return std::nullopt;
}

QList<MarkupEmojiToken> MarkupEmoji::findTokens(QStringView text, const Resolver &resolve)
{
    QList<MarkupEmojiToken> tokens;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        const QChar c = text[p];
        if (c == u'<') {
            const qsizetype end = EmojiTag::matchAt(text, p);
            if (end > 0) {
                if (auto tag = EmojiTag::parse(text.sliced(p, end - p))) {
                    MarkupEmojiToken token;
                    token.kind = MarkupEmojiToken::Kind::CustomTag;
                    token.start = p;
                    token.end = end;
                    token.tag = std::move(*tag);
                    tokens.append(std::move(token));
                    p = end;
                    continue;
                }
            }
        } else if (c == u':') {
            const qsizetype end = markupShortcodeEnd(text, p);
            if (end > 0) {
                const QString name = text.sliced(p + 1, end - p - 2).toString().toLower();
                auto target = resolve ? resolve(name) : resolveShortcode(name);
                if (target) {
                    MarkupEmojiToken token;
                    token.kind = MarkupEmojiToken::Kind::Shortcode;
                    token.start = p;
                    token.end = end;
                    token.name = name;
                    token.target = std::move(*target);
                    tokens.append(std::move(token));
                    p = end;
                    continue;
                }
            }
        }
        ++p;
    }
    return tokens;
}

QList<MarkupEmojiToken> MarkupEmoji::findTokensOutsideCode(const QString &text, const Resolver &resolve)
{
    QList<MarkupEmojiToken> tokens;
    ContentTokenizer tokenizer(text);
    while (const auto raw = tokenizer.next()) {
        // The tokenizer finds tag-shaped text and custom-emoji-shaped shortcodes; each is read
        // again by the rendering rules (id above 0, a name someone knows).
        const QStringView piece = tokenizer.text(*raw);
        for (MarkupEmojiToken token : findTokens(piece, resolve)) {
            if (token.start != 0 || token.end != piece.size())
                continue;
            token.start += raw->start;
            token.end += raw->start;
            tokens.append(std::move(token));
        }
    }
    return tokens;
}

std::optional<QString> MarkupEmoji::tagImageUrl(const EmojiTag::Parsed &tag)
{
    if (tag.extra && MediaAddressRule::allows(*tag.extra))
        return tag.extra;
    return std::nullopt;
}
