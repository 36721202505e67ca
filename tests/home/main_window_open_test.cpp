// Opening academies, channels and posts by id: fetched when missing, joined only through the
// preview's Join, voice rooms joined only on the caller's own Join and only while still shown.
#include "main_window_resolver_fixture.h"

#include "l10n/app_localizations.h"
#include "views/links/deep_link_resolver.h"
#include "views/links/invite_embed_card_stand_in.h"

#include "utils/deferred.h"

namespace {

constexpr qint64 kOpenSpeakingRoom = 1300000000000000010;
constexpr qint64 kOpenHomeworkForum = 1300000000000000004;
constexpr qint64 kOpenPublicNotJoined = 1100000000000000011;
constexpr qint64 kOpenPrivateNotJoined = 1100000000000000016;
constexpr qint64 kOpenSamplePost = 1700000000000000001;

class MainWindowOpenTest : public MainWindowResolverFixture {
protected:
    void SetUp() override
    {
        MainWindowResolverFixture::SetUp();
        InviteEmbedCardStandIn::calls().clear();
    }
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, kWaitMs); }
    // Moves virtual time too, for retries' back-off.
    bool settle(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor([&] {
            timer.advance(20);
            return condition();
        }, kWaitMs);
    }
    bool selected(qint64 channelId)
    {
        const auto &channel = window->channelProvider()->selectedChannel();
        return channel && channel->id == channelId;
    }
    bool academySelected(qint64 academyId)
    {
        const auto &academy = window->academyProvider()->selectedAcademy();
        return academy && academy->id == academyId;
    }
    bool joinedVoice() const { return window->voiceProvider()->calls().join(' ').contains(QStringLiteral("joinVoiceChannel")); }

};

TEST_F(MainWindowOpenTest, AChannelOfAnUnloadedAcademyOpensByIdWhateverFormItsAcademyIdTakes)
{
    for (const char *form : {"number", "text", "nested"}) {
        SCOPED_TRACE(form);
        startAndOpenFirstAcademy();
        control(QStringLiteral("community/channel-answer"), {{QStringLiteral("form"), QString::fromLatin1(form)}});
        ASSERT_FALSE(window->channelProvider()->getChannelById(kOpenSpeakingRoom));
        runVoid(window->openChannelById(kOpenSpeakingRoom, false));
        ASSERT_TRUE(settle([&] { return selected(kOpenSpeakingRoom); }));
        EXPECT_TRUE(academySelected(kAcademyB));
        // A voice channel opened by id shows its lobby: nothing joins.
        timer.advance(1000);
        EXPECT_FALSE(joinedVoice());
        window.reset();
    }
}

TEST_F(MainWindowOpenTest, AChannelAnswerWithoutAnAcademyOrA404EndsWithTheNotAccessibleToast)
{
    startAndOpenFirstAcademy();
    control(QStringLiteral("community/channel-answer"), {{QStringLiteral("form"), QStringLiteral("empty")}});
    runVoid(window->openChannelById(kOpenSpeakingRoom, false));
    runVoid(window->openChannelById(1300000000000009999, false));
    const QString expected = AppLocalizations::current().channelNotAccessible();
    EXPECT_EQ(resolverToasts, (QStringList{expected, expected}));
    EXPECT_TRUE(academySelected(kAcademyA));
}

TEST_F(MainWindowOpenTest, ATransientChannelFailureIsRetried)
{
    startAndOpenFirstAcademy();
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/channels/%1").arg(kOpenSpeakingRoom), 503, 2);
    const auto done = startTask(window->openChannelById(kOpenSpeakingRoom, false));
    ASSERT_TRUE(settle([&] { return *done && selected(kOpenSpeakingRoom); }));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/channels/%1").arg(kOpenSpeakingRoom)), 3);
    EXPECT_TRUE(resolverToasts.isEmpty());
}

TEST_F(MainWindowOpenTest, AnAcademyNotJoinedShowsThePreviewAndJoinsOnlyOnItsJoin)
{
    startAndOpenFirstAcademy();
    MainWindowController::AcademyNavigation navigation;
    navigation.autoJoinVoice = true;
    runVoid(window->navigateToAcademyId(kOpenPublicNotJoined, navigation));
    EXPECT_EQ(InviteEmbedCardStandIn::calls(), QStringList{QStringLiteral("preview %1").arg(kOpenPublicNotJoined)});
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/members").arg(kOpenPublicNotJoined)), 0);
    EXPECT_TRUE(academySelected(kAcademyA));

    InviteEmbedCardStandIn::lastJoined()();
    ASSERT_TRUE(settle([&] { return academySelected(kOpenPublicNotJoined); }));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/members").arg(kOpenPublicNotJoined)), 1);
}

