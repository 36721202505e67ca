#include "main/host_app_calls.h"
#include "method_call.h"
#include "services/deep_link_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"
#include "views/links/main_window_link_handlers_stand_in.h"

#include <QCoroTask>
#include <gtest/gtest.h>

namespace {

using Kind = ParsedLink::Kind;

class DeepLinkDispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreferenceStore::setShared(store);
        service = makeService();
    }
    void TearDown() override
    {
        service.reset();
        PreferenceStore::setShared(nullptr);
    }

    std::unique_ptr<DeepLinkService> makeService()
    {
        DeepLinkService::Dependencies deps;
        deps.bringWindowToFront = [this] { ++broughtToFront; };
        deps.prepareNetwork = [this] { ++networkPrepared; };
        deps.runWhenUiReady = [this](std::function<void()> callback) { frameCallbacks.push_back(std::move(callback)); };
        deps.timer = &timer;
        return std::make_unique<DeepLinkService>(deps);
    }

    // The next frame of the views is drawn.
    void drawFrame()
    {
        auto callbacks = std::exchange(frameCallbacks, {});
        for (auto &callback : callbacks)
            callback();
    }

    void listen(Kind kind)
    {
        service->registerHandler(kind, this, [this](const ParsedLink &link) { received.push_back(link); });
    }

    QString storedLink() const { return store->values.value(DeepLinkService::storedLinkKey).toString(); }

    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<DeepLinkService> service;
    std::vector<std::function<void()>> frameCallbacks;
    std::vector<ParsedLink> received;
    int broughtToFront = 0;
    int networkPrepared = 0;
};

TEST(DeepLinkStoredForms, EveryKindComesBackFromItsStoredLink)
{
    std::vector<ParsedLink> links;
    auto add = [&](Kind kind, auto fill) {
        ParsedLink p;
        p.kind = kind;
        fill(p);
        links.push_back(p);
    };
    add(Kind::academyInvite, [](ParsedLink &p) { p.code = QStringLiteral("Ab_9-x"); });
    add(Kind::userInvite, [](ParsedLink &p) { p.code = QStringLiteral("friend-1"); });
    add(Kind::gift, [](ParsedLink &p) { p.code = QStringLiteral("Gift_42"); });
    add(Kind::event, [](ParsedLink &p) { p.id = 9223372036854775807LL; });
    add(Kind::academy, [](ParsedLink &p) { p.id = 7; });
    add(Kind::channel, [](ParsedLink &p) { p.id = 12; });
    add(Kind::voiceInvite, [](ParsedLink &p) {
        p.voiceInvite.academyId = 3;
        p.voiceInvite.channelId = 4;
        p.voiceInvite.invite = QStringLiteral("inv-5");
    });
    add(Kind::voiceInvite, [](ParsedLink &p) {
        p.voiceInvite.academyId = 3;
        p.voiceInvite.channelId = 4;
    });
    add(Kind::group, [](ParsedLink &p) { p.group = GroupLink{3, QStringLiteral("ABC")}; });
    add(Kind::group, [](ParsedLink &p) { p.group = GroupLink{0, QStringLiteral("XYZ")}; });
    add(Kind::message, [](ParsedLink &p) { p.message = MessageLink{12, 34}; });
    add(Kind::forumPost, [](ParsedLink &p) { p.forumPost = ForumPostLink{12, 34, 5}; });
    add(Kind::forumPost, [](ParsedLink &p) { p.forumPost = ForumPostLink{12, 34, std::nullopt}; });
    add(Kind::teaching, [](ParsedLink &p) { p.teaching = TeachingLink{7, std::nullopt, 3, 2, false, std::nullopt}; });
    add(Kind::teaching, [](ParsedLink &p) { p.teaching = TeachingLink{0, std::nullopt, std::nullopt, 1, false, std::nullopt}; });
    add(Kind::teaching, [](ParsedLink &p) { p.teaching = TeachingLink{0, 9, std::nullopt, 0, true, 2}; });
    add(Kind::teaching, [](ParsedLink &p) { p.teaching = TeachingLink{7, std::nullopt, std::nullopt, 0, true, std::nullopt}; });

    QSet<QString> keys;
    for (const ParsedLink &link : links) {
        const QString stored = DeepLinkService::storedLinkFor(link);
        ParsedLink back = DeepLinkService::classify(stored);
        EXPECT_EQ(back, link) << qPrintable(stored);
        keys.insert(DeepLinkService::debounceKeyFor(link));
    }
    EXPECT_EQ(keys.size(), qsizetype(links.size())) << "every distinct link has its own debounce key";

    // A code outside the safe form is escaped, so it cannot add path segments or a query.
    ParsedLink odd;
    odd.kind = Kind::academyInvite;
    odd.code = QStringLiteral("a/b?c=d");
    EXPECT_EQ(DeepLinkService::storedLinkFor(odd), QStringLiteral("korvel://invite/a%2Fb%3Fc%3Dd"));
}

