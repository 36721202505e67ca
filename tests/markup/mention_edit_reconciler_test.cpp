#include "views/input/mention_edit_reconciler.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Tags "<:xx:1>"-shaped count as atomic in these tables.
QList<MentionAtomicRange> reconcilerTestTokens(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<a?:[A-Za-z0-9_]{2,32}:[1-9][0-9]*>"));
    QList<MentionAtomicRange> out;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.append({m.capturedStart(), m.capturedEnd()});
    }
    return out;
}

MentionEditValue reconcilerValue(const char *text, int base, int extent = -2)
{
    return {QString::fromUtf8(text), base, extent == -2 ? base : extent};
}

TEST(MentionEditReconcilerTest, EditsThatCutIntoAnEmojiTagRemoveItWhole)
{
    struct ReconcilerCase {
        const char *name;
        MentionEditValue stored, next, expected;
    };
    // "a <:ok:5> b": the tag spans [2, 9).
    const ReconcilerCase cases[] = {
        {"backspace at the tag's end removes it, caret where it began",
         reconcilerValue("a <:ok:5> b", 9), reconcilerValue("a <:ok:5 b", 8), reconcilerValue("a  b", 2)},
        {"a letter typed inside replaces the tag",
         reconcilerValue("a <:ok:5> b", 4), reconcilerValue("a <:xok:5> b", 5), reconcilerValue("a x b", 3)},
        {"a selection reaching into the tag deletes through it",
         reconcilerValue("a <:ok:5> b", 0, 4), reconcilerValue("ok:5> b", 0), reconcilerValue(" b", 0)},
        {"pasting a tag over a selected tag keeps the pasted one",
         reconcilerValue("a <:ok:5> b", 2, 9), reconcilerValue("a <:no:6> b", 9), reconcilerValue("a <:no:6> b", 9)},
        {"typing the closing bracket completes a tag as a whole",
         reconcilerValue("a <:ok:5 b", 8), reconcilerValue("a <:ok:5> b", 9), reconcilerValue("a <:ok:5> b", 9)},
        {"an edit beside the tag changes only what was edited",
         reconcilerValue("a <:ok:5> b", 11), reconcilerValue("a <:ok:5> ", 10), reconcilerValue("a <:ok:5> ", 10)},
        {"mentions are not atomic",
         reconcilerValue("@ann lee", 8), reconcilerValue("@ann le", 7), reconcilerValue("@ann le", 7)},
    };
    for (const ReconcilerCase &c : cases)
        EXPECT_EQ(MentionEditReconciler::apply(c.stored, c.next, reconcilerTestTokens), c.expected) << c.name;
}

TEST(MentionEditReconcilerTest, TheCaretNeverRestsInsideATag)
{
    struct CaretCase {
        const char *name;
        int storedCaret, base, extent, expectedBase, expectedExtent;
    };
    // "x<:ok:5>y": the tag spans [1, 8).
    const CaretCase cases[] = {
        {"right arrow from before the tag jumps past it", 1, 2, 2, 8, 8},
        {"left arrow from after the tag jumps before it", 8, 7, 7, 1, 1},
        {"a click near the start goes to the start", 0, 3, 3, 1, 1},
        {"a click near the end goes to the end", 0, 6, 6, 8, 8},
        {"just before the middle goes to the start", 0, 4, 4, 1, 1},
        {"a range snaps both ends to their nearer edges", 0, 2, 7, 1, 8},
        {"offsets outside the tag stay", 0, 0, 9, 0, 9},
    };
    for (const CaretCase &c : cases) {
        const MentionEditValue stored{QStringLiteral("x<:ok:5>y"), c.storedCaret, c.storedCaret};
        const MentionEditValue next{QStringLiteral("x<:ok:5>y"), c.base, c.extent};
        const MentionEditValue out = MentionEditReconciler::apply(stored, next, reconcilerTestTokens);
        EXPECT_EQ(out.selectionBase, c.expectedBase) << c.name;
        EXPECT_EQ(out.selectionExtent, c.expectedExtent) << c.name;
    }
}

TEST(MentionEditReconcilerTest, WhileComposingEveryEditIsStoredUnchanged)
{
    MentionEditValue next = reconcilerValue("a <:ok:5 b", 8);
    next.composingStart = 7;
    next.composingEnd = 8;
    EXPECT_EQ(MentionEditReconciler::apply(reconcilerValue("a <:ok:5> b", 9), next, reconcilerTestTokens), next);
    // An invalid selection is left as it is.
    const MentionEditValue noSelection{QStringLiteral("x<:ok:5>y"), -1, -1};
    EXPECT_EQ(MentionEditReconciler::apply(noSelection, noSelection, reconcilerTestTokens), noSelection);
}

} // namespace
