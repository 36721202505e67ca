#include "l10n/app_localizations.h"
#include "views/chat/reaction_details_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

const QString thumbs = u"\U0001F44D"_qs;
const QString party = u"\U0001F389"_qs;

MessageReaction reaction(qint64 userId, const QString &emoji, const QString &username = {})
{
    MessageReaction r;
    r.userId = userId;
    r.emoji = emoji;
    if (!username.isEmpty()) {
        auto user = std::make_shared<User>();
        user->id = userId;
        user->username = username;
        r.user = user;
    }
    return r;
}

QStringList tabKeys(const ReactionDetailsState &state)
{
    QStringList keys;
    for (const ReactionTabGroup &group : state.groups())
        keys.append(group.key + u'=' + QString::number(group.reactions.size()));
    return keys;
}

// 👍 by A (1), 👍 by B (2), 🎉 by A; the signed-in user is A.
class ReactionDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        User me;
        me.id = 1;
        me.username = "me";
        state.setCurrentUser(1, me);
        state.setCanReact(true);
        state.setReactions(500, {reaction(1, thumbs), reaction(2, thumbs, "bob"), reaction(1, party)});
    }
    ReactionDetailsState state;
};

} // namespace

TEST_F(ReactionDetailsTest, GroupsAndPeopleInOrderOfFirstUse)
{
    EXPECT_EQ(state.totalCount(), 3);
    EXPECT_EQ(tabKeys(state), (QStringList{thumbs + "=2", party + "=1"}));
    const auto &people = state.summaries();
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people[0].user.username, "me"); // the signed-in record wins
    EXPECT_EQ(people[0].emojis, (QStringList{thumbs, party}));
    EXPECT_EQ(people[1].user.username, "bob");
    EXPECT_EQ(people[1].keys, QStringList{thumbs});
}

TEST_F(ReactionDetailsTest, ReactorsResolveFromRecordMemberOrPlaceholder)
{
    Member member;
    member.userId = 3;
    User known;
    known.id = 3;
    known.username = "carol";
    member.user = known;
    state.setMemberRecords({member});
    state.setReactions(500, {reaction(3, thumbs), reaction(4, thumbs), reaction(2, "", "bob")});
    const auto &people = state.summaries();
    ASSERT_EQ(people.size(), 3);
    EXPECT_EQ(people[0].user.username, "carol");
    EXPECT_EQ(people[1].user.username, "user_4");
    EXPECT_EQ(people[1].user.displayName, AppLocalizations::current().someone());
    // A blank emoji is a group of its own here.
    EXPECT_EQ(tabKeys(state), (QStringList{thumbs + "=2", "=1"}));
}

TEST_F(ReactionDetailsTest, InitialEmojiSelectsItsTabOrAll)
{
    struct Case {
        QString initial;
        std::optional<QString> selected;
    };
    const Case cases[] = {{party, party}, {u"\U0001F680"_qs, std::nullopt}, {"  ", std::nullopt}};
    for (const Case &c : cases) {
        ReactionDetailsState sheet;
        sheet.setInitialEmoji(c.initial);
        sheet.setReactions(500, state.reactions());
        EXPECT_EQ(sheet.selected(), c.selected) << c.initial.toStdString();
    }
}

TEST_F(ReactionDetailsTest, RemovingTheLastOwnReactionOfTheTabReturnsToAll)
{
    QSignalSpy asked(&state, &ReactionDetailsState::toggleRequested);
    state.selectKey(party);
    ASSERT_EQ(state.selected(), party);
    const QVariantList rows = state.groupRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toMap().value("removable").toBool());
    EXPECT_TRUE(state.groupCard().value("hasReacted").toBool());

    state.toggleReaction(party, false);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.first().at(1).toBool(), false);
    EXPECT_EQ(state.totalCount(), 2);
    EXPECT_FALSE(state.selected().has_value());
    EXPECT_EQ(tabKeys(state), QStringList{thumbs + "=2"});
}

TEST_F(ReactionDetailsTest, ReactingAddsOneLocalRecord)
{
    state.setReactions(500, {reaction(2, thumbs, "bob")});
    state.selectKey(thumbs);
    EXPECT_FALSE(state.groupCard().value("hasReacted").toBool());
    state.toggleReaction(thumbs, true);
    state.toggleReaction(thumbs, true); // already there: no second record
    EXPECT_EQ(state.totalCount(), 2);
    EXPECT_TRUE(state.groupCard().value("hasReacted").toBool());
    EXPECT_EQ(tabKeys(state), QStringList{thumbs + "=2"});
}

TEST_F(ReactionDetailsTest, WithoutAToggleActionNothingChanges)
{
    QSignalSpy asked(&state, &ReactionDetailsState::toggleRequested);
    state.setCanReact(false);
    state.selectKey(thumbs);
    EXPECT_FALSE(state.groupRows().first().toMap().value("removable").toBool());
    state.toggleReaction(thumbs, false);
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(state.totalCount(), 3);
}

TEST_F(ReactionDetailsTest, ANewRecordKeepsTheTabWhileItExists)
{
    state.selectKey(party);
    state.setReactions(500, {reaction(1, party), reaction(2, party)});
    EXPECT_EQ(state.selected(), party);
    state.setReactions(500, {reaction(2, thumbs)});
    EXPECT_FALSE(state.selected().has_value());
}
