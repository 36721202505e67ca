#include "main_window_resolver_fixture.h"

#include "l10n/app_localizations.h"
#include "services/deep_link_service.h"
#include "services/local_notification_service.h"
#include "views/links/deep_link_resolver.h"
#include "views/links/deep_link_resolver_cancel_token.h"
#include "views/links/event_details_sheet_stand_in.h"
#include "views/links/gift_redeem_dialog_stand_in.h"
#include "views/links/group_details_sheet_stand_in.h"
#include "views/links/invite_embed_card_stand_in.h"
#include "views/links/student_grades_sheet_stand_in.h"
#include "views/links/user_invite_accept_dialog_stand_in.h"

#include "utils/deferred.h"
#include <QQuickItem>
#include <QSignalSpy>

namespace {

constexpr qint64 kSpeakingRoom = 1300000000000000010;
constexpr qint64 kHomeworkForum = 1300000000000000004;
constexpr qint64 kAcademyBFirstMessage = 1400000000000000081;
constexpr qint64 kNotJoinedAcademy = 1100000000000000011;
constexpr qint64 kClubRules = 1300000000000000012;
constexpr qint64 kSampleEvent = 1500000000000000001;
constexpr qint64 kHiddenGroup = 1600000000000000002;

// The main window's notification routing and link handlers, through a private link service and
// a resolver whose sheet and toasts are recorded.
class MainWindowLinksTest : public MainWindowResolverFixture {
protected:
    void SetUp() override
    {
        MainWindowResolverFixture::SetUp();
        for (QStringList *calls : {&InviteEmbedCardStandIn::calls(), &UserInviteAcceptDialogStandIn::calls(), &GiftRedeemDialogStandIn::calls(),
                                   &GroupDetailsSheetStandIn::calls(), &EventDetailsSheetStandIn::calls(), &StudentGradesSheetStandIn::calls()})
            calls->clear();
        DeepLinkService::Dependencies d;
        d.bringWindowToFront = [] {};
        d.prepareNetwork = [] {};
        d.runWhenUiReady = [](std::function<void()> callback) { callback(); };
        d.timer = &timer;
        links = std::make_unique<DeepLinkService>(std::move(d));
    }
    void TearDown() override
    {
        window.reset();
        links.reset();
        MainWindowResolverFixture::TearDown();
    }

    void start()
    {
        MainWindowController::Dependencies d = deps();
        d.links = links.get();
        d.openExternal = [this](QString url) -> QCoro::Task<bool> {
            opened.append(url);
            co_return true;
        };
        window = std::make_unique<MainWindowController>(std::move(d));
        window->setAuthProvider(auth.get());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            const auto &channel = window->channelProvider()->selectedChannel();
            return channel && window->messageProvider()->hasFetchedChannel(channel->id) && !window->messageProvider()->isLoading(channel->id);
        }, kWaitMs)) << openingState().toStdString();
    }
    // Waits without moving virtual time, so delayed steps stay pending.
    bool waitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, kWaitMs); }
    bool channelShown(qint64 channelId)
    {
        const auto &channel = window->channelProvider()->selectedChannel();
        return channel && channel->id == channelId && window->messageProvider()->hasFetchedChannel(channelId) &&
               !window->messageProvider()->isLoading(channelId);
    }
    QVariantMap channelPayload() const
    {
        return {{"type", "channel"},
                {"academy_id", QStringLiteral("1100000000000000002")},
                {"channel_id", qlonglong(kAcademyBGeneral)},
                {"message_id", QString::number(kAcademyBFirstMessage)}};
    }

    std::unique_ptr<DeepLinkService> links;
    QStringList opened;
};

