#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "models/ws_event.h"
#include "providers/dm_provider.h"
#include "providers/dm_read_checkpoints.h"
#include "providers/presence_provider.h"
#include "services/local_notification_service.h"
#include "services/ws_resync.h"
#include "utils/preference_store.h"

#include <QAbstractItemModelTester>

namespace {

constexpr qint64 kDmMe = 1200000000000000001;
constexpr qint64 kDmDilnoza = 1200000000000000002; // unread 2, her message last; 60 messages in all
constexpr qint64 kDmTimur = 1200000000000000003;   // the user wrote last
constexpr qint64 kDmLola = 1200000000000000008;    // unread 1
constexpr qint64 kDmBlocked = 1200000000000000077;
constexpr qint64 kDmDilnozaLast = 1400000000000000901;

QJsonObject dmEventMessage(qint64 id, qint64 author, qint64 recipient, const QString &content, int second = 0)
{
    const QString at = QStringLiteral("2026-06-01T12:00:%1.000Z").arg(second % 60, 2, 10, QLatin1Char('0'));
    return {{"id", id},
            {"channel_id", 0},
            {"user_id", author},
            {"recipient_id", recipient},
            {"user", QJsonObject{{"id", author}, {"username", QStringLiteral("u%1").arg(author)}, {"display_name", "Dilnoza"}}},
            {"content", content},
            {"created_at", at},
            {"updated_at", at}};
}

class DmProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        presence = std::make_unique<PresenceProvider>();
        provider = makeProvider();
        testers.push_back(std::make_unique<QAbstractItemModelTester>(provider->conversationModel(),
                                                                     QAbstractItemModelTester::FailureReportingMode::Fatal));
        provider->setCurrentUserId(kDmMe);
    }
    void TearDown() override
    {
        testers.clear();
        provider.reset();
        presence.reset();
        CommunityBackend::TearDown();
    }
    std::unique_ptr<DmProvider> makeProvider()
    {
        DmProvider::Dependencies deps;
        deps.timer = &timer;
        deps.monotonicMs = [this] { return timer.elapsedMs(); };
        deps.preferences = preferences;
        deps.isBlocked = [](qint64 userId) { return userId == kDmBlocked; };
        deps.canPerformOnlineAction = [this] { return online; };
        deps.notifyMessage = [this](const MessageNotificationRequest &r) { notices.append(r); };
        return std::make_unique<DmProvider>(std::move(deps));
    }
    MessageListModel *watched(qint64 partnerId)
    {
        MessageListModel *m = provider->model(partnerId);
        testers.push_back(std::make_unique<QAbstractItemModelTester>(m, QAbstractItemModelTester::FailureReportingMode::Fatal));
        return m;
    }
    void event(const QString &type, const QJsonObject &data)
    {
        WsEvent e;
        e.t = type;
        e.d = data;
        provider->onWsEvent(e);
    }
    QList<qint64> partners() const
    {
        QList<qint64> ids;
        for (const DmConversation &c : provider->conversations())
            ids.append(c.partnerId);
        return ids;
    }
    int unreadOf(qint64 partner) const { return provider->getUnreadCount(partner); }

    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    QList<MessageNotificationRequest> notices;
    bool online = true;
    std::unique_ptr<PresenceProvider> presence;
    std::unique_ptr<DmProvider> provider;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(DmProviderTest, ConversationListLoadsOnceMergesAndSeedsPresence)
{
    const QString path = QStringLiteral("/api/v1/dms");
    fault(QStringLiteral("hold"), path);
    const auto first = startTask(provider->fetchConversations());
    const auto second = startTask(provider->fetchConversations());
    EXPECT_TRUE(provider->isLoading());
    EXPECT_FALSE(provider->conversationsLoaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 1; }, kWaitMs));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first && *second; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), path), 1);
    EXPECT_FALSE(provider->isLoading());
    EXPECT_TRUE(provider->conversationsLoaded());
    ASSERT_EQ(partners().size(), 5);
    EXPECT_EQ(partners().first(), kDmDilnoza);
    EXPECT_EQ(unreadOf(kDmDilnoza), 2);
    EXPECT_EQ(unreadOf(kDmLola), 1);
    EXPECT_EQ(provider->totalUnreadCount(), 3);
    EXPECT_EQ(presence->getStatus(kDmTimur), QStringLiteral("idle"));
    EXPECT_EQ(presence->getStatus(kDmDilnoza), QStringLiteral("online"));

    // A message the second user sends through the server shows on the next load.
    http(QStringLiteral("/__test__/community/dm"), "POST", QJsonObject{{"content", "fresh"}});
    runVoid(provider->fetchConversations(true));
    EXPECT_EQ(unreadOf(kDmDilnoza), 3);
    EXPECT_EQ(provider->conversations().first().lastMessage->content, QStringLiteral("fresh"));
}

