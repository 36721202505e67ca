#include "utils/frame_seam.h"
#include "views/input/mention_text_editing_controller.h"

#include <gtest/gtest.h>

namespace {

CustomEmoji controllerTestEmoji(qint64 id, const QString &name)
{
    CustomEmoji e;
    e.id = id;
    e.name = name;
    e.assetUrl = QStringLiteral("https://cdn.example/") + name + QStringLiteral(".png");
    return e;
}

class MentionTextEditingControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller.setEmojiLookups(
            [](qint64 id) { return id == 5 ? std::optional(controllerTestEmoji(5, QStringLiteral("party"))) : std::nullopt; },
            [](const QString &name) { return name == QLatin1StringView("party") ? std::optional(controllerTestEmoji(5, QStringLiteral("Party"))) : std::nullopt; });
        controller.setFrameSeam(&frames);
        Member ann;
        ann.nickname = QStringLiteral("Ann Lee");
        Member fan;
        fan.nickname = QStringLiteral("fan :party:");
        controller.setContext({}, {}, {ann, fan}, {});
    }

    QStringList runTexts(const QString &text, bool mention)
    {
        QStringList out;
        for (const MentionFieldRun &run : controller.runs({text, -1, -1}))
            if (run.mention == mention)
                out << text.mid(run.start, run.end - run.start);
        return out;
    }

    ManualFrameSeam frames;
    MentionTextEditingController controller;
};

TEST_F(MentionTextEditingControllerTest, FindsEmojiTokensOutsideCodeAndLinks)
{
    const QString text = QStringLiteral("<:ghost:9> :PARTY: :nobody: `<:ok:5>` https://x.example/:party: <:x:5> <:ok:0>");
    const QList<MentionFieldRun> tokens = controller.findEmojiTokens(text);
    ASSERT_EQ(tokens.size(), 2);
    // An unknown emoji's tag still counts, drawn from its own name and id.
    EXPECT_EQ(text.mid(tokens[0].start, tokens[0].end - tokens[0].start), QStringLiteral("<:ghost:9>"));
    EXPECT_FALSE(tokens[0].emoji.has_value());
    EXPECT_EQ(tokens[0].tag.name, QStringLiteral("ghost"));
    // A shortcode counts only for a known emoji, in any letter case.
    EXPECT_EQ(text.mid(tokens[1].start, tokens[1].end - tokens[1].start), QStringLiteral(":PARTY:"));
    EXPECT_EQ(tokens[1].emoji->id, 5);
}

TEST_F(MentionTextEditingControllerTest, RunsHighlightTokensAndMentionsWinOverEmoji)
{
    EXPECT_EQ(runTexts(QStringLiteral("@Ann Lee says hi to #general"), true), (QStringList{"@Ann Lee", "#general"}));
    EXPECT_EQ(runTexts(QStringLiteral("x@Ann Lee"), true), QStringList{});
    EXPECT_EQ(runTexts(QStringLiteral("hi <:party:5> and <t:12:30>"), false), QStringList{"<:party:5>"});
    // A mention run covering an emoji's text wins: the emoji stays text.
    EXPECT_EQ(runTexts(QStringLiteral("@fan :party:"), true), QStringList{"@fan :party:"});
    EXPECT_EQ(runTexts(QStringLiteral("@fan :party:"), false), QStringList{});
    // While composing across a tag, the tag is shown as text.
    const QList<MentionFieldRun> composing = controller.runs({QStringLiteral("a <:party:5>"), 5, 5, 4, 6});
    EXPECT_TRUE(composing.isEmpty());
}

TEST_F(MentionTextEditingControllerTest, ThePatternIsCompiledOnlyWhenTheNamesChange)
{
    const quint64 before = controller.patternCompilations();
    Member ann;
    ann.nickname = QStringLiteral("Ann Lee");
    Member fan;
    fan.nickname = QStringLiteral("fan :party:");
    controller.setContext({}, {}, {ann, fan}, {});
    EXPECT_EQ(controller.patternCompilations(), before);
    controller.updateContext({}, {QVariantMap{{"id", 5}, {"title", "Quiz"}}}, {QVariant::fromValue(ann)}, {});
    EXPECT_EQ(controller.patternCompilations(), before + 1);
    EXPECT_EQ(runTexts(QStringLiteral("!Quiz and !other"), true), (QStringList{"!Quiz", "!other"}));
}

TEST_F(MentionTextEditingControllerTest, MediaBurstsRepaintOnceAFrameAndNeverAfterDispose)
{
    controller.onMediaChanged();
    controller.onMediaChanged();
    controller.onMediaChanged();
    EXPECT_EQ(frames.pendingCount(), 1);
    frames.endFrame();
    EXPECT_EQ(controller.repaintCount(), 1);

    controller.onMediaChanged();
    controller.dispose();
    frames.endFrame();
    EXPECT_EQ(controller.repaintCount(), 1);
}

TEST_F(MentionTextEditingControllerTest, TheValueSetterKeepsEmojiWholeAndTheSendGetsCanonicalText)
{
    controller.setValue({QStringLiteral("hi <:party:5>"), 13, 13});
    const MentionEditValue stored = controller.setValue({QStringLiteral("hi <:party:5"), 12, 12});
    EXPECT_EQ(stored.text, QStringLiteral("hi "));
    EXPECT_EQ(stored.selectionExtent, 3);
    // A shortcode of an unknown emoji is plain text: one character goes.
    controller.setValue({QStringLiteral(":nobody:"), 8, 8});
    EXPECT_EQ(controller.setValue({QStringLiteral(":nobody"), 7, 7}).text, QStringLiteral(":nobody"));

    EXPECT_EQ(controller.canonicalText(QStringLiteral("  yay :Party: `:party:`  ")), QStringLiteral("yay <:Party:5> `:party:`"));
}

} // namespace
