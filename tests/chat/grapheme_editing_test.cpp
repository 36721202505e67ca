#include "views/chat/grapheme_editing.h"

#include <gtest/gtest.h>

namespace {

QString u(std::u32string_view s)
{
    return QString::fromUcs4(s.data(), qsizetype(s.size()));
}

struct BackspaceCase {
    const char *name;
    QString before;   // caret at the end
    QString after;
};

} // namespace

TEST(GraphemeEditingTest, TheDeleteKeyTakesOneUserPerceivedCharacter)
{
    const QString thumbsUpTone = u(U"\U0001F44D\U0001F3FD");
    const QString flagUz = u(U"\U0001F1FA\U0001F1FF");
    const QString family = u(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString keycap = u(U"1\uFE0F\u20E3");
    const QString england = u(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
    const QString techTone = u(U"\U0001F469\U0001F3FD\u200D\U0001F4BB");
    const BackspaceCase cases[] = {
        {"plain letter", QStringLiteral("ab"), QStringLiteral("a")},
        {"skin tone", QStringLiteral("a") + thumbsUpTone, QStringLiteral("a")},
        {"flag pair", QStringLiteral("a") + flagUz, QStringLiteral("a")},
        {"two flags keep the first", flagUz + flagUz, flagUz},
        {"third regional indicator alone", flagUz + u(U"\U0001F1E6"), flagUz},
        {"combining accent", QStringLiteral("xe\u0301"), QStringLiteral("x")},
        {"two accents", QStringLiteral("xe\u0301\u0302"), QStringLiteral("x")},
        {"joined family", QStringLiteral("a") + family, QStringLiteral("a")},
        {"keycap", QStringLiteral("a") + keycap, QStringLiteral("a")},
        {"tag sequence", QStringLiteral("a") + england, QStringLiteral("a")},
        {"profession with tone", QStringLiteral("a") + techTone, QStringLiteral("a")},
        {"lone high surrogate before", QStringLiteral("a") + QChar(0xD83D), QStringLiteral("a")},
        {"lone joiner", QStringLiteral("\u200D"), QString()},
        {"joiner after a letter", QStringLiteral("ab\u200D"), QStringLiteral("a")},
    };
    for (const BackspaceCase &c : cases) {
        const auto edit = GraphemeEditing::deleteBackward(c.before, -1, -1);
        EXPECT_EQ(edit.text, c.after) << c.name;
        EXPECT_EQ(edit.caret, c.after.size()) << c.name;
    }
}

TEST(GraphemeEditingTest, SelectionsAndTheCaretAtTheStart)
{
    struct Case {
        const char *name;
        int start, end;
        QString text;
        int caret;
    };
    const Case cases[] = {
        {"caret at 0 deletes nothing", 0, 0, QStringLiteral("hello"), 0},
        {"selection deletes exactly it", 1, 3, QStringLiteral("hlo"), 1},
        {"reversed selection", 3, 1, QStringLiteral("hlo"), 1},
        {"out of range clamps", 2, 99, QStringLiteral("he"), 2},
        {"caret mid text", 2, 2, QStringLiteral("hllo"), 1},
    };
    for (const Case &c : cases) {
        const auto edit = GraphemeEditing::deleteBackward(QStringLiteral("hello"), c.start, c.end);
        EXPECT_EQ(edit.text, c.text) << c.name;
        EXPECT_EQ(edit.caret, c.caret) << c.name;
    }
    EXPECT_EQ(GraphemeEditing::deleteBackward(QString(), -1, -1), (GraphemeEditing::Edit{QString(), 0}));
}

TEST(GraphemeEditingTest, InsertingReplacesTheSelection)
{
    EXPECT_EQ(GraphemeEditing::replaceSelection(QStringLiteral("hello"), 1, 4, QStringLiteral("<:x:5>")),
              (GraphemeEditing::Edit{QStringLiteral("h<:x:5>o"), 7}));
    EXPECT_EQ(GraphemeEditing::replaceSelection(QStringLiteral("hi"), -1, -1, u(U"\U0001F600")),
              (GraphemeEditing::Edit{QStringLiteral("hi") + u(U"\U0001F600"), 4}));
}