TEST_F(DmProviderTest, BadAnswersSettleTheLoadAndLateAnswersChangeNothing)
{
    // Elements that are not conversations are skipped; the rest is taken.
    control(QStringLiteral("community/dm-junk"));
    runVoid(provider->fetchConversations());
    EXPECT_EQ(partners().size(), 5);
    EXPECT_TRUE(provider->conversationsLoaded());

    // A refused load keeps the list and still settles.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/dms"), 403);
    runVoid(provider->fetchConversations());
    EXPECT_TRUE(provider->conversationsLoaded());
    EXPECT_FALSE(provider->isLoading());
    EXPECT_EQ(partners().size(), 5);

    // An answer that comes back after sign-out is dropped.
    fault(QStringLiteral("hold"), QStringLiteral("/api/v1/dms"));
    const auto late = startTask(provider->fetchConversations());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/dms")) == 3; }, kWaitMs));
    provider->clearAll();
    EXPECT_FALSE(provider->isLoading());
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_TRUE(partners().isEmpty());
    EXPECT_FALSE(provider->conversationsLoaded());

    // After dispose a load completes at once without a request.
    provider->dispose();
    runVoid(provider->fetchConversations());
    runVoid(provider->fetchMessages(kDmDilnoza));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/dms")), 3);
}

TEST_F(DmProviderTest, PagesLoadNewestThenOlderAndConversationsLeftBehindAreTrimmed)
{
    runVoid(provider->fetchConversations());
    MessageListModel *dilnoza = watched(kDmDilnoza);
    runVoid(provider->fetchMessages(kDmDilnoza));
    EXPECT_EQ(dilnoza->count(), 50);
    EXPECT_TRUE(provider->hasMore(kDmDilnoza));
    EXPECT_EQ(unreadOf(kDmDilnoza), 0); // opening marks it read
    EXPECT_EQ(provider->lastRead(kDmDilnoza), kDmDilnozaLast);

    const QString pagePath = QStringLiteral("/api/v1/dms/%1/messages").arg(kDmDilnoza);
    runVoid(provider->loadMore(kDmDilnoza));
    EXPECT_EQ(dilnoza->count(), 60);
    EXPECT_FALSE(provider->hasMore(kDmDilnoza));
    EXPECT_TRUE(dilnoza->atEnd());
    runVoid(provider->loadMore(kDmDilnoza)); // nothing more to ask for
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), pagePath), 2);

    // 41 live messages make 101; opening another conversation cuts this one to its newest 100.
    provider->setActiveDmUserId(kDmDilnoza);
    for (int i = 1; i <= 41; ++i)
        event(QStringLiteral("DM_CREATE"), dmEventMessage(1499000000000000000 + i, kDmDilnoza, kDmMe, QStringLiteral("m"), i));
    EXPECT_EQ(dilnoza->count(), 101);
    provider->setActiveDmUserId(kDmTimur);
    EXPECT_EQ(dilnoza->count(), 100);
    EXPECT_TRUE(provider->hasMore(kDmDilnoza));
    EXPECT_TRUE(provider->getMessages(12345).isEmpty());
    EXPECT_EQ(provider->findMessage(12345), std::nullopt);
}

