#include "views/input/mention_emoji_tokens.h"

#include "models/content_tokens.h"
#include "utils/markup/field_highlight_pattern.h"

QList<MentionFieldRun> MentionEmojiTokens::find(const QString &text, const EmojiById &byId, const EmojiByName &byName)
{
    QList<MentionFieldRun> out;
    if (!FieldHighlightPattern::hasEmojiLikeContent(text))
        return out;
    ContentTokenizer tokens(text);
    while (const auto token = tokens.next()) {
        MentionFieldRun run;
        run.start = token->start;
        run.end = token->end;
        const QStringView written = tokens.text(*token);
        if (token->kind == ContentTokenizer::Kind::Tag) {
            const auto tag = CustomEmoji::tryParseTag(written);
            if (!tag)
                continue;
            run.tag = *tag;
            run.emoji = byId ? byId(tag->id) : std::nullopt;
        } else {
            const QString name = written.sliced(1, written.size() - 2).toString().toLower();
            run.emoji = byName ? byName(name) : std::nullopt;
            if (!run.emoji)
                continue;
            run.tag = {run.emoji->id, run.emoji->isAnimated, run.emoji->name, std::nullopt};
        }
        out.append(std::move(run));
    }
    return out;
}