TEST_F(DeepLinkDispatch, RepeatsWithinTheWindowOpenOnce)
{
    listen(Kind::academyInvite);
    listen(Kind::gift);
    EXPECT_TRUE(service->handleUri(QStringLiteral("korvel://invite/abc")));
    timer.advance(DeepLinkService::debounceMs - 1);
    EXPECT_TRUE(service->handleRawLink(QStringLiteral("see invite/abc"))) << "a repeat still counts as a link";
    ASSERT_EQ(received.size(), 1u);
    timer.advance(1);
    EXPECT_TRUE(service->handleUri(QStringLiteral("korvel://invite/abc")));
    EXPECT_TRUE(service->handleUri(QStringLiteral("korvel://gift/xyz1")));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].code, QStringLiteral("xyz1"));
    EXPECT_EQ(broughtToFront, 3);
    EXPECT_FALSE(service->handleUri(QStringLiteral("korvel://auth/callback?code=c&state=s")));
    EXPECT_FALSE(service->handleRawLink(QStringLiteral("just chatting")));
    EXPECT_EQ(received.size(), 3u);
}

TEST_F(DeepLinkDispatch, LinksWaitForTheirHandlersAndOnlyTheNewestIsStored)
{
    EXPECT_FALSE(service->hasPendingDeepLink());
    ASSERT_TRUE(service->handleRawLink(QStringLiteral("korvel://invite/abc")));
    EXPECT_TRUE(service->hasPendingDeepLink());
    EXPECT_EQ(storedLink(), QStringLiteral("korvel://invite/abc"));
    EXPECT_EQ(store->values.value(DeepLinkService::storedLinkTimeKey).toLongLong(), AppClock::nowMs());
    timer.advance(10);
    ASSERT_TRUE(service->handleRawLink(QStringLiteral("channels/12/messages/34")));
    EXPECT_EQ(storedLink(), QStringLiteral("korvel://channels/12/messages/34"));

    // The main window registers its handlers: each waiting link arrives after the next frame.
    listen(Kind::academyInvite);
    listen(Kind::message);
    EXPECT_TRUE(received.empty());
    drawFrame();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].code, QStringLiteral("abc"));
    EXPECT_EQ(received[1].message, (MessageLink{12, 34}));
    EXPECT_FALSE(service->hasPendingDeepLink());
    EXPECT_FALSE(store->values.contains(DeepLinkService::storedLinkKey));
    EXPECT_FALSE(store->values.contains(DeepLinkService::storedLinkTimeKey));
}

TEST_F(DeepLinkDispatch, TheStoredLinkOutlivesTheProcessForADay)
{
    struct StoredCase {
        const char *name;
        QVariantMap values;
        bool opens;
        QString expected;
    };
    const qint64 now = AppClock::nowMs();
    const qint64 hour = 3600 * 1000;
    const std::vector<StoredCase> cases{
        {"fresh", {{DeepLinkService::storedLinkKey, "korvel://invite/abc"}, {DeepLinkService::storedLinkTimeKey, now - 23 * hour}}, true, "abc"},
        {"25 hours old", {{DeepLinkService::storedLinkKey, "korvel://invite/abc"}, {DeepLinkService::storedLinkTimeKey, now - 25 * hour}}, false, {}},
        {"no time", {{DeepLinkService::storedLinkKey, "korvel://invite/abc"}}, false, {}},
        {"sign-in callback", {{DeepLinkService::storedLinkKey, "korvel://auth?code=x"}, {DeepLinkService::storedLinkTimeKey, now}}, false, {}},
        {"older personal invite", {{DeepLinkService::olderUserInviteKey, "fr1"}, {DeepLinkService::olderUserInviteTimeKey, now - hour}}, true, "fr1"},
    };
    for (const StoredCase &c : cases) {
        SCOPED_TRACE(c.name);
        store->values = c.values;
        received.clear();
        service = makeService();
        listen(Kind::academyInvite);
        listen(Kind::userInvite);
        QCoro::waitFor(service->init({}));
        drawFrame();
        ASSERT_EQ(received.size(), c.opens ? 1u : 0u);
        if (c.opens)
            EXPECT_EQ(received[0].code, c.expected);
        EXPECT_TRUE(store->values.isEmpty()) << "every key of the stored link is removed";
        EXPECT_FALSE(service->hasPendingDeepLink());
    }
}

