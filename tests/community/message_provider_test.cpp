#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "models/ws_event.h"
#include "providers/message_notifier_stand_in.h"
#include "providers/message_provider.h"
#include "services/ws_resync.h"
#include "utils/preference_store.h"

#include <QAbstractItemModelTester>

namespace {

constexpr qint64 kMe = 1200000000000000001;
constexpr qint64 kDilnoza = 1200000000000000002;
constexpr qint64 kBlockedUser = 1200000000000000077;
constexpr qint64 kChatChannel = 1300000000000000002;
constexpr qint64 kOtherChannel = 1300000000000000003;

User messageUser(qint64 id, const QString &username)
{
    User u;
    u.id = id;
    u.username = username;
    u.displayName = username.toUpper();
    return u;
}

QJsonObject messageJson(qint64 id, qint64 channelId, qint64 userId, const QString &content, int second = 0)
{
    const QString at = QStringLiteral("2026-06-01T12:00:%1.000Z").arg(second % 60, 2, 10, QLatin1Char('0'));
    return {{"id", id},        {"channel_id", channelId}, {"user_id", userId},
            {"user", QJsonObject{{"id", userId}, {"username", QStringLiteral("u%1").arg(userId)}, {"display_name", "Dilnoza"}}},
            {"content", content}, {"created_at", at},          {"updated_at", at}};
}

WsEvent messageEvent(const QString &type, const QJsonObject &data)
{
    WsEvent e;
    e.t = type;
    e.d = data;
    return e;
}

class MessageProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        MessageProvider::Dependencies deps;
        deps.timer = &timer;
        deps.monotonicMs = [this] { return timer.elapsedMs(); };
        deps.preferences = preferences;
        deps.notifier = &notices;
        deps.isBlocked = [](qint64 userId) { return userId == kBlockedUser; };
        deps.canPerformOnlineAction = [this] { return online; };
        provider = std::make_unique<MessageProvider>(std::move(deps));
        provider->setCurrentUser(messageUser(kMe, QStringLiteral("aziz")));
    }
    void TearDown() override
    {
        testers.clear();
        provider.reset();
        CommunityBackend::TearDown();
    }
    MessageListModel *watched(qint64 channelId)
    {
        MessageListModel *m = provider->model(channelId);
        testers.push_back(std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Fatal));
        return m;
    }
    void event(const QString &type, const QJsonObject &data) { provider->onWsEvent(messageEvent(type, data)); }

    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    MessageNotifierStandIn notices;
    bool online = true;
    std::unique_ptr<MessageProvider> provider;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(MessageProviderTest, PagesLoadOnceMergeWithEventsAndTrimChannelsLeftBehind)
{
    MessageListModel *chat = watched(kChatChannel);
    const QString path = QStringLiteral("/api/v1/channels/%1/messages").arg(kChatChannel);
    fault(QStringLiteral("hold"), path);
    const auto first = startTask(provider->fetchMessages(kChatChannel));
    const auto second = startTask(provider->fetchMessages(kChatChannel));
    EXPECT_TRUE(chat->loading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 1; }, kWaitMs));
    // An event while the page is out: the page merges with it.
    event(QStringLiteral("MESSAGE_CREATE"), messageJson(1499000000000000001, kChatChannel, kDilnoza, QStringLiteral("live"), 59));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first && *second; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), path), 1);
    EXPECT_FALSE(chat->loading());
    EXPECT_FALSE(chat->atEnd()); // a full page of 50
    EXPECT_TRUE(provider->hasLoadedChannel(kChatChannel));
    EXPECT_EQ(chat->count(), 50 + 1);
    EXPECT_EQ(chat->messages().first()->content, QStringLiteral("live"));
    EXPECT_EQ(provider->getUnreadCount(kChatChannel), 1);
    // The older page brings the rest (16 of the sample's 66) and ends the history.
    runVoid(provider->loadMore(kChatChannel));
    EXPECT_TRUE(chat->atEnd());
    const int served = chat->count() - 1;
    EXPECT_EQ(served, 66);

    // The same event again changes nothing.
    event(QStringLiteral("MESSAGE_CREATE"), messageJson(1499000000000000001, kChatChannel, kDilnoza, QStringLiteral("live"), 59));
    EXPECT_EQ(chat->count(), served + 1);
    EXPECT_EQ(provider->getUnreadCount(kChatChannel), 1);

    // A channel of 101 messages keeps its newest 100 once another channel opens.
    MessageListModel *other = watched(kOtherChannel);
    provider->setActiveChannel(kOtherChannel);
    const int missing = 101 - chat->count();
    for (int i = 1; i <= missing; ++i)
        event(QStringLiteral("MESSAGE_CREATE"), messageJson(1498000000000000000 + i, kChatChannel, kDilnoza, QStringLiteral("m"), i));
    EXPECT_EQ(chat->count(), 101);
    provider->setActiveChannel(kChatChannel);
    provider->setSideChatChannel(kOtherChannel);
    EXPECT_EQ(chat->count(), 101); // the active channel is never cut
    provider->setActiveChannel(kOtherChannel);
    EXPECT_EQ(chat->count(), 100);
    EXPECT_TRUE(provider->hasMore(kChatChannel));
    EXPECT_EQ(other->count(), 0);
    EXPECT_TRUE(provider->getMessages(12345).isEmpty());
    EXPECT_TRUE(provider->hasMore(12345));
}

