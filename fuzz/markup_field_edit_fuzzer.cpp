// Drives the message field's value setter with random edits: the input is a starting text
// followed by edit steps (position, length removed, a replacement drawn from a small alphabet
// of tag pieces, a selection). Whatever is stored keeps its selection inside the text, leaves
// no caret inside a custom emoji tag, and never splits a surrogate pair that was whole.
#include "fuzz_checks.h"
#include "views/input/mention_edit_reconciler.h"
#include "views/input/mention_emoji_tokens.h"

namespace {

CustomEmoji fieldEditEmoji()
{
    CustomEmoji e;
    e.id = 5;
    e.name = QStringLiteral("party");
    return e;
}

const MentionEmojiTokens::EmojiById fieldEditById = [](qint64 id) { return id == 5 ? std::optional(fieldEditEmoji()) : std::nullopt; };
const MentionEmojiTokens::EmojiByName fieldEditByName = [](const QString &name) {
    return name == QLatin1StringView("party") ? std::optional(fieldEditEmoji()) : std::nullopt;
};

QList<MentionAtomicRange> fieldEditAtomic(const QString &text)
{
    QList<MentionAtomicRange> out;
    for (const MentionFieldRun &run : MentionEmojiTokens::find(text, fieldEditById, fieldEditByName))
        out.append({run.start, run.end});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 4096)
        return 0;
    static const char *pieces[] = {"<", ">", ":", "<:party:5>", "<a:ok:7>", ":party:", "`", "x", "", "\xF0\x9F\x98\x80", "@ann ", "\n"};
    const qsizetype split = std::min<qsizetype>(qsizetype(size), data[0] % 64 + 1);
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, split - 1);
    const bool wholeAtStart = !hasLoneSurrogate(text);
    MentionEditValue value = MentionEditReconciler::apply({}, {text, int(text.size()), int(text.size())}, fieldEditAtomic);
    for (qsizetype i = split; i + 4 <= qsizetype(size); i += 4) {
        const int length = int(value.text.size());
        const int at = length ? data[i] % (length + 1) : 0;
        const int removed = std::min(int(data[i + 1] % 4), length - at);
        const QString piece = QString::fromUtf8(pieces[data[i + 2] % std::size(pieces)]);
        MentionEditValue next = value;
        next.text = value.text.left(at) + piece + value.text.mid(at + removed);
        const int caret = int(at + piece.size());
        next.selectionBase = data[i + 3] & 1 ? caret : int(data[i + 3] % (next.text.size() + 1));
        next.selectionExtent = caret;
        next.composingStart = next.composingEnd = -1;
        value = MentionEditReconciler::apply(value, next, fieldEditAtomic);
        fuzzRequire(value.selectionBase >= 0 && value.selectionBase <= value.text.size());
        fuzzRequire(value.selectionExtent >= 0 && value.selectionExtent <= value.text.size());
        for (const MentionFieldRun &run : MentionEmojiTokens::find(value.text, fieldEditById, fieldEditByName)) {
            fuzzRequire(!(run.start < value.selectionBase && value.selectionBase < run.end));
            fuzzRequire(!(run.start < value.selectionExtent && value.selectionExtent < run.end));
        }
        // Edits here insert whole pieces only, so a text whole at the start stays whole.
        if (wholeAtStart && !hasLoneSurrogate(next.text))
            fuzzRequire(!hasLoneSurrogate(value.text));
    }
    return 0;
}
