#include "main_window_fixture.h"

#include "l10n/app_localizations.h"
#include "views/home/forum_sort_rules.h"

namespace {

class MainWindowOfflineReachability final : public ApiReachability {
public:
    bool canPerformOnlineAction() const override { return false; }
    void reportNetworkSuccess() override {}
    void reportServerDown() override {}
    void reportNetworkFailure() override {}
    void registerOnTransportSwitched(std::function<void()>) override {}
};

class MainWindowMessageListTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startAndOpenFirstAcademy();
        openChannel(kGeneral);
        window->attachMessageScrollController(&list);
    }
    void TearDown() override
    {
        if (window)
            window->detachMessageScrollController(&list);
        MainWindowFixture::TearDown();
    }
    QStringList stagedNames(const QString &key)
    {
        QStringList names;
        for (const StagedAttachments::Staged &s : window->stagedAttachments()->staged(key))
            names.append(s.record.value("filename").toString());
        return names;
    }

    MainWindowTestList list;
};

TEST_F(MainWindowMessageListTest, TheAwayFlagKeepsItsValueBetweenTheThresholds)
{
    struct AwayStep {
        double distance;
        bool away;
    };
    for (const AwayStep &step : {AwayStep{150, false}, AwayStep{201, true}, AwayStep{150, true}, AwayStep{80, true},
                                 AwayStep{79, false}, AwayStep{199, false}}) {
        list.scrollTo(step.distance);
        EXPECT_EQ(window->isAwayFromBottom(), step.away) << step.distance;
    }
}

// A cross-fade holds two lists of one channel for a moment: when the newer one goes, the one
// left on screen is followed; a list of the channel left behind is not.
TEST_F(MainWindowMessageListTest, TheListLeftOnScreenIsFollowedAfterACrossFade)
{
    const QString general = QString::number(kGeneral);
    MainWindowTestList shown;
    window->attachMessageScrollController(&shown, general);
    {
        MainWindowTestList fading;
        window->attachMessageScrollController(&fading, general);
        window->detachMessageScrollController(&fading);
    }
    shown.scrollTo(500);
    EXPECT_TRUE(window->isAwayFromBottom());
    shown.scrollTo(0);
    EXPECT_FALSE(window->isAwayFromBottom());

    MainWindowTestList stale;
    window->attachMessageScrollController(&stale, QStringLiteral("42"));
    openChannel(kOffTopic);
    stale.scrollTo(500);
    EXPECT_FALSE(window->isAwayFromBottom());
    window->detachMessageScrollController(&shown);
}

TEST_F(MainWindowMessageListTest, ArrivalsWhileScrolledUpAreCountedAndReadAtTheBottom)
{
    list.scrollTo(500);
    for (qint64 id : {1400000000000009001, 1400000000000009002, 1400000000000009003})
        arrive(id, kGeneral, kOtherUser);
    EXPECT_EQ(window->newBelowCount(), 3);
    EXPECT_TRUE(window->showsJumpPill());
    window->onApplicationStateChanged(Qt::ApplicationInactive); // keeps the unread count while away
    arrive(1400000000000009004, kGeneral, kOtherUser);
    ASSERT_GT(window->messageProvider()->getUnreadCount(kGeneral), 0);

    list.scrollTo(30);
    EXPECT_EQ(window->newBelowCount(), 0);
    EXPECT_EQ(window->messageProvider()->getUnreadCount(kGeneral), 0);
    EXPECT_FALSE(window->showsJumpPill());
}

TEST_F(MainWindowMessageListTest, OwnArrivalsAndArrivalsAtTheBottomReturnToThePresent)
{
    list.scrollTo(500);
    arrive(1400000000000009001, kGeneral, kSampleUser);
    EXPECT_EQ(window->newBelowCount(), 0);
    EXPECT_NEAR(list.distance(), 0, 0.5) << "reduced motion jumps";

    list.scrollTo(20);
    arrive(1400000000000009002, kGeneral, kOtherUser);
    EXPECT_EQ(window->newBelowCount(), 0);
    EXPECT_NEAR(list.distance(), 0, 0.5);
}