TEST_F(MainWindowLinksTest, ANotificationOpensItsChannelInItsAcademyAndJumpsToTheMessageAfterTheDelay)
{
    start();
    runVoid(window->handleNotificationPayloadTask(channelPayload()));
    ASSERT_TRUE(waitFor([&] { return channelShown(kAcademyBGeneral); }));
    EXPECT_EQ(window->academyProvider()->selectedAcademy()->id, kAcademyB);
    EXPECT_TRUE(window->mobileChannelPaneOpen());
    EXPECT_FALSE(window->isDmMode());
    timer.advance(MainWindowController::messageJumpDelayMs - 1);
    EXPECT_EQ(window->highlightedMessageId(), QString());
    timer.advance(1);
    EXPECT_TRUE(waitFor([&] { return window->highlightedMessageId() == QString::number(kAcademyBFirstMessage); }));
}

TEST_F(MainWindowLinksTest, ADelayedJumpIsDroppedOnceTheWindowMovedOn)
{
    start();
    struct Move {
        const char *name;
        std::function<void()> act;
    };
    const Move moves[] = {
        {"another channel selected", [&] { window->selectChannel(*window->channelProvider()->getChannelById(kClubRules)); }},
        {"a newer notification", [&] { window->handleNotificationPayload({{"type", "dm"}, {"partner_id", qlonglong(kOtherUser)}}); }},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.name);
        runVoid(window->handleNotificationPayloadTask(channelPayload()));
        ASSERT_TRUE(waitFor([&] { return channelShown(kAcademyBGeneral); }));
        move.act();
        timer.advance(MainWindowController::messageJumpDelayMs + 50);
        QTest::qWait(0);
        EXPECT_EQ(window->highlightedMessageId(), QString());
    }
}