TEST_F(MessageProviderTest, AnswersAfterClearAllChangeNothing)
{
    MessageListModel *chat = watched(kChatChannel);
    const QString path = QStringLiteral("/api/v1/channels/%1/messages").arg(kChatChannel);
    fault(QStringLiteral("hold"), path);
    const auto late = startTask(provider->fetchMessages(kChatChannel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 1; }, kWaitMs));
    provider->clearAll();
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_EQ(chat->count(), 0);
    EXPECT_FALSE(provider->hasFetchedChannel(kChatChannel));
    EXPECT_FALSE(provider->isLoading(kChatChannel));
}

TEST_F(MessageProviderTest, ResyncReloadsTheOpenChannelWithWhatTheGapMissed)
{
    MessageListModel *chat = watched(kChatChannel);
    provider->setActiveChannel(kChatChannel);
    runVoid(provider->fetchMessages(kChatChannel));
    const int before = chat->count();
    // The second user writes while this store hears nothing of the socket: the frame is lost.
    http(QStringLiteral("/__test__/community/as-user"), "POST",
         {{QStringLiteral("channel_id"), kChatChannel}, {QStringLiteral("content"), QStringLiteral("missed in the gap")}});
    EXPECT_EQ(chat->count(), before);

    const QString path = QStringLiteral("/api/v1/channels/%1/messages").arg(kChatChannel);
    const int requests = requestsTo(QStringLiteral("GET"), path);
    provider->onResync(WsResync{WsResync::Reason::gap, 7, 9, 1});
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat->count() == before + 1; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), path), requests + 1);
    EXPECT_EQ(chat->messages().first()->content, QStringLiteral("missed in the gap"));
    // A channel that is not open is not asked for.
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/channels/%1/messages").arg(kOtherChannel)), 0);
}