TEST_F(DmProviderTest, SendsEditsDeletesAndReactsThroughTheServer)
{
    runVoid(provider->fetchConversations());
    MessageListModel *timur = watched(kDmTimur);
    runVoid(provider->fetchMessages(kDmTimur));
    const QString sendPath = QStringLiteral("/api/v1/dms/%1/messages").arg(kDmTimur);

    // Refused before any request: offline, a blocked partner, more than ten attachments.
    online = false;
    EXPECT_EQ(run(provider->sendMessage(kDmTimur, QStringLiteral("x"))), std::nullopt);
    EXPECT_EQ(provider->error(), AppLocalizations::current().offlineActionUnavailable());
    online = true;
    EXPECT_EQ(run(provider->sendMessage(kDmBlocked, QStringLiteral("x"))), std::nullopt);
    EXPECT_EQ(provider->error(), AppLocalizations::current().cannotMessageBlockedUser());
    QJsonArray files;
    for (int i = 0; i < 11; ++i)
        files.append(QJsonObject{{"url", QStringLiteral("/f%1").arg(i)}});
    EXPECT_EQ(run(provider->sendMessage(kDmTimur, QString(), std::nullopt, std::nullopt, files)), std::nullopt);
    EXPECT_EQ(provider->error(), AppLocalizations::current().tooManyAttachments());
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), sendPath), 0);
    files.removeLast();

    // Ten attachments go, with the reply.
    Message quoted = *timur->messages().first();
    const std::optional<Message> sent = run(provider->sendMessage(kDmTimur, QString(), quoted, quoted.id, files));
    ASSERT_TRUE(sent);
    EXPECT_FALSE(provider->error());
    EXPECT_EQ(sent->attachments.size(), 10);
    ASSERT_TRUE(sent->replyTo);
    EXPECT_EQ(timur->messages().first()->id, sent->id);
    EXPECT_EQ(partners().first(), kDmTimur); // moved to the top
    EXPECT_EQ(provider->lastRead(kDmTimur), sent->id);
    // The server's own DM_CREATE of the same message adds nothing.
    QJsonObject echo = dmEventMessage(sent->id, kDmMe, kDmTimur, QString(), 59);
    event(QStringLiteral("DM_CREATE"), echo);
    EXPECT_EQ(timur->count(), 2);
    EXPECT_EQ(unreadOf(kDmTimur), 0);

    // An edit shows at once and takes the server's copy.
    EXPECT_TRUE(run(provider->editMessage(sent->id, QStringLiteral("edited"))));
    EXPECT_EQ(timur->messages().first()->content, QStringLiteral("edited"));
    EXPECT_TRUE(timur->messages().first()->isEdited);
    // A refused edit is rolled back.
    const QString editPath = QStringLiteral("/api/v1/dms/%1").arg(sent->id);
    fault(QStringLiteral("status"), editPath, 403);
    EXPECT_FALSE(run(provider->editMessage(sent->id, QStringLiteral("again"))));
    EXPECT_EQ(timur->messages().first()->content, QStringLiteral("edited"));

    // A reaction shows at once and settles with the server.
    EXPECT_TRUE(run(provider->addReaction(sent->id, QStringLiteral("👍"))));
    ASSERT_EQ(timur->messages().first()->reactions.size(), 1);
    EXPECT_GT(timur->messages().first()->reactions.first().id, 0);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), editPath + QStringLiteral("/reactions")), 1);

    // Deleting the last message falls back to the newest one still cached.
    EXPECT_TRUE(run(provider->deleteMessage(sent->id)));
    EXPECT_EQ(timur->count(), 1);
    EXPECT_EQ(provider->conversations().first().lastMessage->id, timur->messages().first()->id);
    EXPECT_FALSE(run(provider->deleteMessage(sent->id))); // already gone: the server's error is kept
    EXPECT_TRUE(provider->error());

    // A message to someone without a conversation reloads the list.
    const int loads = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/dms"));
    ASSERT_TRUE(run(provider->sendMessage(1200000000000000009, QStringLiteral("hi"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return partners().contains(1200000000000000009); }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/dms")), loads + 1);

    // A send answered after sign-out leaves the emptied store empty.
    fault(QStringLiteral("hold"), sendPath);
    const auto late = startTask([](DmProvider *store) -> QCoro::Task<void> {
        const std::optional<Message> answer = co_await store->sendMessage(kDmTimur, QStringLiteral("late"));
        EXPECT_FALSE(answer);
    }(provider.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("POST"), sendPath) == 2; }, kWaitMs));
    provider->clearAll();
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_EQ(timur->count(), 0);
    EXPECT_TRUE(partners().isEmpty());
}