TEST_F(MainWindowLinksTest, ConversationAndNoticePayloadsOpenTheDirectMessageHome)
{
    start();
    struct Case {
        const char *name;
        QVariantMap payload;
        std::optional<qint64> selectedDm; // none: the payload changes nothing
    };
    const Case cases[] = {
        {"a conversation by text id", {{"type", "dm"}, {"partner_id", QString::number(kOtherUser)}}, kOtherUser},
        {"a partner id alone", {{"sender_id", qlonglong(kOtherUser)}}, kOtherUser},
        {"a dm from partner 0", {{"type", "dm"}, {"partner_id", 0}}, 0},
        {"an official notice", {{"type", "system_notification"}}, 0},
        {"a dm without a partner", {{"type", "dm"}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openChannel(kGeneral);
        window->setDmMode(false);
        window->handleNotificationPayload(c.payload);
        QTest::qWait(0);
        if (c.selectedDm) {
            EXPECT_TRUE(window->isDmMode());
            EXPECT_EQ(window->selectedDmId(), c.selectedDm);
        } else {
            EXPECT_FALSE(window->isDmMode());
        }
    }
}

TEST_F(MainWindowLinksTest, ARecognisedActionUrlWinsOverTheIdsAndAnUnknownOneFallsThrough)
{
    start();
    QSignalSpy profile(window.get(), &MainWindowController::profileSectionRequested);
    window->handleNotificationPayload({{"action_url", "/Wallet?from=push"}, {"type", "dm"}, {"partner_id", qlonglong(kOtherUser)}});
    ASSERT_TRUE(waitFor([&] { return profile.count() == 1; }));
    EXPECT_EQ(profile.at(0).at(0).toString(), QStringLiteral("emeralds"));
    EXPECT_FALSE(window->isDmMode());

    window->handleNotificationPayload({{"action_url", "/nowhere"}, {"type", "dm"}, {"partner_id", qlonglong(kOtherUser)}});
    EXPECT_TRUE(waitFor([&] { return window->isDmMode() && window->selectedDmId() == kOtherUser; }));
}

TEST_F(MainWindowLinksTest, OfficialNoticeActionsReachTheBrowserOnlyAsWebAddresses)
{
    start();
    QSignalSpy profile(window.get(), &MainWindowController::profileSectionRequested);
    for (const char *action : {"  https://example.org/a ", "http://example.org/b", "ftp://example.org/c", "javascript:alert(1)",
                               "file:///etc/passwd", "", "/profile"})
        window->handleSystemNotificationAction(QString::fromLatin1(action));
    ASSERT_TRUE(waitFor([&] { return profile.count() == 1; }));
    EXPECT_EQ(opened, (QStringList{"https://example.org/a", "http://example.org/b"}));
}

TEST_F(MainWindowLinksTest, TheElevenHandlersAreRegisteredForTheWindowsLifetime)
{
    using K = ParsedLink::Kind;
    const K kinds[] = {K::academyInvite, K::userInvite, K::gift, K::academy, K::event, K::voiceInvite,
                       K::group, K::channel, K::message, K::forumPost, K::teaching};
    start();
    for (K kind : kinds)
        EXPECT_TRUE(links->hasHandler(kind)) << int(kind);
    EXPECT_TRUE(LocalNotificationService::instance().hasPayloadHandler());
    EXPECT_LT(steps.indexOf(QStringLiteral("notificationCallbacks")), steps.indexOf(QStringLiteral("initScreenAndData")));
    EXPECT_LT(steps.indexOf(QStringLiteral("storeListeners")), steps.indexOf(QStringLiteral("linkHandlers")));
    EXPECT_LT(steps.indexOf(QStringLiteral("linkHandlers")), steps.indexOf(QStringLiteral("voiceProviderListener")));
    const auto token = window->beginDeepLinkSession();
    window->teardown();
    for (K kind : kinds)
        EXPECT_FALSE(links->hasHandler(kind)) << int(kind);
    EXPECT_TRUE(token.token->isCancelled());
    EXPECT_FALSE(window->deepLinkCancelToken());
    // Without a window a tapped payload waits in the service for the next one.
    EXPECT_FALSE(LocalNotificationService::instance().hasPayloadHandler());
}

TEST_F(MainWindowLinksTest, ANewerSessionCancelsTheOlderAndOnlyItsOwnTokenFinishes)
{
    start();
    EXPECT_FALSE(window->deepLinkClaimedNavigation());
    const auto first = window->beginDeepLinkSession();
    EXPECT_FALSE(window->deepLinkClaimedNavigation());
    const auto second = window->beginDeepLinkSession(true);
    EXPECT_TRUE(first.token->isCancelled());
    EXPECT_FALSE(second.token->isCancelled());
    EXPECT_EQ(second.generation, first.generation + 1);
    EXPECT_FALSE(window->isDeepLinkCurrent(first.generation));
    EXPECT_TRUE(window->isDeepLinkCurrent(second.generation));
    EXPECT_TRUE(window->deepLinkClaimedNavigation());
    window->finishDeepLinkToken(first.token);
    EXPECT_EQ(window->deepLinkCancelToken(), second.token);
    window->finishDeepLinkToken(second.token);
    EXPECT_FALSE(window->deepLinkCancelToken());
}

TEST_F(MainWindowLinksTest, ChannelMessageAndForumLinksOpenTheirTargets)
{
    start();
    links->handleUri(QStringLiteral("korvel://channels/%1").arg(kOffTopic));
    ASSERT_TRUE(waitFor([&] { return channelShown(kOffTopic); }));
    EXPECT_TRUE(window->mobileChannelPaneOpen());

    window->onDeepLinkMessageReceived(kGeneral, 1400000000000000070);
    ASSERT_TRUE(waitFor([&] { return channelShown(kGeneral) && window->highlightedMessageId() == QStringLiteral("1400000000000000070"); }));

    window->onDeepLinkForumPostReceived(kHomeworkForum, 77, 78);
    ASSERT_TRUE(waitFor([&] { return window->openForumPostId() == 77; }));
    EXPECT_EQ(window->openForumReplyId(), 78);
}

TEST_F(MainWindowLinksTest, LinksTappedInMessagesReachTheWindowsTargets)
{
    start();
    QQuickItem list; // the tapping list: shown for as long as the test runs
    window->handleLinkTap(QStringLiteral("channel://%1").arg(kOffTopic), &list);
    ASSERT_TRUE(waitFor([&] { return channelShown(kOffTopic); }));

    window->handleLinkTap(QStringLiteral("msg://%1/1400000000000000070").arg(kGeneral), &list);
    ASSERT_TRUE(waitFor([&] { return channelShown(kGeneral) && window->highlightedMessageId() == QStringLiteral("1400000000000000070"); }));

    // An event nobody holds is fetched, then its details open.
    window->handleLinkTap(QStringLiteral("event://%1").arg(kSampleEvent), &list);
    ASSERT_TRUE(waitFor([&] { return !EventDetailsSheetStandIn::calls().isEmpty(); }));
    EXPECT_TRUE(EventDetailsSheetStandIn::calls().first().startsWith(QStringLiteral("event %1 ").arg(kSampleEvent)));
    EXPECT_TRUE(window->eventProvider()->calls().contains(QStringLiteral("getEventDetails(%1)").arg(kSampleEvent)));

    // Anything else is the checked browser's to open or refuse.
    window->handleLinkTap(QStringLiteral("https://example.com/page"), &list);
    ASSERT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.com/page")});
}

TEST_F(MainWindowLinksTest, LinkHandlersLogKindAndIdsButNeverCodes)
{
    start();
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        logged.append(message);
    });
    window->onDeepLinkInviteReceived(QStringLiteral("SecretAcademyCode1"));
    window->onDeepLinkUserInviteReceived(QStringLiteral("SecretPersonalCode2"));
    window->onDeepLinkGiftReceived(QStringLiteral("SecretGiftCode3"));
    window->onDeepLinkGroupInviteReceived(0, QStringLiteral("SecretGroupCode4"));
    VoiceChannelInvite invite;
    invite.academyId = kAcademyB;
    invite.channelId = kSpeakingRoom;
    invite.invite = QStringLiteral("SecretVoiceCode5");
    window->onDeepLinkVoiceInviteReceived(invite);
    window->handleNotificationPayload({{"action_url", "korvel://gift/SecretGiftCode6"}});
    QTest::qWait(0);
    timer.advance(1000);
    QTest::qWait(50);
    qInstallMessageHandler(previous);

    const QString all = logged.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("Secret"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Deep link: gift"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("voice invite %1/%2").arg(kAcademyB).arg(kSpeakingRoom))) << all.toStdString();
    // The codes did reach their dialogs.
    EXPECT_EQ(InviteEmbedCardStandIn::calls(), QStringList{QStringLiteral("preview SecretAcademyCode1")});
    EXPECT_EQ(UserInviteAcceptDialogStandIn::calls(), QStringList{QStringLiteral("userInvite SecretPersonalCode2")});
    EXPECT_EQ(GiftRedeemDialogStandIn::calls(), (QStringList{QStringLiteral("gift SecretGiftCode3"), QStringLiteral("gift SecretGiftCode6")}));
}

TEST_F(MainWindowLinksTest, AVoiceInviteOpensTheLobbyOrThePreviewAndNeverJoins)
{
    start();
    VoiceChannelInvite joined;
    joined.academyId = kAcademyB;
    joined.channelId = kSpeakingRoom;
    window->onDeepLinkVoiceInviteReceived(joined);
    ASSERT_TRUE(waitFor([&] {
        const auto &channel = window->channelProvider()->selectedChannel();
        return channel && channel->id == kSpeakingRoom;
    }));

    VoiceChannelInvite stranger;
    stranger.academyId = kNotJoinedAcademy;
    stranger.channelId = 77;
    stranger.invite = QStringLiteral("Voice_Code");
    window->onDeepLinkVoiceInviteReceived(stranger);
    ASSERT_TRUE(waitFor([&] { return !InviteEmbedCardStandIn::calls().isEmpty(); }));
    EXPECT_EQ(InviteEmbedCardStandIn::calls(), QStringList{QStringLiteral("preview Voice_Code")});
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/invites/Voice_Code/accept")), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/members").arg(kNotJoinedAcademy)), 0);
    EXPECT_FALSE(window->voiceProvider()->calls().join(' ').contains(QStringLiteral("join"), Qt::CaseInsensitive));
}