TEST_F(MainWindowMessageListTest, OlderPagesAndAFirstLoadNeverCount)
{
    list.scrollTo(500);
    runVoid(window->messageProvider()->loadMore(kGeneral));
    EXPECT_GT(window->messageProvider()->getMessages(kGeneral).size(), MessageProvider::pageSize);
    EXPECT_EQ(window->newBelowCount(), 0);
    openChannel(kOffTopic);
    EXPECT_EQ(window->newBelowCount(), 0);
    EXPECT_EQ(window->messageScrollController(), nullptr) << "a new channel detaches the old list";
}

TEST_F(MainWindowMessageListTest, ScrollingNearTheTopLoadsTheOlderPage)
{
    const int before = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/channels/%1/messages").arg(kGeneral));
    list.scrollTo(list.contentHeight - list.height() - 100);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->messageProvider()->getMessages(kGeneral).size() > MessageProvider::pageSize;
    }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/channels/%1/messages").arg(kGeneral)), before + 1);
}

TEST_F(MainWindowMessageListTest, AJumpPagesBackAtMostFourTimesAndHighlightsForThreeSeconds)
{
    struct JumpCase {
        const char *name;
        qint64 messageId;
        bool loaded;
    };
    const qint64 oldest = window->messageProvider()->getMessages(kGeneral).constLast()->id;
    for (const JumpCase &c : {JumpCase{"on the first page", oldest, true},
                              JumpCase{"on an older page", 1400000000000000005, true},
                              JumpCase{"nowhere", 1400000000000000000, false}}) {
        SCOPED_TRACE(c.name);
        runVoid(window->jumpToMessageTask(c.messageId));
        EXPECT_EQ(window->highlightedMessageId(), QString::number(c.messageId));
        bool found = false;
        for (const MessagePtr &m : window->messageProvider()->getMessages(kGeneral))
            found = found || m->id == c.messageId;
        EXPECT_EQ(found, c.loaded);
    }
    timer.advance(2999);
    EXPECT_FALSE(window->highlightedMessageId().isEmpty());
    timer.advance(1);
    EXPECT_TRUE(window->highlightedMessageId().isEmpty());
}