TEST_F(DeepLinkDispatch, ARestoredLinkWithoutItsHandlerWaitsInMemoryAndInTheStore)
{
    store->values = {{DeepLinkService::storedLinkKey, "korvel://gift/xyz1"}, {DeepLinkService::storedLinkTimeKey, AppClock::nowMs()}};
    QCoro::waitFor(service->init({}));
    EXPECT_TRUE(service->hasPendingDeepLink());
    EXPECT_EQ(storedLink(), QStringLiteral("korvel://gift/xyz1"));
    listen(Kind::gift);
    drawFrame();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, QStringLiteral("xyz1"));
    EXPECT_TRUE(store->values.isEmpty());
}

TEST_F(DeepLinkDispatch, CommandLineAndSecondStartsAreOfferedToTheGrammarOnly)
{
    listen(Kind::academyInvite);
    listen(Kind::gift);
    listen(Kind::channel);
    QCoro::waitFor(service->init({QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:9"),
                                  QStringLiteral("korvel://invite/abc"), QStringLiteral("korvel://gift/xyz1")}));
    ASSERT_EQ(received.size(), 1u) << "only the first link of the command line opens";
    EXPECT_EQ(received[0].kind, Kind::academyInvite);

    auto forward = [](const QVariant &arguments) {
        return HostAppCalls::dispatch(HostAppCalls::nativeChannel, MethodCall{QStringLiteral("onForwardedLinks"), arguments});
    };
    // The same link from a second start within the window is the launch link again.
    ASSERT_TRUE(forward(QVariantList{QStringLiteral("korvel://invite/abc")}));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(networkPrepared, 1) << "an outside link gets fresh connections before it is handled";
    // Not texts, sign-in answers and plain words are no links and prepare nothing.
    forward(QVariantList{QVariantMap{{"url", "korvel://channels/5"}}, 42, QStringLiteral("korvel://login?code=1"),
                         QStringLiteral("--verbose")});
    forward(QStringLiteral("korvel://channels/5"));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(networkPrepared, 1);
    forward(QVariantList{QStringLiteral("nothing"), QStringLiteral("https://korvel.uz/channels/5")});
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].id, 5);
    EXPECT_EQ(networkPrepared, 2);

    service.reset();
    EXPECT_FALSE(forward(QVariantList{QStringLiteral("korvel://channels/6")})) << "a gone service leaves no handler behind";
}

TEST_F(DeepLinkDispatch, OnlyTheRegisteredOwnerUnregisters)
{
    listen(Kind::channel);
    int other = 0;
    service->unregisterHandler(Kind::channel, &other);
    service->handleUri(QStringLiteral("korvel://channels/5"));
    EXPECT_EQ(received.size(), 1u);
    service->unregisterHandler(Kind::channel, this);
    service->handleUri(QStringLiteral("korvel://channels/6"));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(service->hasPendingDeepLink());
}

TEST_F(DeepLinkDispatch, WithoutAShownWindowTheHandOverFallsBackToATimer)
{
    DeepLinkService::Dependencies deps;
    deps.bringWindowToFront = [] {};
    deps.prepareNetwork = [] {};
    deps.timer = &timer;
    service = std::make_unique<DeepLinkService>(deps);
    service->handleUri(QStringLiteral("korvel://academy/7"));
    listen(Kind::academy);
    timer.advance(DeepLinkService::uiReadyFallbackMs - 1);
    EXPECT_TRUE(received.empty());
    timer.advance(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 7);
}

TEST_F(DeepLinkDispatch, TheMainWindowGetsEachKindWithItsArgumentsAndAVoiceInviteOnlyOpensTheLobby)
{
    {
        MainWindowLinkHandlersStandIn mainWindow(*service);
        for (const char *link : {"korvel://academy/3/channels/4?invite=abc", "korvel://groups/5?invite=XY",
                                 "korvel://channels/6/posts/7?reply=8", "korvel://academies/9/teaching?tab=grades&group_id=2"})
            service->handleUri(QString::fromUtf8(link));
        EXPECT_EQ(mainWindow.calls(), (QStringList{"voiceInvite 3/4 lobby", "group 5 XY", "forumPost 6/7 8",
                                                   "teaching 9 group 2 tab 3 event - session -"}));
    }
    // Gone with its window: links wait again.
    service->handleUri(QStringLiteral("korvel://gift/abcd"));
    EXPECT_TRUE(service->hasPendingDeepLink());
}

} // namespace