TEST_F(MessageProviderTest, WritesGoToTheServerAndAreRefusedOffline)
{
    MessageListModel *chat = watched(kChatChannel);
    runVoid(provider->fetchMessages(kChatChannel));
    const int before = chat->count();

    const std::optional<Message> sent = run(provider->sendMessage(kChatChannel, QStringLiteral("hello c++"), std::nullopt,
                                                                  chat->messages().last()->id));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->userId, kMe);
    EXPECT_EQ(sent->replyToId, chat->messages().last()->id);
    EXPECT_EQ(chat->count(), before + 1);
    EXPECT_EQ(chat->messages().first()->id, sent->id);
    EXPECT_EQ(provider->lastRead(kChatChannel), sent->id);

    QJsonArray eleven;
    for (int i = 0; i < 11; ++i)
        eleven.append(QJsonObject{{"url", "https://x/f"}});
    EXPECT_FALSE(run(provider->sendMessage(kChatChannel, QString(), std::nullopt, std::nullopt, eleven)));
    EXPECT_EQ(provider->error(), AppLocalizations::current().tooManyAttachments());

    EXPECT_TRUE(run(provider->editMessage(sent->id, QStringLiteral("edited"))));
    EXPECT_EQ(provider->findMessage(sent->id)->content, QStringLiteral("edited"));
    EXPECT_TRUE(provider->findMessage(sent->id)->isEdited);
    EXPECT_TRUE(run(provider->deleteMessage(sent->id)));
    EXPECT_FALSE(provider->findMessage(sent->id));

    // Offline: refused before anything changes, with the shared text.
    online = false;
    const int requests = requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/channels/%1/messages").arg(kChatChannel));
    EXPECT_FALSE(run(provider->sendMessage(kChatChannel, QStringLiteral("x"))));
    EXPECT_FALSE(run(provider->addReaction(chat->messages().first()->id, QStringLiteral("👍"))));
    EXPECT_EQ(provider->error(), AppLocalizations::current().offlineActionUnavailable());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/channels/%1/messages").arg(kChatChannel)), requests);
    EXPECT_EQ(provider->reactionQueue().pendingCount(), 0);
}

TEST_F(MessageProviderTest, ReactionsShowAtOnceFoldAndRollBack)
{
    MessageListModel *chat = watched(kChatChannel);
    runVoid(provider->fetchMessages(kChatChannel));
    const qint64 target = chat->messages().first()->id;
    const QString path = QStringLiteral("/api/v1/messages/%1/reactions").arg(target);
    auto mine = [&] {
        int n = 0;
        for (const MessageReaction &r : provider->findMessage(target)->reactions)
            n += r.userId == kMe && r.emoji == QStringLiteral("c++");
        return n;
    };

    // Add, then remove before the add's answer: POST then DELETE, no reaction shown after the removal.
    fault(QStringLiteral("hold"), path);
    auto added = std::make_shared<std::optional<bool>>();
    [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> o) -> QCoro::Task<void> { *o = co_await std::move(t); }(
        provider->addReaction(target, QStringLiteral("c++")), added);
    EXPECT_EQ(mine(), 1); // shown at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), path) == 1; }, kWaitMs));
    auto removed = std::make_shared<std::optional<bool>>();
    [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> o) -> QCoro::Task<void> { *o = co_await std::move(t); }(
        provider->removeReaction(target, QStringLiteral("c++")), removed);
    EXPECT_EQ(mine(), 0);
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return added->has_value() && removed->has_value(); }, kWaitMs));
    EXPECT_TRUE(**added);
    EXPECT_TRUE(**removed);
    EXPECT_EQ(requestsTo(QStringLiteral("DELETE"), path), 1);
    EXPECT_EQ(mine(), 0);
    EXPECT_EQ(provider->reactionQueue().pendingCount(), 0);

    // The server holds the reaction now ("+" survived the query): add again, with its server id.
    EXPECT_TRUE(run(provider->addReaction(target, QStringLiteral("c++"))));
    EXPECT_EQ(mine(), 1);
    EXPECT_GT(provider->findMessage(target)->reactions.last().id, 0);

    // A refused removal brings the reaction back.
    fault(QStringLiteral("status"), path, 500);
    EXPECT_FALSE(run(provider->removeReaction(target, QStringLiteral("c++"))));
    EXPECT_EQ(mine(), 1);

    // Cleared during a request: the caller hears false at once and the late answer changes nothing.
    fault(QStringLiteral("hold"), path);
    auto cut = std::make_shared<std::optional<bool>>();
    [](QCoro::Task<bool> t, std::shared_ptr<std::optional<bool>> o) -> QCoro::Task<void> { *o = co_await std::move(t); }(
        provider->removeReaction(target, QStringLiteral("c++")), cut);
    provider->reactionQueue().clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cut->has_value(); }, kWaitMs)); // before the held answer
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("DELETE"), path) == 3; }, kWaitMs));
    EXPECT_FALSE(**cut);
    EXPECT_EQ(provider->reactionQueue().pendingCount(), 0);
    releaseHeld();
}

