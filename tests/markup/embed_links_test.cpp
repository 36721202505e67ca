#include "utils/app_settings.h"
#include "utils/markup/embed_links.h"
#include "utils/markup/mention_format_cache.h"

#include <gtest/gtest.h>

namespace {

// One line per card: what a row of the table expects to see below the message.
QString embedCardsReading(const QList<EmbedCard> &cards)
{
    QStringList parts;
    for (const EmbedCard &c : cards) {
        switch (c.kind) {
        case EmbedCard::Kind::AcademyInvite:
            parts << QStringLiteral("invite ") + c.inviteCode;
            break;
        case EmbedCard::Kind::Academy:
            parts << QStringLiteral("academy %1").arg(c.academyId);
            break;
        case EmbedCard::Kind::Event:
            parts << QStringLiteral("event %1%2%3")
                         .arg(c.event.eventId)
                         .arg(c.event.isFeedback ? QStringLiteral(" feedback") : QString())
                         .arg(c.event.sessionId ? QStringLiteral(" session %1").arg(*c.event.sessionId) : QString());
            break;
        case EmbedCard::Kind::Group:
            parts << QStringLiteral("group %1 %2").arg(c.group.groupId).arg(c.group.inviteCode);
            break;
        case EmbedCard::Kind::VoiceInvite:
            parts << QStringLiteral("voice %1/%2 %3 %4 %5")
                         .arg(c.voiceInvite.academyId)
                         .arg(c.voiceInvite.channelId)
                         .arg(c.voiceInvite.typeText(), c.voiceInvite.roleText(), c.voiceInvite.inviteText());
            break;
        case EmbedCard::Kind::ForumPost:
            parts << QStringLiteral("post %1/%2 %3")
                         .arg(c.forumPost.channelId)
                         .arg(c.forumPost.postId)
                         .arg(c.forumPost.replyId ? QString::number(*c.forumPost.replyId) : QString());
            break;
        }
    }
    return parts.join(QStringLiteral(" | "));
}

class EmbedLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("alt.example")}, {QStringLiteral("signin.example")}, {QStringLiteral("further.example")});
        MentionFormatCache::clear();
    }
    void TearDown() override { MentionFormatCache::clear(); }
    AppSettings::Scope scope;
};

} // namespace

TEST_F(EmbedLinksTest, CardsInOrderFromEveryLinkForm)
{
    const struct {
        const char *content, *cards;
    } cases[] = {
        {"nothing here", ""},
        {"https://korvel.example/academy/4/channels/9", "voice 4/9   "},
        {"https://korvel.example/academy/4 and academy/5/teaching", "academy 4"},
        {"invite/group/abc", "group 0 abc"},
        {"join at korvel.example/invite/Xy_1 or invite/Xy_1 or xinvite/no", "invite Xy_1"},
        {"groups/7?invite=x and groups/7 group-invite/x group-invite/y", "group 7 x | group 0 y"},
        {"(see group/7?invite=abc).", "group 7 abc"},
        {"events/5/feedback?session=3 events/5?session=3 events/5", "event 5 feedback session 3 | event 5"},
        {"https://app.further.example/events/6/FEEDBACK?session_id=2", "event 6 feedback session 2"},
        {"<vc_invite:1:2:stage:member:c-1> <vc_invite:1:2:stage:member:c-1> <VC_INVITE:1:2> <vc_invite:0:2>",
         "voice 1/2 stage  c-1 | voice 1/2 stage  c-1"},
        {"korvel://academies/1/channel/2?type=queue&role=speaker&invite=z).", "voice 1/2 queue speaker z"},
        {"https://other.example/academy/1/channels/2", ""}, // another site's link
        {"channels/1/posts/2 channels/1/posts/3 x/channels/9/posts/2 post://1/4?reply=5 post://1/5", "post 1/2  | post 1/3  | post 1/4 5"},
        {"invite/a academy/3 events/4 group/5 <vc_invite:6:7> post://8/9",
         "invite a | academy 3 | event 4 | group 5  | voice 6/7    | post 8/9 "},
        {"academy/99999999999999999999 events/0", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(embedCardsReading(EmbedLinks::buildEmbedCards(QString::fromUtf8(c.content))), QString::fromUtf8(c.cards)) << c.content;
}

TEST_F(EmbedLinksTest, QueriesDecodeOrFailWhole)
{
    const auto q = EmbedLinks::decodeQuery(u"a=1&b=x+y%21&a=2).");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->value(QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(q->value(QStringLiteral("b")), QStringLiteral("x y!"));
    EXPECT_FALSE(EmbedLinks::decodeQuery(u"a=1&b=%zz"));
    EXPECT_FALSE(EmbedLinks::decodeQuery(u"a=%C3"));
    // A query that does not decode gives no invite code, but the group still counts.
    EXPECT_EQ(embedCardsReading(EmbedLinks::buildEmbedCards(QStringLiteral("groups/7?invite=a&x=%G1"))), QStringLiteral("group 7 "));
}

TEST_F(EmbedLinksTest, CachesOnlyWhatPassesTheQuickFiltersAndKeepsTheNewest)
{
    EmbedLinks::buildEmbedCards(QStringLiteral("no links at all"));
    EmbedLinks::buildEmbedCards(QStringLiteral("a/b"));
    EXPECT_EQ(EmbedLinks::cachedEntries(), 0);
    EmbedLinks::buildEmbedCards(QStringLiteral("groups/7"));
    EXPECT_EQ(EmbedLinks::cachedEntries(), 1); // only the group extractor's filter passed
    for (int i = 1; i <= EmbedLinks::kCacheBound; ++i)
        EmbedLinks::extractGroupLinks(QStringLiteral("groups/%1").arg(i + 100));
    EXPECT_EQ(EmbedLinks::cachedEntries(), EmbedLinks::kCacheBound);
    const QList<GroupLink> again = EmbedLinks::extractGroupLinks(QStringLiteral("groups/7"));
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.first().groupId, 7);
    MentionFormatCache::clear();
    EXPECT_EQ(EmbedLinks::cachedEntries(), 0);
}
