#include "main_window_fixture.h"

#include "l10n/app_localizations.h"

namespace {

class DmListOfflineReachability final : public ApiReachability {
public:
    bool canPerformOnlineAction() const override { return false; }
    void reportNetworkSuccess() override {}
    void reportServerDown() override {}
    void reportNetworkFailure() override {}
    void registerOnTransportSwitched(std::function<void()>) override {}
};

// The conversation with the second sample user: 60 messages, so two pages.
class MainWindowDmListTest : public MainWindowFixture {
protected:
    static constexpr qint64 kThirdUser = 1200000000000000003;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAndOpenFirstAcademy();
        openDm(kOtherUser);
        window->attachDmMessageScrollController(&list, QString::number(kOtherUser));
    }
    void TearDown() override
    {
        if (window)
            window->detachDmMessageScrollController(&list);
        MainWindowFixture::TearDown();
    }
    void openDm(qint64 partnerId)
    {
        window->openConversation(partnerId);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return !window->dmProvider()->getMessages(partnerId).isEmpty();
        }, kWaitMs));
    }
    void arriveDm(qint64 messageId, qint64 authorId, qint64 recipientId)
    {
        WsEvent e;
        e.t = QStringLiteral("DM_CREATE");
        e.d = QJsonObject{{"id", messageId},
                          {"channel_id", 0},
                          {"recipient_id", recipientId},
                          {"user_id", authorId},
                          {"user", QJsonObject{{"id", authorId}, {"username", QStringLiteral("u%1").arg(authorId)}}},
                          {"content", "hi"},
                          {"created_at", "2026-06-01T12:00:00.000Z"}};
        window->dmProvider()->onWsEvent(e);
    }
    int dmPageRequests()
    {
        return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/dms/%1/messages").arg(kOtherUser));
    }

    MainWindowTestList list;
};

TEST_F(MainWindowDmListTest, ArrivalsWhileScrolledUpAreCountedUntilTheBottom)
{
    EXPECT_EQ(window->trackedDmId(), kOtherUser);
    EXPECT_EQ(window->dmNewBelowCount(), 0) << "the first load never counts";
    list.scrollTo(500);
    EXPECT_TRUE(window->isDmAwayFromBottom());
    for (qint64 id : {1491000000000009001, 1491000000000009002, 1491000000000009003})
        arriveDm(id, kOtherUser, kSampleUser);
    EXPECT_EQ(window->dmNewBelowCount(), 3);
    EXPECT_TRUE(window->showsDmJumpPill());
    EXPECT_EQ(window->newBelowCount(), 0) << "the channel list counts nothing";
    window->onApplicationStateChanged(Qt::ApplicationInactive); // keeps the unread count while away
    arriveDm(1491000000000009004, kOtherUser, kSampleUser);
    ASSERT_GT(window->dmProvider()->getUnreadCount(kOtherUser), 0);

    list.scrollTo(30);
    EXPECT_EQ(window->dmNewBelowCount(), 0);
    EXPECT_EQ(window->dmProvider()->getUnreadCount(kOtherUser), 0) << "read at the bottom";
    EXPECT_FALSE(window->isDmAwayFromBottom());

    list.scrollTo(500);
    arriveDm(1491000000000009005, kSampleUser, kOtherUser);
    EXPECT_EQ(window->dmNewBelowCount(), 0);
    EXPECT_NEAR(list.distance(), 0, 0.5) << "one's own message returns to the present";
}

TEST_F(MainWindowDmListTest, ScrollingNearTheTopLoadsTheOlderPageOnce)
{
    const int before = dmPageRequests();
    const int firstPage = window->dmProvider()->getMessages(kOtherUser).size();
    list.scrollTo(list.contentHeight - list.height() - 100);
    list.scrollTo(list.contentHeight - list.height() - 90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->dmProvider()->getMessages(kOtherUser).size() > firstPage; }, kWaitMs));
    EXPECT_EQ(dmPageRequests(), before + 1);
    EXPECT_EQ(window->dmNewBelowCount(), 0) << "an older page never counts";
}