TEST_F(MessageProviderTest, EventsCountUnreadNotifyAndTrackTyping)
{
    watched(kChatChannel);
    provider->setActiveChannel(kOtherChannel);
    struct NoticeCase {
        const char *what;
        qint64 author;
        QString content;
        bool replyToMe;
        QString noticeType; // empty: none
        int unreadAfter;
    } cases[] = {
        {"plain message counts unread", kDilnoza, QStringLiteral("hello"), false, QString(), 1},
        {"@EVERYONE is a mention", kDilnoza, QStringLiteral("Hi @EVERYONE"), false, QStringLiteral("mention"), 2},
        {"own name is a mention", kDilnoza, QStringLiteral("thanks @AZIZ!"), false, QStringLiteral("mention"), 3},
        {"a reply that also mentions raises only the mention", kDilnoza, QStringLiteral("@aziz yes"), true, QStringLiteral("mention"), 4},
        {"a reply without text says so", kDilnoza, QString(), true, QStringLiteral("reply"), 5},
        {"a blocked author never notifies", kBlockedUser, QStringLiteral("@everyone"), false, QString(), 6},
        {"the user's own message reads the channel", kMe, QStringLiteral("@everyone"), false, QString(), 0},
    };
    qint64 id = 1497000000000000000;
    for (const NoticeCase &c : cases) {
        notices.notices.clear();
        QJsonObject m = messageJson(++id, kChatChannel, c.author, c.content, int(id % 60));
        if (c.replyToMe)
            m.insert("reply_to", messageJson(1, kChatChannel, kMe, QStringLiteral("original")));
        event(QStringLiteral("MESSAGE_CREATE"), m);
        ASSERT_EQ(notices.notices.size(), c.noticeType.isEmpty() ? 0 : 1) << c.what;
        if (!c.noticeType.isEmpty()) {
            EXPECT_EQ(notices.notices[0].type, c.noticeType) << c.what;
            if (c.noticeType == QLatin1StringView("reply"))
                EXPECT_EQ(notices.notices[0].body, AppLocalizations::current().sentAnAttachment());
        }
        EXPECT_EQ(provider->getUnreadCount(kChatChannel), c.unreadAfter) << c.what;
    }
    EXPECT_EQ(provider->lastRead(kChatChannel), id);

    // Another user's new reaction on the user's own message notifies; the user's own does not.
    notices.notices.clear();
    QJsonObject mine = messageJson(id, kChatChannel, kMe, QStringLiteral("@everyone"), int(id % 60));
    mine.insert("updated_at", "2026-06-01T13:00:00.000Z");
    mine.insert("reactions", QJsonArray{QJsonObject{{"id", 9}, {"user_id", kMe}, {"emoji", "🔥"}}});
    event(QStringLiteral("MESSAGE_UPDATE"), mine);
    EXPECT_TRUE(notices.notices.isEmpty());
    mine.insert("reactions", QJsonArray{QJsonObject{{"id", 9}, {"user_id", kMe}, {"emoji", "🔥"}},
                                        QJsonObject{{"id", 10}, {"user_id", kDilnoza}, {"emoji", "<:wave:12>"},
                                                    {"user", QJsonObject{{"id", kDilnoza}, {"username", "dilnoza"}}}}});
    event(QStringLiteral("MESSAGE_UPDATE"), mine);
    ASSERT_EQ(notices.notices.size(), 1);
    EXPECT_EQ(notices.notices[0].title, AppLocalizations::current().userReacted(QStringLiteral("dilnoza"), QStringLiteral(":wave:")));
    EXPECT_EQ(notices.notices[0].cardId, QStringLiteral("reaction_%1_<:wave:12>").arg(id));

    // Typing: a 3-second window on the monotonic clock; a message from the typist ends it at once.
    QSignalSpy typing(provider->typingSignal(), &ChannelTypingSignal::changed);
    event(QStringLiteral("TYPING_START"), {{"channel_id", kChatChannel}, {"user_id", kMe}});
    event(QStringLiteral("TYPING_START"), {{"channel_id", kChatChannel}, {"user_id", kDilnoza}});
    timer.advance(1000);
    event(QStringLiteral("TYPING_START"), {{"channel_id", kChatChannel}, {"user_id", kDilnoza}});
    EXPECT_EQ(typing.count(), 1);
    timer.advance(2900);
    EXPECT_EQ(provider->getTypingUsers(kChatChannel), QList<qint64>{kDilnoza});
    timer.advance(100);
    EXPECT_TRUE(provider->getTypingUsers(kChatChannel).isEmpty());
    EXPECT_EQ(typing.count(), 2);
    event(QStringLiteral("TYPING_START"), {{"channel_id", kChatChannel}, {"user_id", kDilnoza}});
    event(QStringLiteral("MESSAGE_CREATE"), messageJson(++id, kChatChannel, kDilnoza, QStringLiteral("done"), 1));
    EXPECT_TRUE(provider->getTypingUsers(kChatChannel).isEmpty());
    EXPECT_EQ(typing.count(), 4);

    event(QStringLiteral("MESSAGE_DELETE"), {{"message_id", id}, {"channel_id", kChatChannel}});
    EXPECT_FALSE(provider->findMessage(id));
}