TEST_F(DmProviderTest, CheckpointsAreDebouncedRestoredAndFlushedForTheirUser)
{
    const QString key = DmReadCheckpoints::keyFor(kDmMe);
    // Stored earlier: Dilnoza read up to her last message; a key that is not a number is skipped.
    preferences->values.insert(key, QStringLiteral(R"({"%1":%2,"nope":3})").arg(kDmDilnoza).arg(kDmDilnozaLast));
    testers.clear();
    provider = makeProvider();
    provider->setCurrentUserId(kDmMe);
    runVoid(provider->fetchConversations());
    EXPECT_EQ(unreadOf(kDmDilnoza), 0);
    EXPECT_EQ(unreadOf(kDmLola), 1);

    // Two changes 100 ms apart: one write 400 ms after the second.
    provider->clearUnread(kDmLola);
    timer.advance(100);
    event(QStringLiteral("DM_CREATE"), dmEventMessage(1499000000000000001, kDmMe, kDmLola, QStringLiteral("own"), 1));
    timer.advance(399);
    EXPECT_TRUE(preferences->writes.isEmpty());
    timer.advance(1);
    ASSERT_EQ(preferences->writes.size(), 1);
    const auto written = DmReadCheckpoints::parse(preferences->writes.last().value(key).toString());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->value(kDmLola), 1499000000000000001);
    EXPECT_EQ(written->value(kDmDilnoza), kDmDilnozaLast);

    // A save still waiting at sign-out is written at once, for the user it was meant for.
    provider->clearUnread(kDmTimur);
    provider->clearAll();
    ASSERT_EQ(preferences->writes.size(), 2);
    EXPECT_TRUE(preferences->writes.last().contains(key));
    timer.advance(1000);
    EXPECT_EQ(preferences->writes.size(), 2);
}

TEST_F(DmProviderTest, NewMessagesCountAsUnreadAndNotifyUnlessSeenOwnCallsOrBlocked)
{
    runVoid(provider->fetchConversations());
    provider->setActiveDmUserId(kDmDilnoza);

    struct DmNoticeCase {
        const char *name;
        qint64 id;
        qint64 sender;
        qint64 partner;
        QString content;
        bool foreground;
        int unread;
        bool notified;
    };
    const DmNoticeCase cases[] = {
        {"viewing in the foreground", 1499000000000000001, kDmDilnoza, kDmDilnoza, QStringLiteral("a"), true, 0, false},
        {"same conversation in the background", 1499000000000000002, kDmDilnoza, kDmDilnoza, QStringLiteral("b"), false, 1, true},
        {"the same message again", 1499000000000000002, kDmDilnoza, kDmDilnoza, QStringLiteral("b"), false, 1, false},
        {"own message from another device", 1499000000000000003, kDmMe, kDmLola, QStringLiteral("c"), false, 0, false},
        {"a call record", 1499000000000000004, kDmLola, kDmLola, QStringLiteral("[call:ended]"), false, 1, false},
        {"a blocked sender", 1499000000000000005, kDmBlocked, kDmBlocked, QStringLiteral("e"), false, 0, false},
    };
    int second = 10;
    for (const DmNoticeCase &c : cases) {
        provider->setAppInForeground(c.foreground);
        const qsizetype before = notices.size();
        const qint64 recipient = c.sender == kDmMe ? c.partner : kDmMe;
        event(QStringLiteral("DM_CREATE"), dmEventMessage(c.id, c.sender, recipient, c.content, ++second));
        EXPECT_EQ(provider->getMessages(c.partner).first()->id, c.id) << c.name;
        if (c.partner != kDmBlocked)
            EXPECT_EQ(unreadOf(c.partner), c.unread) << c.name;
        EXPECT_EQ(notices.size() > before, c.notified) << c.name;
    }
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].cardId, QStringLiteral("dm_1499000000000000002"));
    EXPECT_EQ(notices[0].title, QStringLiteral("Dilnoza"));
    EXPECT_EQ(notices[0].type, NotificationType::directMessage);
    EXPECT_EQ(notices[0].partnerId, kDmDilnoza);
    qint64 opened = 0;
    provider->onOpenConversation = [&](qint64 partner) { opened = partner; };
    notices[0].onTap();
    EXPECT_EQ(opened, kDmDilnoza);
    // Newest activity first: the blocked sender's new conversation is not listed until the reload.
    EXPECT_EQ(partners().first(), kDmLola);

    // A reply to the user's message is titled as one.
    QJsonObject reply = dmEventMessage(1499000000000000009, kDmDilnoza, kDmMe, QString(), 30);
    reply.insert(QStringLiteral("reply_to"), dmEventMessage(1499000000000000003, kDmMe, kDmDilnoza, QStringLiteral("c"), 12));
    event(QStringLiteral("DM_CREATE"), reply);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1].title, AppLocalizations::current().userRepliedToYou(QStringLiteral("Dilnoza")));
    EXPECT_EQ(notices[1].fallbackLetter, QStringLiteral("↩"));
    EXPECT_EQ(notices[1].content, AppLocalizations::current().sentAnAttachment());
    EXPECT_EQ(notices[1].type, NotificationType::reply);
}