TEST_F(MainWindowLinksTest, TeachingLinksAndNoticesReachTheirPlaces)
{
    start();
    QSignalSpy profile(window.get(), &MainWindowController::profileSectionRequested);
    window->onDeepLinkTeachingReceived(0, std::nullopt, 0, false, std::nullopt, std::nullopt);
    ASSERT_TRUE(waitFor([&] { return profile.count() == 1; }));
    EXPECT_EQ(profile.at(0).at(0).toString(), QStringLiteral("profile"));

    // A grade notice opens the user's own grades, after the academy selection was drawn.
    window->handleNotificationPayload({{"type", "grade"}, {"academy_id", qlonglong(kAcademyA)}});
    ASSERT_TRUE(waitFor([&] {
        frames.endFrame();
        return !StudentGradesSheetStandIn::calls().isEmpty();
    }));
    EXPECT_EQ(StudentGradesSheetStandIn::calls(),
              QStringList{QStringLiteral("grades %1 user %2 group -").arg(kAcademyA).arg(kSampleUser)});
    EXPECT_TRUE(window->deepLinkClaimedNavigation());
}

TEST_F(MainWindowLinksTest, AnEventLinkShowsTheWaitingSheetWhileItsAnswerIsHeld)
{
    start();
    const QString path = QStringLiteral("/api/v1/events/%1").arg(kSampleEvent);
    fault(QStringLiteral("hold"), path);
    window->onDeepLinkEventReceived(kSampleEvent);
    ASSERT_TRUE(waitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 1; }));
    EXPECT_EQ(sheetsShown, 0);
    timer.advance(DeepLinkResolver::sheetDelayMs);
    ASSERT_TRUE(waitFor([&] { return sheetsShown == 1; }));
    EXPECT_TRUE(EventDetailsSheetStandIn::calls().isEmpty());
    releaseHeld();
    ASSERT_TRUE(waitFor([&] { return !EventDetailsSheetStandIn::calls().isEmpty(); }));
    EXPECT_EQ(EventDetailsSheetStandIn::calls(),
              QStringList{QStringLiteral("event %1 manage 0 scroll 0 session - autoOpen 0").arg(kSampleEvent)});
    EXPECT_EQ(window->academyProvider()->selectedAcademy()->id, kAcademyB);
}

