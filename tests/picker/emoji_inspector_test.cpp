#include "views/chat/emoji_inspector_state.h"
#include "views/chat/emoji_origin_card_state.h"
#include "views/chat/reaction_emoji_picker.h"

#include <QCoroSignal>
#include <gtest/gtest.h>

namespace {

CustomEmojiDetails details(qint64 academyId, const QString &name, bool accessible)
{
    CustomEmojiDetails d;
    d.emoji.id = 5;
    d.emoji.academyId = academyId;
    d.academyAccessible = accessible;
    d.academyName = name;
    return d;
}

// Answers each fetch when the test says so, in any order.
struct HeldFetch : QObject {
    Q_OBJECT
public:
    QList<qint64> asked;
    QHash<qint64, std::optional<CustomEmojiDetails>> answers;

    EmojiOriginCardState::Fetch fetch()
    {
        return [this](qint64 id) -> QCoro::Task<std::optional<CustomEmojiDetails>> {
            asked.append(id);
            QPointer<HeldFetch> self(this);
            co_await qCoro(this, &HeldFetch::released);
            co_return self ? self->answers.value(id) : std::nullopt;
        };
    }
    void release()
    {
        emit released();
        QCoreApplication::processEvents();
    }
signals:
    void released();
};

} // namespace

TEST(EmojiInspector, NameLineOnlyWhenItSaysMore)
{
    struct Case {
        QString display, slug;
        bool differs;
    };
    const Case cases[] = {{"Heart Eyes", "heart_eyes", false}, {"Smiling face", "smile", true}, {"party", "party", false}};
    for (const Case &c : cases)
        EXPECT_EQ(EmojiInspectorState::namesDiffer(c.display, c.slug), c.differs) << c.display.toStdString();

    EmojiInspectorState custom;
    custom.setEmoji("<:party:77>");
    EXPECT_TRUE(custom.isCustom());
    EXPECT_EQ(custom.shortcode(), ":party:");
    EXPECT_TRUE(custom.showOriginCard());
    EmojiInspectorState platform;
    platform.setEmoji(u"\U0001F525"_qs);
    EXPECT_FALSE(platform.isCustom());
    EXPECT_FALSE(platform.showOriginCard());
}

TEST(EmojiOriginCard, FacesFromDetailsOrWhatItWasGiven)
{
    struct Case {
        std::optional<CustomEmojiDetails> answer;
        qint64 givenAcademy;
        QString givenName;
        QString face;
        qint64 academyId;
        QString name;
    };
    const Case cases[] = {
        {details(42, "Maths", true), 0, "", "academy", 42, "Maths"},
        {details(42, "Maths", false), 0, "", "private", 42, "Maths"},
        {details(0, "", true), 9, "Known", "academy", 9, "Known"}, // no academy in the details
        {std::nullopt, 9, "Known", "academy", 9, "Known"},         // a failed load
        {std::nullopt, 0, "", "empty", 0, ""},
    };
    for (const Case &c : cases) {
        HeldFetch held;
        held.answers.insert(5, c.answer);
        EmojiOriginCardState card(held.fetch(), [](qint64) { return std::nullopt; });
        card.setGiven(c.givenAcademy, c.givenName);
        card.setEmojiId(5);
        EXPECT_EQ(card.face(), "loading");
        held.release();
        EXPECT_EQ(card.face(), c.face);
        EXPECT_EQ(card.academyId(), c.academyId);
        EXPECT_EQ(card.academyName(), c.name);
    }
}

TEST(EmojiOriginCard, CachedDetailsShowAtOnceAndLateAnswersAreDropped)
{
    HeldFetch held;
    held.answers.insert(5, details(42, "First", true));
    held.answers.insert(6, details(43, "Second", true));
    EmojiOriginCardState card(held.fetch(), [](qint64 id) {
        return id == 7 ? std::optional<CustomEmojiDetails>(details(44, "Cached", true)) : std::nullopt;
    });
    card.setEmojiId(5);
    card.setEmojiId(6); // the inspector moved on before the first answer
    held.release();
    EXPECT_EQ(card.academyName(), "Second");

    card.setEmojiId(7);
    EXPECT_EQ(card.face(), "academy");
    EXPECT_EQ(card.academyName(), "Cached");
    EXPECT_EQ(held.asked, (QList<qint64>{5, 6}));

    // An answer after the card is gone changes nothing (and does not crash).
    auto gone = std::make_unique<EmojiOriginCardState>(held.fetch(), [](qint64) { return std::nullopt; });
    gone->setEmojiId(5);
    gone.reset();
    held.release();
}

TEST(ReactionEmojiPicker, OnlyTextIsAChoice)
{
    EXPECT_EQ(ReactionEmojiPicker::chosenEmoji(QVariant(QString("<:party:5>"))), QString("<:party:5>"));
    EXPECT_FALSE(ReactionEmojiPicker::chosenEmoji(std::nullopt).has_value());
    EXPECT_FALSE(ReactionEmojiPicker::chosenEmoji(QVariant(QString())).has_value());
    EXPECT_FALSE(ReactionEmojiPicker::chosenEmoji(QVariant(5)).has_value());
}

#include "emoji_inspector_test.moc"