TEST_F(DmProviderTest, TypingLastsFiveSecondsAndIsSweptAfterwards)
{
    QSignalSpy typing(provider->typingSignal(), &DmTypingSignal::changed);
    event(QStringLiteral("TYPING_START"), {{"channel_id", qint64(1300000000000000002)}, {"user_id", kDmDilnoza}});
    EXPECT_FALSE(provider->isUserTyping(kDmDilnoza));
    event(QStringLiteral("TYPING_START"), {{"user_id", kDmMe}});
    EXPECT_FALSE(provider->isUserTyping(kDmMe));
    event(QStringLiteral("TYPING_START"), {{"channel_id", 0}, {"user_id", kDmDilnoza}});
    EXPECT_EQ(typing.count(), 1);
    timer.advance(1000);
    event(QStringLiteral("TYPING_START"), {{"user_id", kDmDilnoza}}); // refreshed, no signal
    EXPECT_EQ(typing.count(), 1);
    timer.advance(4900);
    EXPECT_TRUE(provider->isUserTyping(kDmDilnoza));
    EXPECT_EQ(provider->typingUserIds(), QStringList{QString::number(kDmDilnoza)});
    timer.advance(100);
    EXPECT_FALSE(provider->isUserTyping(kDmDilnoza));
    EXPECT_EQ(typing.count(), 2); // the sweep's tick at 6 s removed the entry
    // A message from the typist ends the typing at once.
    event(QStringLiteral("TYPING_START"), {{"user_id", kDmDilnoza}});
    event(QStringLiteral("DM_CREATE"), dmEventMessage(1499000000000000001, kDmDilnoza, kDmMe, QStringLiteral("done")));
    EXPECT_FALSE(provider->isUserTyping(kDmDilnoza));
    EXPECT_EQ(typing.count(), 4);
}