TEST_F(MainWindowMessageListTest, ASendRemovesExactlyTheStagedFilesItCarried)
{
    const QString key = StagedAttachments::channelKey(kGeneral);
    const auto staged = startTask(window->stageLocalFilesTask(key, {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    timer.advance(100);
    ASSERT_TRUE(*staged);
    const MessagePtr target = window->messageProvider()->getMessages(kGeneral).constFirst();
    window->startReply(QVariant::fromValue(*target));
    window->setDraft(key, QStringLiteral("here they are"));

    auto sent = std::make_shared<std::optional<bool>>();
    [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> { *out = co_await std::move(t); }(
        window->sendMessageTask(QStringLiteral("here they are")), sent);
    // Staged and typed while the send runs: both stay.
    const auto later = startTask(window->stageLocalFilesTask(key, {QStringLiteral("c.txt")}));
    timer.advance(100);
    window->setDraft(key, QStringLiteral("and one more"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent->has_value(); }, kWaitMs));

    EXPECT_TRUE(**sent);
    EXPECT_EQ(stagedNames(key), QStringList{QStringLiteral("c.txt")});
    EXPECT_EQ(window->draftFor(key), QStringLiteral("and one more"));
    EXPECT_FALSE(window->replyingTo().isValid());
    const MessagePtr newest = window->messageProvider()->getMessages(kGeneral).constFirst();
    EXPECT_EQ(newest->content, QStringLiteral("here they are"));
    QStringList carried;
    for (const QJsonValue &a : newest->attachments)
        carried.append(a.toObject().value("filename").toString());
    EXPECT_EQ(carried, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_EQ(newest->replyToId, target->id);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(MainWindowMessageListTest, AnOwnMessageIsEditedInlineAndDeleted)
{
    ASSERT_TRUE(run(window->sendMessageTask(QStringLiteral("first try"))));
    const Message sent = *window->messageProvider()->getMessages(kGeneral).constFirst();
    window->startEdit(QVariant::fromValue(sent));
    EXPECT_TRUE(window->editingMessage().isValid());
    EXPECT_EQ(window->editText(), QStringLiteral("first try"));

    EXPECT_EQ(run(window->saveEditTask(QStringLiteral("  second try "))), MessageComposerState::SaveOutcome::Saved);
    EXPECT_FALSE(window->editingMessage().isValid());
    const auto edited = window->messageProvider()->findMessage(sent.id);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->content, QStringLiteral("second try"));

    window->startEdit(QVariant::fromValue(*edited));
    EXPECT_EQ(run(window->saveEditTask(QStringLiteral("   "))), MessageComposerState::SaveOutcome::Unchanged)
        << "an emptied edit never deletes the message";
    EXPECT_TRUE(window->messageProvider()->findMessage(sent.id));

    EXPECT_TRUE(run(window->deleteMessageTask(sent.id)));
    EXPECT_FALSE(window->messageProvider()->findMessage(sent.id));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(MainWindowMessageListTest, FailedWritesShowTheStoreTextElseTheFallback)
{
    const QString fallback = AppLocalizations::current().actionFailedTryAgain();
    const QString offline = AppLocalizations::current().offlineActionUnavailable();
    // The server's reason for a refused write, as the app words it.
    const QString unknown = AppLocalizations::current().itemUnavailable();
    struct FailureCase {
        const char *name;
        bool offline;
        std::function<QCoro::Task<bool>()> act;
        QString toast;
    };
    const std::vector<FailureCase> cases{
        {"delete of a message the server does not know", false, [this] { return window->deleteMessageTask(1400000000000000999); }, unknown},
        {"sticker while offline", true, [this] { return window->sendStickerTask(QStringLiteral("<sticker:1>")); }, offline},
        {"GIF while offline", true,
         [this] { return window->sendGifTask(QJsonObject{{"url", "https://files.test/g.gif"}}, QStringLiteral("g"), QString()); },
         offline},
        {"delete while offline", true, [this] { return window->deleteMessageTask(1400000000000000070); }, offline},
        {"delete refused after an offline refusal", false, [this] { return window->deleteMessageTask(1400000000000000998); },
         unknown},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        if (c.offline)
            ApiClient::setReachability(std::make_shared<MainWindowOfflineReachability>());
        EXPECT_FALSE(run(c.act()));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts.constFirst().first, c.toast);
        EXPECT_EQ(toasts.constFirst().second, ToastType::error);
    }

    // A refused edit shows the fixed text and leaves the server's reason in the store.
    toasts.clear();
    Message gone;
    gone.id = 1400000000000000999;
    gone.channelId = kGeneral;
    gone.content = QStringLiteral("was here");
    window->startEdit(QVariant::fromValue(gone));
    EXPECT_EQ(run(window->saveEditTask(QStringLiteral("changed"))), MessageComposerState::SaveOutcome::Failed);
    EXPECT_EQ(window->messageProvider()->error().value_or(QString()), unknown);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.constFirst().first, fallback);
}

// The voice view's side chat: one's own messages and messages at its bottom bring it to the
// present after the frame; a jump scrolls it instead of the channel list while it is open.
TEST_F(MainWindowMessageListTest, TheSideChatFollowsArrivalsAndTakesJumps)
{
    const qint64 channelId = kGeneral;
    MainWindowTestList &channelList = list;
    MainWindowTestList sideChat;
    window->toggleVoiceChat(QString::number(channelId));
    ASSERT_TRUE(window->isVoiceChatOpen());
    window->attachVcChatScrollController(&sideChat);

    sideChat.scrollTo(500);
    channelList.scrollTo(500);
    arrive(1400000000000009101, channelId, kOtherUser);
    frames.endFrame();
    EXPECT_NEAR(sideChat.distance(), 500, 0.5) << "someone else's message leaves a scrolled-up side chat";
    arrive(1400000000000009102, channelId, kSampleUser);
    EXPECT_NEAR(sideChat.distance(), 500, 0.5) << "only after the frame";
    frames.endFrame();
    EXPECT_NEAR(sideChat.distance(), 0, 0.5);

    channelList.scrollTo(0);
    const qint64 older = window->messageProvider()->getMessages(channelId).constLast()->id;
    runVoid(window->jumpToMessageTask(older));
    EXPECT_GT(sideChat.distance(), 100);
    EXPECT_NEAR(channelList.distance(), 0, 0.5);

    window->closeVoiceChat();
    window->detachVcChatScrollController(&sideChat);
}

TEST_F(MainWindowMessageListTest, OpeningTheSideChatLoadsOnlyAChannelNotLoadedYet)
{
    const QString messagesPath = QStringLiteral("/api/v1/channels/%1/messages");
    window->toggleVoiceChat(QString::number(kOffTopic));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->messageProvider()->hasFetchedChannel(kOffTopic); }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), messagesPath.arg(kOffTopic)), 1);
    window->toggleVoiceChat(QString::number(kOffTopic));
    EXPECT_FALSE(window->isVoiceChatOpen());
    window->toggleVoiceChat(QString::number(kOffTopic));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), messagesPath.arg(kOffTopic)), 1);
}