TEST_F(MainWindowLinksTest, AGroupHiddenByIdIsFoundThroughItsInviteCode)
{
    start();
    struct Case {
        const char *name;
        qint64 groupId;
        std::optional<QString> code;
        QString opened; // empty: not found
    };
    const Case cases[] = {
        {"by id with its invite", kHiddenGroup, QStringLiteral(" Grp_Hidden "), QStringLiteral("group %1 Grp_Hidden").arg(kHiddenGroup)},
        {"by invite alone", 0, QStringLiteral("Grp_Hidden"), QStringLiteral("group %1 Grp_Hidden").arg(kHiddenGroup)},
        {"by id without the invite", kHiddenGroup, std::nullopt, QString()},
        {"an unknown invite", 0, QStringLiteral("Nope_1"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GroupDetailsSheetStandIn::calls().clear();
        resolverToasts.clear();
        window->onDeepLinkGroupInviteReceived(c.groupId, c.code);
        ASSERT_TRUE(waitFor([&] { return !GroupDetailsSheetStandIn::calls().isEmpty() || !resolverToasts.isEmpty(); }));
        if (c.opened.isEmpty())
            EXPECT_EQ(resolverToasts, QStringList{AppLocalizations::current().groupNotFound()});
        else
            EXPECT_EQ(GroupDetailsSheetStandIn::calls(), QStringList{c.opened});
    }
}

} // namespace
