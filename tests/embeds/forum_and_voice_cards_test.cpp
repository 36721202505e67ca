#include "embed_backend.h"

#include "l10n/app_localizations.h"
#include "providers/forum_provider.h"
#include "providers/voice_provider.h"
#include "test_languages.h"
#include "utils/app_formatters.h"
#include "views/chat/embeds/voice_invite_embed_card.h"
#include "views/forum/forum_post_embed_card.h"

#include <QSignalSpy>

namespace {

constexpr qint64 kPost = 1700000000000000001;
constexpr qint64 kHiddenPost = 1700000000000000002;
constexpr qint64 kRemovedPost = 1700000000000000003;
constexpr qint64 kForumChannel = 1300000000000000004;

class ForumPostEmbedCardTest : public EmbedBackend {
protected:
    void SetUp() override
    {
        EmbedBackend::SetUp();
        ForumPostEmbedCard::clearCache();
    }
    void TearDown() override
    {
        ForumPostEmbedCard::clearCache();
        EmbedBackend::TearDown();
    }
    std::unique_ptr<ForumPostEmbedCard> card(qint64 postId, ForumProvider *store = nullptr, std::optional<qint64> reply = std::nullopt)
    {
        auto out = std::make_unique<ForumPostEmbedCard>();
        out->setForumProvider(store);
        out->setInputs(kForumChannel, postId, reply);
        return out;
    }
    bool loaded(const ForumPostEmbedCard &c) { return settle([&] { return !c.loading(); }); }
    int previews(qint64 id) { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/forum/posts/") + QString::number(id)); }
};

TEST_F(ForumPostEmbedCardTest, GonePostsAreRememberedOtherFailuresAreNot)
{
    const struct {
        qint64 id;
        int fault; // 0: none
        bool remembered;
    } cases[] = {{kRemovedPost, 0, true}, {kHiddenPost, 0, true}, {999, 0, true}, {kPost, 503, false}};
    for (const auto &c : cases) {
        if (c.fault)
            fault(QStringLiteral("status"), QStringLiteral("/api/v1/forum/posts/"), c.fault, 3);
        auto first = card(c.id);
        ASSERT_TRUE(loaded(*first));
        EXPECT_EQ(first->face(), QStringLiteral("unavailable")) << c.id;
        EXPECT_EQ(first->faceKey(), QStringLiteral("forum_embed_error"));
        const int before = previews(c.id);
        auto second = card(c.id);
        EXPECT_EQ(second->loading(), !c.remembered) << c.id;
        ASSERT_TRUE(loaded(*second));
        EXPECT_EQ(previews(c.id), before + (c.remembered ? 0 : 1)) << c.id;
        control(QStringLiteral("reset"));
    }
}

TEST_F(ForumPostEmbedCardTest, ShowsThePostAndOpensItByLinkOrThroughTheOwner)
{
    auto c = card(kPost, nullptr, 42);
    ASSERT_TRUE(loaded(*c));
    ASSERT_EQ(c->face(), QStringLiteral("post"));
    EXPECT_EQ(c->faceKey(), QStringLiteral("forum_embed_1700000000000000001"));
    EXPECT_EQ(c->tags().size(), 3); // the first three of four
    EXPECT_EQ(c->upvoteText(), AppFormatters::compactCount(1250));
    EXPECT_TRUE(c->solved());
    EXPECT_EQ(c->authorName(), QStringLiteral("Dilnoza"));
    EXPECT_EQ(c->channelLabel(), AppLocalizations::current().channelTypeForum());

    QSignalSpy links(c.get(), &ForumPostEmbedCard::deepLinkRequested);
    c->open();
    ASSERT_EQ(links.count(), 1);
    const QUrl link = links.at(0).at(0).toUrl();
    EXPECT_EQ(link.path(), QStringLiteral("/channels/1300000000000000004/posts/1700000000000000001"));
    EXPECT_EQ(link.query(), QStringLiteral("reply=42"));

    c->setProperty("ownerOpensPost", true);
    QSignalSpy owner(c.get(), &ForumPostEmbedCard::openPostRequested);
    c->open();
    ASSERT_EQ(owner.count(), 1);
    EXPECT_EQ(owner.at(0).at(2).toString(), QStringLiteral("42"));
}

TEST_F(ForumPostEmbedCardTest, TheStoreLoadsWithoutRetriesKeepsThePostAndReportsDeletions)
{
    ForumProvider store;
    auto c = card(kPost, &store);
    ASSERT_TRUE(loaded(*c));
    EXPECT_TRUE(store.getPost(kPost)); // the store keeps what it read
    auto second = card(kPost, &store);
    EXPECT_EQ(second->face(), QStringLiteral("post")); // from the store, no skeleton
    EXPECT_EQ(previews(kPost), 1);

    store.markChannelDeleted(kForumChannel);
    EXPECT_EQ(c->face(), QStringLiteral("unavailable"));
    EXPECT_FALSE(ForumPostEmbedCard::getCached(kPost));

    // A transient failure through the store is not retried.
    ForumProvider fresh;
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/forum/posts/"), 503, 1);
    ForumPostEmbedCard::clearCache();
    auto once = card(kPost, &fresh);
    ASSERT_TRUE(loaded(*once));
    EXPECT_EQ(once->face(), QStringLiteral("unavailable"));
}

TEST(ForumPostEmbedCache, BoundedOldestFirstAndRemembersGonePosts)
{
    ForumPostEmbedCard::clearCache();
    for (qint64 id = 1; id <= 251; ++id)
        ForumPostEmbedCard::setCache(id, std::nullopt);
    EXPECT_FALSE(ForumPostEmbedCard::getCached(1));
    ASSERT_TRUE(ForumPostEmbedCard::getCached(251));
    EXPECT_FALSE(ForumPostEmbedCard::getCached(251)->has_value());
    ForumPostEmbedCard::clearCache();
}

// ---------------------------------------------------------------------------------------------

class VoiceInviteEmbedCardTest : public EmbedBackend {
protected:
    void SetUp() override
    {
        EmbedBackend::SetUp();
        VoiceInviteEmbedCard::clearCache();
    }
    void TearDown() override
    {
        VoiceInviteEmbedCard::clearCache();
        EmbedBackend::TearDown();
    }
    std::unique_ptr<VoiceInviteEmbedCard> card(const QString &tag)
    {
        auto out = std::make_unique<VoiceInviteEmbedCard>();
        out->setAcademyProvider(nullptr);
        out->setChannelProvider(nullptr);
        out->setVoiceProvider(&voice);
        out->setInviteText(tag);
        return out;
    }
    bool loaded(const VoiceInviteEmbedCard &c) { return settle([&] { return !c.loading(); }); }
    VoiceProvider voice;
};

TEST_F(VoiceInviteEmbedCardTest, UnknownTargetsFallBackToGenericNamesAndAreNotCached)
{
    const struct {
        QString tag;
        QString channel;
    } cases[] = {
        {QStringLiteral("<vc_invite:4:9:stage>"), QStringLiteral("Stage channel")},
        {QStringLiteral("<vc_invite:4:9:queue>"), QStringLiteral("Queue voice channel")},
        {QStringLiteral("<vc_invite:4:9>"), QStringLiteral("Voice channel")},
    };
    for (const auto &c : cases) {
        auto v = card(c.tag);
        ASSERT_TRUE(loaded(*v)) << c.tag.toStdString();
        EXPECT_EQ(v->face(), QStringLiteral("loaded"));
        EXPECT_EQ(v->channelName(), c.channel);
        EXPECT_EQ(v->academyName(), QStringLiteral("The academy"));
        EXPECT_EQ(v->fallbackLetter(), QStringLiteral("A"));
    }
    EXPECT_EQ(VoiceInviteEmbedCard::cache().size(), 0);
}

TEST_F(VoiceInviteEmbedCardTest, FollowsTheCallEngineOnlyForItsChannel)
{
    auto v = card(QStringLiteral("<vc_invite:4:9:voice>"));
    ASSERT_TRUE(loaded(*v));
    EXPECT_EQ(v->countText(), QStringLiteral("Live channel invite"));
    const int before = v->rebuilds();
    voice.participantsByChannel.insert(10, {1, 2});
    voice.notify();
    EXPECT_EQ(v->rebuilds(), before); // another channel's participants
    voice.participantsByChannel.insert(9, {1, 2, 3});
    voice.notify();
    EXPECT_EQ(v->rebuilds(), before + 1);
    EXPECT_EQ(v->countText(), AppLocalizations::current().voiceParticipantsCount(3));
    voice.currentVoiceChannelId = 9;
    voice.notify();
    EXPECT_TRUE(v->connected());
    voice.currentVoiceChannelId.reset();
    voice.notify();
    EXPECT_FALSE(v->connected());
}

TEST_F(VoiceInviteEmbedCardTest, AnInviteCodeRidesAlongAsAQueryValueAndJoinsThroughTheInvite)
{
    auto v = card(QStringLiteral("<vc_invite:1100000000000000014:1300000000000000005:voice:member:ChessClub>"));
    ASSERT_TRUE(loaded(*v));
    QSignalSpy open(v.get(), &VoiceInviteEmbedCard::openAcademyRequested);
    QSignalSpy call(v.get(), &VoiceInviteEmbedCard::joinVoiceRequested);
    v->join();
    ASSERT_TRUE(settle([&] { return open.count() == 1; }));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/invites/ChessClub/accept")), 1);
    EXPECT_EQ(open.at(0).at(2).toString(), QStringLiteral("ChessClub"));
    EXPECT_EQ(call.count(), 1);
}

TEST(VoiceInviteTexts, PluralsInThreeLanguages)
{
    EXPECT_EQ(en.voiceParticipantsCount(1), QStringLiteral("1 participant in call"));
    EXPECT_EQ(en.voiceParticipantsCount(3), QStringLiteral("3 participants in call"));
    EXPECT_EQ(ru.voiceParticipantsCount(1), QStringLiteral("1 участник в звонке"));
    EXPECT_EQ(ru.voiceParticipantsCount(2), QStringLiteral("2 участника в звонке"));
    EXPECT_EQ(ru.voiceParticipantsCount(5), QStringLiteral("5 участников в звонке"));
    EXPECT_EQ(uz.voiceParticipantsCount(5), QStringLiteral("5 ta ishtirokchi ulangan"));
    EXPECT_EQ(uz.joinedAcademy(QStringLiteral("X")), QStringLiteral("X akademiyasiga qo'shildingiz"));
    EXPECT_EQ(ru.joinedAcademy(QStringLiteral("X")), QStringLiteral("Вы присоединились к академии «X»"));
}

TEST(VoiceInviteCache, DropsTheOldestAndRestoringMakesNewest)
{
    VoiceInviteEmbedCard::clearCache();
    for (int i = 0; i < 250; ++i)
        VoiceInviteEmbedCard::setCache(VoiceInviteEmbedCard::cacheKey(1, i), QJsonObject{{QStringLiteral("channel"), QJsonObject()}});
    VoiceInviteEmbedCard::setCache(VoiceInviteEmbedCard::cacheKey(1, 0), QJsonObject{{QStringLiteral("channel"), QJsonObject()}});
    VoiceInviteEmbedCard::setCache(VoiceInviteEmbedCard::cacheKey(1, 250), QJsonObject{{QStringLiteral("channel"), QJsonObject()}});
    EXPECT_TRUE(VoiceInviteEmbedCard::cache().contains(QStringLiteral("vc_invite_1_0")));
    EXPECT_FALSE(VoiceInviteEmbedCard::cache().contains(QStringLiteral("vc_invite_1_1")));
    VoiceInviteEmbedCard::setCache(QStringLiteral("vc_invite_1_0"), std::nullopt);
    EXPECT_FALSE(VoiceInviteEmbedCard::cache().contains(QStringLiteral("vc_invite_1_0")));
    VoiceInviteEmbedCard::clearCache();
}

} // namespace