TEST(ForumSortRulesTest, TheChannelsOwnSortWhenItsKindOffersIt)
{
    struct ForumSortCase {
        const char *stored;
        bool assignments;
        bool qa;
        const char *expected;
    };
    for (const ForumSortCase &c : {ForumSortCase{" Due_Soon ", true, false, "due_soon"}, ForumSortCase{"hot", true, true, "active"},
                                   ForumSortCase{"unsolved", false, true, "unsolved"}, ForumSortCase{"unsolved", false, false, "active"},
                                   ForumSortCase{"TOP", false, false, "top"}, ForumSortCase{"due_soon", false, true, "active"},
                                   ForumSortCase{"", false, false, "active"}, ForumSortCase{"bogus", false, true, "active"}}) {
        EXPECT_EQ(ForumSortRules::defaultSort(QString::fromLatin1(c.stored), c.assignments, c.qa), QString::fromLatin1(c.expected))
            << c.stored << c.assignments << c.qa;
    }
}

TEST_F(MainWindowMessageListTest, AForumChannelLoadsWithItsDefaultSort)
{
    const qint64 forumId = 1300000000000009901;
    const auto forum = [&](const char *sort) {
        return Channel::fromJson(QJsonObject{{"id", forumId}, {"academy_id", kAcademyA}, {"name", "homework"}, {"type", "forum"},
                                             {"forum_qa_mode", false}, {"forum_default_sort", sort}});
    };
    window->groupProvider()->groups.insert(kAcademyA, {LearningGroupInfo{7, true, forumId}});
    window->selectChannel(forum("due_soon"));
    EXPECT_TRUE(window->forumProvider()->calls().contains(QStringLiteral("fetchPosts(%1,due_soon)").arg(forumId)))
        << window->forumProvider()->calls().join(' ').toStdString();
}

} // namespace

TEST_F(MainWindowMessageListTest, AReactionIsAddedAndTakenBackThroughTheServer)
{
    const auto page = window->messageProvider()->getMessages(kGeneral);
    ASSERT_FALSE(page.isEmpty());
    const Message target = *page.constFirst();
    const QString emoji = QStringLiteral("🎉");
    const auto mine = [&] {
        const auto message = window->messageProvider()->findMessage(target.id);
        int n = message ? 0 : -1;
        for (const MessageReaction &r : message ? message->reactions : QList<MessageReaction>())
            n += r.userId == kSampleUser && r.emoji == emoji;
        return n;
    };
    const QString path = QStringLiteral("/api/v1/messages/%1/reactions").arg(target.id);
    EXPECT_TRUE(run(window->reactToMessageTask(target.id, emoji, true)));
    EXPECT_EQ(mine(), 1);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), path), 1);
    EXPECT_TRUE(run(window->reactToMessageTask(target.id, emoji, false)));
    EXPECT_EQ(mine(), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("DELETE"), path), 1);
    EXPECT_TRUE(toasts.isEmpty());
}