TEST_F(MainWindowDmListTest, AJumpPagesBackAndHighlightsEvenWhenNotFound)
{
    const qint64 oldest = 1400000000000000642; // on the second page
    runVoid(window->jumpToDmMessageTask(oldest));
    EXPECT_EQ(window->highlightedMessageId(), QString::number(oldest));
    EXPECT_EQ(window->dmProvider()->getMessages(kOtherUser).constLast()->id, oldest);
    EXPECT_GT(list.distance(), 100) << "the list scrolled up to it";

    const int requests = dmPageRequests();
    runVoid(window->jumpToDmMessageTask(1400000000000000001));
    EXPECT_EQ(window->highlightedMessageId(), QStringLiteral("1400000000000000001"));
    EXPECT_EQ(dmPageRequests(), requests) << "no older page is recorded: nothing more to load";
    timer.advance(3000);
    EXPECT_TRUE(window->highlightedMessageId().isEmpty());
}

TEST_F(MainWindowDmListTest, AnotherConversationStartsOverAndForgetsTheList)
{
    list.scrollTo(500);
    arriveDm(1491000000000009001, kOtherUser, kSampleUser);
    ASSERT_EQ(window->dmNewBelowCount(), 1);
    openDm(kThirdUser);
    EXPECT_EQ(window->dmNewBelowCount(), 0);
    EXPECT_FALSE(window->isDmAwayFromBottom());
    EXPECT_EQ(window->trackedDmId(), kThirdUser);
    EXPECT_EQ(window->trackedNewestDmMessageId(), window->dmProvider()->getMessages(kThirdUser).constFirst()->id);
    EXPECT_EQ(window->dmMessageScrollController(), nullptr);
    list.scrollTo(900);
    EXPECT_FALSE(window->isDmAwayFromBottom()) << "the old conversation's list is no longer followed";
}

TEST_F(MainWindowDmListTest, ASendCarriesTheStagedFilesAndTheReplyAndReturnsToThePresent)
{
    const QString key = StagedAttachments::dmKey(kOtherUser);
    const auto staged = startTask(window->stageLocalFilesTask(key, {QStringLiteral("a.txt")}));
    timer.advance(100);
    ASSERT_TRUE(*staged);
    const MessagePtr target = window->dmProvider()->getMessages(kOtherUser).constFirst();
    window->startReply(QVariant::fromValue(*target));
    window->setDraft(key, QStringLiteral("see attached"));
    list.scrollTo(700);

    EXPECT_TRUE(run(window->sendDmMessageTask(QStringLiteral("see attached"))));
    const MessagePtr newest = window->dmProvider()->getMessages(kOtherUser).constFirst();
    EXPECT_EQ(newest->content, QStringLiteral("see attached"));
    EXPECT_EQ(newest->replyToId, target->id);
    ASSERT_EQ(newest->attachments.size(), 1);
    EXPECT_EQ(newest->attachments.first().toObject().value("filename").toString(), QStringLiteral("a.txt"));
    EXPECT_TRUE(window->stagedAttachments()->staged(key).isEmpty());
    EXPECT_TRUE(window->draftFor(key).isEmpty());
    EXPECT_FALSE(window->replyingTo().isValid());
    EXPECT_NEAR(list.distance(), 0, 0.5);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(MainWindowDmListTest, AFailedSendKeepsTheDraftAndNamesTheReason)
{
    const QString key = StagedAttachments::dmKey(kOtherUser);
    window->setDraft(key, QStringLiteral("later"));
    ApiClient::setReachability(std::make_shared<DmListOfflineReachability>());
    EXPECT_FALSE(run(window->sendDmMessageTask(QStringLiteral("later"))));
    EXPECT_FALSE(run(window->sendDmStickerTask(QStringLiteral("<sticker:1>"))));
    ApiClient::setReachability(std::make_shared<OnlineReachability>());
    const QString offline = AppLocalizations::current().offlineActionUnavailable();
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0].first, offline);
    EXPECT_EQ(toasts[1].first, offline);
    EXPECT_EQ(window->draftFor(key), QStringLiteral("later"));
}

} // namespace
