#include "services/emoji_descriptor.h"
#include "views/chat/message_bubble_controller.h"
#include "views/chat/message_reaction_rules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ReactionRules = MessageReactionRules;

std::shared_ptr<const User> reactionUser(qint64 id, const QString &name)
{
    User user;
    user.id = id;
    user.username = name;
    return std::make_shared<const User>(user);
}

MessageReaction reaction(qint64 id, qint64 userId, const QString &emoji, const QString &name = {})
{
    MessageReaction r;
    r.id = id;
    r.userId = userId;
    r.emoji = emoji;
    if (!name.isEmpty())
        r.user = reactionUser(userId, name);
    return r;
}

QStringList chipSummary(const QList<ReactionRules::Group> &groups)
{
    QStringList out;
    for (const ReactionRules::Group &g : groups)
        out << g.emoji + u' ' + QString::number(g.reactions.size());
    return out;
}

} // namespace

TEST(MessageReactionRules, GroupsByIdentityThenUserInFirstAppearanceOrder)
{
    struct Case {
        const char *name;
        QList<MessageReaction> reactions;
        QStringList chips;
    } cases[] = {
        {"two emoji, three users",
         {reaction(1, 10, u"👍"_s), reaction(2, 11, u"🎉"_s), reaction(3, 12, u"👍"_s)},
         {u"👍 2"_s, u"🎉 1"_s}},
        {"one user twice counts once", {reaction(1, 10, u"👍"_s), reaction(2, 10, u"👍"_s)}, {u"👍 1"_s}},
        {"a custom emoji groups by id, shown with the first tag",
         {reaction(1, 10, u"<:wave:12>"_s), reaction(2, 11, u"<:hello:12>"_s)},
         {u"<:wave:12> 2"_s}},
        {"blank emoji are skipped", {reaction(1, 10, u"  "_s), reaction(2, 11, QString())}, {}},
        {"surrounding space joins the group", {reaction(1, 10, u"👍"_s), reaction(2, 11, u" 👍 "_s)}, {u"👍 2"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chipSummary(ReactionRules::groups(c.reactions)), c.chips) << c.name;

    // A later record of the same user replaces the earlier in its place.
    const auto groups = ReactionRules::groups({reaction(1, 10, u"👍"_s), reaction(2, 11, u"👍"_s), reaction(3, 10, u"👍"_s)});
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].reactions[0].id, 3);
    EXPECT_EQ(groups[0].reactions[1].id, 2);
}

TEST(MessageReactionRules, OwnReactionNeedsASignedInUser)
{
    const QList<MessageReaction> reactions{reaction(1, 10, u"<:wave:12>"_s), reaction(2, 11, u"🎉"_s)};
    EXPECT_TRUE(ReactionRules::hasReaction(reactions, 10, u"<:renamed:12>"_s));
    EXPECT_FALSE(ReactionRules::hasReaction(reactions, 10, u"🎉"_s));
    EXPECT_FALSE(ReactionRules::hasReaction(reactions, std::nullopt, u"🎉"_s));
}

TEST(MessageReactionRules, ReactorIsTheFirstKnownRecord)
{
    const AppLocalizations en(u"en"_s);
    User self = *reactionUser(1, u"me"_s);
    Member member;
    member.userId = 3;
    member.user = *reactionUser(3, u"member"_s);
    const QList<Member> members{member};

    EXPECT_EQ(ReactionRules::resolveReactor(reaction(1, 1, u"👍"_s, u"stale"_s), 1, self, members, en).username, u"me"_s);
    EXPECT_EQ(ReactionRules::resolveReactor(reaction(1, 2, u"👍"_s, u"own"_s), 1, self, members, en).username, u"own"_s);
    EXPECT_EQ(ReactionRules::resolveReactor(reaction(1, 3, u"👍"_s), 1, self, members, en).username, u"member"_s);
    const User placeholder = ReactionRules::resolveReactor(reaction(1, 4, u"👍"_s), 1, self, members, en);
    EXPECT_EQ(placeholder.id, 4);
    EXPECT_EQ(placeholder.username, u"user_4"_s);
    EXPECT_EQ(placeholder.effectiveName(), u"Someone"_s);
}

TEST(MessageReactionRules, DescriptionsNameThreeAndCountTheRest)
{
    const QString code = EmojiDescriptor::shortcodeFor(u"👍"_s);
    struct Case {
        const char *locale;
        int reactors;
        QString expected;
    } cases[] = {
        {"en", 3, u"You, b, c reacted with "_s + code},
        {"en", 4, u"You, b, c and 1 other reacted with "_s + code},
        {"en", 5, u"You, b, c and 2 others reacted with "_s + code},
        {"ru", 5, u"Вы, b, c и ещё 2 поставили "_s + code},
        {"uz", 4, u"Siz, b, c va yana 1 kishi reaksiya bildirdi: "_s + code},
    };
    const QStringList names{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    for (const Case &c : cases) {
        const AppLocalizations l10n{QString::fromLatin1(c.locale)};
        QList<MessageReaction> reactions;
        for (int i = 0; i < c.reactors; ++i)
            reactions << reaction(i + 1, i + 1, u"👍"_s, names[i]);
        const auto groups = ReactionRules::groups(reactions);
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(ReactionRules::chipDescription(groups[0], 1, std::nullopt, {}, l10n), c.expected) << c.locale << c.reactors;
        EXPECT_EQ(ReactionRules::formatReactionDescription({}, 1, u"👍"_s, reactions, l10n), c.expected) << c.locale << c.reactors;
    }

    // The shared sentence does not reduce to distinct users and calls a stranger "Unknown";
    // the chip says "Someone".
    const AppLocalizations en(u"en"_s);
    const QList<MessageReaction> twice{reaction(1, 7, u"👍"_s), reaction(2, 7, u"👍"_s)};
    EXPECT_EQ(ReactionRules::formatReactionDescription({}, std::nullopt, u"👍"_s, twice, en), u"Unknown, Unknown reacted with "_s + code);
    EXPECT_EQ(ReactionRules::chipDescription(ReactionRules::groups(twice)[0], std::nullopt, std::nullopt, {}, en),
              u"Someone reacted with "_s + code);
}

TEST(MessageBubbleController, ReactionsAreaStaysForTheSameMessageOnly)
{
    MessageBubbleController controller;
    Message message;
    message.id = 1;
    message.reactions = {reaction(1, 10, u"👍"_s), reaction(2, 11, u"🎉"_s), reaction(3, 12, u"👍"_s),
                         reaction(4, 13, u"😀"_s)};
    controller.setMessage(QVariant::fromValue(message));
    EXPECT_TRUE(controller.showsReactions());
    EXPECT_EQ(controller.reactionChips().size(), 3);
    EXPECT_EQ(controller.reactorFaces().size(), 3);
    EXPECT_EQ(controller.reactorCount(), 4);

    message.reactions.clear();
    controller.setMessage(QVariant::fromValue(message));
    EXPECT_TRUE(controller.showsReactions()); // emptied: the area stays so that it shrinks away
    EXPECT_TRUE(controller.reactionChips().isEmpty());

    message.id = 2;
    controller.setMessage(QVariant::fromValue(message));
    EXPECT_FALSE(controller.showsReactions());
}