TEST_F(DmProviderTest, UpdatesDeletesUserChangesAndReconnectsFollowTheSocket)
{
    runVoid(provider->fetchConversations());
    MessageListModel *timur = watched(kDmTimur);
    runVoid(provider->fetchMessages(kDmTimur));
    const Message own = *timur->messages().first(); // the user's own message to Timur

    // Another user's reaction to the user's message notifies once.
    QJsonObject update = dmEventMessage(own.id, kDmMe, kDmTimur, own.content, 40);
    update.insert(QStringLiteral("reactions"), QJsonArray{QJsonObject{{"id", 5}, {"user_id", kDmTimur}, {"emoji", "🎉"},
                                                      {"user", QJsonObject{{"id", kDmTimur}, {"username", "timur"}}}}});
    event(QStringLiteral("MESSAGE_UPDATE"), update);
    event(QStringLiteral("MESSAGE_UPDATE"), update);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].cardId, QStringLiteral("dm_reaction_%1_🎉").arg(own.id));
    EXPECT_EQ(notices[0].title, AppLocalizations::current().userReacted(QStringLiteral("timur"), QStringLiteral("🎉")));
    EXPECT_EQ(timur->messages().first()->reactions.size(), 1);
    // An older copy is ignored; a channel message is not this store's.
    QJsonObject stale = dmEventMessage(own.id, kDmMe, kDmTimur, QStringLiteral("stale"), 1);
    stale.insert(QStringLiteral("updated_at"), "2020-01-01T00:00:00.000Z");
    event(QStringLiteral("MESSAGE_UPDATE"), stale);
    EXPECT_EQ(timur->messages().first()->content, own.content);
    event(QStringLiteral("MESSAGE_DELETE"), {{"message_id", own.id}, {"channel_id", qint64(1300000000000000002)}});
    EXPECT_EQ(timur->count(), 1);

    // Deleting the only cached message leaves the conversation without one, keeping its time.
    const std::optional<Timestamp> at = provider->conversations().at(provider->conversationModel()->indexOf(kDmTimur)).lastMessageAt;
    event(QStringLiteral("MESSAGE_DELETE"), {{"message_id", own.id}});
    EXPECT_EQ(timur->count(), 0);
    const DmConversation &gone = provider->conversations().at(provider->conversationModel()->indexOf(kDmTimur));
    EXPECT_FALSE(gone.lastMessage);
    EXPECT_EQ(gone.lastMessageAt, at);

    // A user's new name reaches the conversation, their messages and quotes of them.
    QJsonObject quoting = dmEventMessage(1499000000000000001, kDmMe, kDmTimur, QStringLiteral("q"), 50);
    quoting.insert(QStringLiteral("reply_to"), dmEventMessage(1499000000000000000, kDmTimur, kDmMe, QStringLiteral("orig"), 49));
    event(QStringLiteral("DM_CREATE"), quoting);
    event(QStringLiteral("DM_CREATE"), dmEventMessage(1499000000000000002, kDmTimur, kDmMe, QStringLiteral("r"), 51));
    event(QStringLiteral("USER_UPDATE"), {{"id", kDmTimur}, {"display_name", "Timur S."}});
    EXPECT_EQ(provider->conversations().at(provider->conversationModel()->indexOf(kDmTimur)).recipient->displayName,
              QStringLiteral("Timur S."));
    EXPECT_EQ(timur->messages().at(0)->user->displayName, QStringLiteral("Timur S."));
    EXPECT_EQ(timur->messages().at(1)->replyTo->user->displayName, QStringLiteral("Timur S."));

    // READY: a seamless hand-off with a list changes nothing; otherwise the list and the open
    // conversation reload.
    const QString listPath = QStringLiteral("/api/v1/dms");
    const QString pagePath = QStringLiteral("/api/v1/dms/%1/messages").arg(kDmTimur);
    provider->setActiveDmUserId(kDmTimur);
    const int lists = requestsTo(QStringLiteral("GET"), listPath);
    const int pages = requestsTo(QStringLiteral("GET"), pagePath);
    event(QStringLiteral("READY"), {{"was_seamless_handoff", true}});
    EXPECT_FALSE(provider->isLoading());
    event(QStringLiteral("READY"), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !provider->isLoading() && provider->getMessages(kDmTimur).size() > 2; }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), listPath), lists + 1);
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), pagePath), pages + 1);
    // A gap in the socket's frames reloads the same, quietly.
    WsResync gap;
    gap.reason = WsResync::Reason::gap;
    provider->onResync(gap);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !provider->isLoading(); }, kWaitMs));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), listPath), lists + 2);
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), pagePath), pages + 2);
}

} // namespace