TEST_F(MessageProviderTest, CheckpointsSaveOnceAfterABurstAndLoadTolerantly)
{
    const QString key = MessageProvider::checkpointKeyPrefix + QString::number(kMe);
    qint64 id = 1496000000000000000;
    provider->setActiveChannel(kChatChannel);
    for (int i = 0; i < 3; ++i) {
        event(QStringLiteral("MESSAGE_CREATE"), messageJson(++id, kChatChannel, kDilnoza, QStringLiteral("x"), i));
        timer.advance(100);
    }
    EXPECT_TRUE(preferences->writes.isEmpty());
    timer.advance(MessageProvider::checkpointSaveDelayMs - 100);
    ASSERT_EQ(preferences->writes.size(), 1);
    EXPECT_EQ(preferences->writes[0].value(key).toString(), QStringLiteral("{\"%1\":%2}").arg(kChatChannel).arg(id));

    // Marking read again with nothing new saves nothing and tells nobody.
    QSignalSpy changed(provider.get(), &MessageProvider::changed);
    provider->markChannelRead(kChatChannel);
    EXPECT_EQ(changed.count(), 0);

    // A pending save is written for its user when the user changes.
    event(QStringLiteral("MESSAGE_CREATE"), messageJson(++id, kChatChannel, kDilnoza, QStringLiteral("x"), 30));
    preferences->values.insert(MessageProvider::checkpointKeyPrefix + QString::number(kDilnoza),
                               QStringLiteral("{\"abc\":5,\"12\":null,\"13\":7.9,\"14\":\"x\",\"15\":3}"));
    provider->setCurrentUser(messageUser(kDilnoza, QStringLiteral("dilnoza")));
    ASSERT_EQ(preferences->writes.size(), 2);
    EXPECT_TRUE(preferences->writes[1].contains(key));
    ASSERT_TRUE(QTest::qWaitFor([&] { return provider->lastRead(13).has_value(); }, kWaitMs));
    EXPECT_EQ(provider->lastRead(13), 7);
    EXPECT_FALSE(provider->lastRead(12));
    EXPECT_FALSE(provider->lastRead(15)); // the load ended at "x"
    EXPECT_FALSE(provider->lastRead(kChatChannel));
}

} // namespace