TEST_F(MainWindowOpenTest, InviteCodesTravelAsOneSegmentAndARefusalIsFinal)
{
    startAndOpenFirstAcademy();
    // Reserved characters: a raw code would reach another path or add a query.
    MainWindowController::AcademyNavigation accepted;
    accepted.inviteCode = QStringLiteral(" C++/Circle?x=1#a b ");
    runVoid(window->navigateToAcademyId(kOpenPublicNotJoined, accepted));
    InviteEmbedCardStandIn::lastJoined()();
    ASSERT_TRUE(settle([&] { return academySelected(kOpenPublicNotJoined); }));

    InviteEmbedCardStandIn::calls().clear();
    MainWindowController::AcademyNavigation expired;
    expired.inviteCode = QStringLiteral("Old/Invite+");
    runVoid(window->navigateToAcademyId(1100000000000000012, expired));
    InviteEmbedCardStandIn::lastJoined()();
    ASSERT_TRUE(settle([&] { return InviteEmbedCardStandIn::calls().size() == 2; }));
    // The server's message, in the client's wording of it.
    const AppLocalizations l10n = AppLocalizations::current();
    EXPECT_EQ(InviteEmbedCardStandIn::calls().last(),
              QStringLiteral("refused ") + l10n.apiFailure(QStringLiteral("This invite has expired"), 410, std::nullopt));
    // Pressed again: nothing more is posted, the refusal stands.
    const auto again = startTask(window->joinFromPreview(1100000000000000012, QStringLiteral("Old/Invite+"), {}));
    ASSERT_TRUE(waitFor([&] { return *again; }));
    EXPECT_EQ(InviteEmbedCardStandIn::calls().size(), 2);

    // An invite-only academy without a code: the server's refusal, shown on the preview.
    runVoid(window->navigateToAcademyId(kOpenPrivateNotJoined));
    InviteEmbedCardStandIn::lastJoined()();
    ASSERT_TRUE(settle([&] { return InviteEmbedCardStandIn::calls().last().startsWith(QStringLiteral("refused")); }));
    EXPECT_EQ(InviteEmbedCardStandIn::calls().last(),
              QStringLiteral("refused ") + l10n.apiFailure(QStringLiteral("This academy is invite only"), 403, std::nullopt));
    EXPECT_TRUE(academySelected(kOpenPublicNotJoined));
}

TEST_F(MainWindowOpenTest, AnEventsJoinEntersTheVoiceRoomLaterOnlyWhileItIsStillShown)
{
    startAndOpenFirstAcademy();
    MainWindowController::AcademyNavigation join;
    join.channelId = kOpenSpeakingRoom;
    join.autoJoinVoice = true;
    runVoid(window->navigateToAcademyId(kAcademyB, join));
    ASSERT_TRUE(selected(kOpenSpeakingRoom));
    timer.advance(MainWindowController::voiceJoinDelayMs - 1);
    EXPECT_FALSE(joinedVoice());
    timer.advance(1);
    ASSERT_TRUE(waitFor([&] { return joinedVoice(); }));
    EXPECT_TRUE(window->voiceProvider()->calls().contains(
        QStringLiteral("joinVoiceChannel(%1,%2,queue=0,stage=0,host=none)").arg(kOpenSpeakingRoom).arg(kAcademyB)));

    // The user moves on before the delay ends: the join drops itself.
    window->voiceProvider()->clear();
    const auto joins = [&] { return window->voiceProvider()->calls().filter(QStringLiteral("joinVoiceChannel")).size(); };
    const qsizetype before = joins();
    runVoid(window->navigateToAcademyId(kAcademyB, join));
    openChannel(kAcademyBGeneral);
    timer.advance(1000);
    QTest::qWait(10);
    EXPECT_EQ(joins(), before);

    // A text channel is never joined.
    MainWindowController::AcademyNavigation text = join;
    text.channelId = kAcademyBGeneral;
    runVoid(window->navigateToAcademyId(kAcademyB, text));
    timer.advance(1000);
    QTest::qWait(10);
    EXPECT_EQ(joins(), before);
}

TEST_F(MainWindowOpenTest, OpenAcademyWaitsForThePagesOverTheWindow)
{
    bool agree = false;
    int asked = 0;
    MainWindowController::Dependencies d = deps();
    d.closeRoutes = [&]() -> QCoro::Task<bool> {
        ++asked;
        co_return agree;
    };
    window = std::make_unique<MainWindowController>(std::move(d));
    window->setAuthProvider(auth.get());
    window->start();
    ASSERT_TRUE(settle([&] { return window->channelProvider()->selectedChannel().has_value(); }));
    ASSERT_EQ(MainWindowController::current(), window.get());
    runVoid(MainWindowController::openAcademy(kAcademyB));
    EXPECT_TRUE(academySelected(kAcademyA));
    agree = true;
    runVoid(MainWindowController::openAcademy(kAcademyB));
    EXPECT_TRUE(academySelected(kAcademyB));
    EXPECT_EQ(asked, 2);
}

TEST_F(MainWindowOpenTest, AForumPostWithoutAChannelOpensInThePostsOwnChannel)
{
    startAndOpenFirstAcademy();
    openChannel(kOffTopic);
    window->channelProvider()->clear();
    runVoid(window->jumpToForumPostInChannel(0, kOpenSamplePost, 5, false));
    ASSERT_TRUE(settle([&] { return selected(kOpenHomeworkForum) && window->openForumPostId() == kOpenSamplePost; }));
    EXPECT_EQ(window->openForumReplyId(), 5);
}

} // namespace
