#include "community_backend.h"
#include "models/ws_event.h"
#include "providers/channel_provider.h"
#include "providers/channel_tree_model.h"
#include "services/ws_resync.h"

#include <QAbstractItemModelTester>

namespace {

constexpr qint64 kAnnouncements = 1300000000000000001;
constexpr qint64 kGeneral = 1300000000000000002;
constexpr qint64 kOffTopic = 1300000000000000003;
constexpr qint64 kStudyRoom = 1300000000000000005;
constexpr qint64 kModChat = 1300000000000000008;
constexpr qint64 kGeneralCategory = 1310000000000000001;
constexpr qint64 kVoiceCategory = 1310000000000000002;
constexpr qint64 kStaffCategory = 1310000000000000003;
constexpr qint64 kLooseInB = 1300000000000000009;

WsEvent channelEvent(const QString &type, const QJsonObject &data)
{
    WsEvent e;
    e.t = type;
    e.d = data;
    return e;
}

class ChannelProviderTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        ChannelProvider::Dependencies deps;
        deps.timer = &timer;
        deps.groups.groupForCategory = [this](qint64 categoryId) -> std::optional<ChannelOrganizeRules::OwningGroup> {
            if (categoryId == protectedCategory)
                return ChannelOrganizeRules::OwningGroup{77, QStringLiteral("Study group"), true, false};
            return std::nullopt;
        };
        provider = std::make_unique<ChannelProvider>(std::move(deps));
        tester = std::make_unique<QAbstractItemModelTester>(provider->tree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void TearDown() override
    {
        tester.reset();
        provider.reset();
        CommunityBackend::TearDown();
    }

    QList<qint64> categoryOrder() const
    {
        QList<qint64> ids;
        for (const Category &c : provider->categories())
            ids.append(c.id);
        return ids;
    }
    // The category order the server holds now.
    QList<qint64> serverCategoryOrder()
    {
        QList<qint64> ids;
        const QJsonArray groups = QJsonDocument::fromJson(http(QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA), "GET")).array();
        for (const QJsonValue &g : groups) {
            const QJsonValue c = g.toObject().value(QStringLiteral("category"));
            if (c.isObject())
                ids.append(c.toObject().value(QStringLiteral("id")).toInteger());
        }
        return ids;
    }

    ChannelGroup groupOf(qint64 categoryId) const
    {
        for (const ChannelGroup &g : provider->channelGroups()) {
            if (g.category && g.category->id == categoryId)
                return g;
        }
        return {};
    }

    std::unique_ptr<ChannelProvider> provider;
    std::unique_ptr<QAbstractItemModelTester> tester;
    qint64 protectedCategory = 0;
};

TEST_F(ChannelProviderTest, LoadsSelectsAndFindsChannelsAcrossCachedAcademies)
{
    QSignalSpy changed(provider.get(), &ChannelProvider::changed);
    const auto done = startTask(provider->fetchChannels(kAcademyA));
    EXPECT_TRUE(provider->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
    EXPECT_FALSE(provider->isLoading());
    EXPECT_TRUE(provider->hasLoadedAcademy(kAcademyA));
    EXPECT_EQ(provider->channelGroups().size(), 4);
    EXPECT_EQ(provider->selectedChannel()->id, kAnnouncements); // first readable channel
    EXPECT_EQ(provider->voiceAndStageChannels().size(), 3);
    EXPECT_EQ(provider->tree()->rowCount(), 3 + 11); // three category rows, eleven channels (markup and attachment samples too)
    EXPECT_GE(changed.count(), 2);

    // A voice channel does not become the remembered readable one; a text channel does.
    provider->selectChannel(*provider->getChannelById(kOffTopic));
    provider->selectChannel(*provider->getChannelById(kStudyRoom));
    runVoid(provider->fetchChannels(kAcademyB));
    EXPECT_EQ(provider->selectedChannel()->id, kLooseInB);
    // Academy A's channels are still found through the cache, in the order first seen.
    EXPECT_EQ(provider->getChannelById(kModChat)->name, QStringLiteral("mod-chat"));
    EXPECT_FALSE(provider->getChannelById(0));
    EXPECT_EQ(provider->getAcademyIdForChannel(kGeneral), kAcademyA);
    EXPECT_EQ(provider->getChannelIdsForAcademy(kAcademyA).first(), kAnnouncements);

    // Back to A: the cache shows at once, without a loading state, and the text channel is back.
    const auto back = startTask(provider->fetchChannels(kAcademyA));
    EXPECT_FALSE(provider->isLoading());
    EXPECT_EQ(provider->channelGroups().size(), 4);
    EXPECT_EQ(provider->selectedChannel()->id, kOffTopic);
    ASSERT_TRUE(QTest::qWaitFor([&] { return *back; }, kWaitMs));
}

TEST_F(ChannelProviderTest, StaleAnswersAreDroppedAndOlderCallersWaitForTheNewest)
{
    const QString path = QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA);
    fault(QStringLiteral("hold"), path);
    const auto first = startTask(provider->fetchChannels(kAcademyA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 1; }, kWaitMs));
    const auto second = startTask(provider->fetchChannels(kAcademyA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 2; }, kWaitMs));
    // The second answer lands while the first is still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return *second; }, kWaitMs));
    EXPECT_EQ(provider->channelGroups().size(), 4);
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first; }, kWaitMs));
    EXPECT_EQ(provider->channelGroups().size(), 4);

    // A then B: A's late answer never reaches the cache, and its caller resumes at once.
    fault(QStringLiteral("hold"), path);
    provider->clear();
    const auto a = startTask(provider->fetchChannels(kAcademyA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 3; }, kWaitMs));
    runVoid(provider->fetchChannels(kAcademyB));
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *a; }, kWaitMs));
    EXPECT_EQ(provider->selectedAcademyId(), kAcademyB);
    EXPECT_FALSE(provider->getChannelById(kGeneral));
    EXPECT_FALSE(provider->hasLoadedAcademy(kAcademyA));

    // A failed answer leaves groups and selection and still ends the load.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyB), 500);
    runVoid(provider->fetchChannels(kAcademyB, {.silent = true}));
    EXPECT_EQ(provider->allChannels().size(), 4 + 3); // four loose channels and the learning group's three
    EXPECT_FALSE(provider->isLoading());
}

TEST_F(ChannelProviderTest, ReordersSaveWithFallbackAndRestoreOnRefusal)
{
    runVoid(provider->fetchChannels(kAcademyA));
    // Dragging the first of three categories to the end lands it last.
    EXPECT_TRUE(run(provider->reorderCategories(0, 3)));
    const QList<qint64> dragged{kVoiceCategory, kStaffCategory, kGeneralCategory};
    EXPECT_EQ(categoryOrder(), dragged);
    EXPECT_EQ(serverCategoryOrder(), dragged);
    EXPECT_EQ(provider->categories().last().position, 2);
    EXPECT_FALSE(run(provider->moveCategoryPosition(kVoiceCategory, -1))); // already first: no request

    // A server without the order request: one update per category, in the new order.
    control(QStringLiteral("community/reorder"), {{QStringLiteral("refuse_with"), 405}});
    EXPECT_TRUE(run(provider->moveCategoryPosition(kGeneralCategory, -1)));
    const QList<qint64> stepped{kVoiceCategory, kGeneralCategory, kStaffCategory};
    EXPECT_EQ(categoryOrder(), stepped);
    EXPECT_EQ(requestsTo(QStringLiteral("PATCH"), QStringLiteral("/api/v1/categories/%1").arg(kStaffCategory)), 1);

    // Refused outright: the old order comes back and a quiet reload follows.
    control(QStringLiteral("community/reorder"), {{QStringLiteral("refuse_with"), 0}});
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/academies/%1/channels/reorder").arg(kAcademyA), 500);
    QSignalSpy changed(provider.get(), &ChannelProvider::changed);
    EXPECT_FALSE(run(provider->moveChannelPosition(kGeneral, +1)));
    EXPECT_GE(changed.count(), 2); // shown moved, then put back
    EXPECT_EQ(groupOf(kGeneralCategory).channels.first().id, kGeneral);
    const int reloads = requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA));
    timer.advance(ChannelProvider::silentRefreshDelayMs);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA)) == reloads + 1;
    }, kWaitMs));
}

TEST_F(ChannelProviderTest, MovesAndDeletesKeepLearningGroupsProtected)
{
    runVoid(provider->fetchChannels(kAcademyA));
    // A public channel moved into the private staff category turns private, on the server too.
    EXPECT_TRUE(run(provider->moveChannelToCategory(kOffTopic, kStaffCategory)));
    const Channel moved = *provider->getChannelById(kOffTopic);
    EXPECT_TRUE(moved.isPrivate);
    EXPECT_EQ(moved.categoryId, kStaffCategory);
    EXPECT_EQ(groupOf(kStaffCategory).channels.size(), 2);

    // Out to no category: public again, in the loose group at the front.
    EXPECT_TRUE(run(provider->moveChannelToCategory(kOffTopic, std::nullopt)));
    EXPECT_FALSE(provider->getChannelById(kOffTopic)->isPrivate);
    EXPECT_FALSE(provider->getChannelById(kOffTopic)->categoryId);
    EXPECT_FALSE(provider->channelGroups().first().category);

    protectedCategory = kStaffCategory;
    EXPECT_FALSE(run(provider->deleteCategory(kStaffCategory)));
    EXPECT_FALSE(provider->error());
    protectedCategory = 0;
    EXPECT_TRUE(run(provider->deleteCategory(kStaffCategory)));
    // Its channel joins the loose channels, without a category.
    EXPECT_FALSE(provider->getChannelById(kModChat)->categoryId);
    EXPECT_EQ(provider->categories().size(), 2);

    provider->selectChannel(*provider->getChannelById(kAnnouncements));
    EXPECT_TRUE(run(provider->deleteChannel(kAnnouncements)));
    EXPECT_NE(provider->selectedChannel()->id, kAnnouncements);

    // A failed write keeps the answer's message for the view.
    EXPECT_FALSE(run(provider->updateChannel(42, {.name = QStringLiteral("x")})));
    EXPECT_TRUE(provider->error());
}

TEST_F(ChannelProviderTest, SocketEventsPatchTheOpenAcademyAndCoalesceReloads)
{
    runVoid(provider->fetchChannels(kAcademyB));
    runVoid(provider->fetchChannels(kAcademyA));
    const QString listA = QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA);
    const int before = requestsTo(QStringLiteral("GET"), listA);

    // A burst of related events: one quiet reload, 150 ms after the last.
    for (int i = 0; i < 5; ++i) {
        provider->onWsEvent(channelEvent(QStringLiteral("ROLE_UPDATE"), {{QStringLiteral("academy_id"), kAcademyA}}));
        timer.advance(20);
    }
    timer.advance(ChannelProvider::silentRefreshDelayMs - 20 - 1); // 20 ms already passed since the fifth
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), listA), before);
    timer.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), listA) == before + 1; }, kWaitMs));
    EXPECT_FALSE(provider->isLoading());

    // Another academy's event only drops its cache entry.
    provider->onWsEvent(channelEvent(QStringLiteral("GROUP_UPDATE"), {{QStringLiteral("academy_id"), kAcademyB}}));
    EXPECT_FALSE(provider->getChannelById(kLooseInB));

    // An update without permission bits keeps the known bits; a moved channel lands in position order.
    const QJsonArray served = QJsonDocument::fromJson(http(listA, "GET")).array();
    QJsonObject general = served.at(1).toObject().value(QStringLiteral("channels")).toArray().at(0).toObject();
    general.insert(QStringLiteral("my_permissions"), 1024);
    provider->onWsEvent(channelEvent(QStringLiteral("CHANNEL_UPDATE"), general));
    general.remove(QStringLiteral("my_permissions"));
    general.insert(QStringLiteral("category_id"), kStaffCategory);
    general.insert(QStringLiteral("position"), 5);
    provider->onWsEvent(channelEvent(QStringLiteral("CHANNEL_UPDATE"), general));
    EXPECT_EQ(provider->getChannelById(kGeneral)->myPermissions, 1024);
    EXPECT_EQ(groupOf(kStaffCategory).channels.last().id, kGeneral);

    // Tags for an unknown channel change nothing and tell nobody.
    QSignalSpy changed(provider.get(), &ChannelProvider::changed);
    provider->onWsEvent(channelEvent(QStringLiteral("FORUM_TAGS_UPDATE"), {{QStringLiteral("channel_id"), 5}, {QStringLiteral("tags"), QJsonArray()}}));
    EXPECT_EQ(changed.count(), 0);

    // Deleting the selected channel selects the first readable one.
    provider->selectChannel(*provider->getChannelById(kModChat));
    provider->onWsEvent(channelEvent(QStringLiteral("CHANNEL_DELETE"), {{QStringLiteral("channel_id"), kModChat}}));
    EXPECT_EQ(provider->selectedChannel()->id, kAnnouncements);

    // A seamless hand-off while channels are shown changes nothing; a plain READY reloads quietly.
    const int beforeReady = requestsTo(QStringLiteral("GET"), listA);
    provider->onWsEvent(channelEvent(QStringLiteral("READY"), {{QStringLiteral("was_seamless_handoff"), true}}));
    provider->onWsEvent(channelEvent(QStringLiteral("READY"), {}));
    EXPECT_FALSE(provider->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), listA) == beforeReady + 1; }, kWaitMs));

    // Frames lost in a gap: the open academy reloads quietly, so no missed change stays missed.
    const int beforeGap = requestsTo(QStringLiteral("GET"), listA);
    provider->onResync(WsResync{WsResync::Reason::gap, 7, 9, 1});
    EXPECT_FALSE(provider->isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), listA) == beforeGap + 1; }, kWaitMs));
    EXPECT_EQ(provider->channelGroups().size(), 4);
}

TEST_F(ChannelProviderTest, FoldingAndClearNotifyOnlyOnChange)
{
    runVoid(provider->fetchChannels(kAcademyA));
    EXPECT_FALSE(provider->areAllCategoriesCollapsed());
    QSignalSpy changed(provider.get(), &ChannelProvider::changed);
    provider->collapseAllCategories();
    provider->collapseAllCategories();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(provider->areAllCategoriesCollapsed());
    EXPECT_EQ(provider->tree()->rowCount(), 1 + 3); // the loose channel and three folded headers
    provider->toggleCategoryCollapsed(kGeneralCategory);
    EXPECT_EQ(provider->tree()->rowCount(), 1 + 3 + 6); // General holds the markup and attachment samples too
    provider->expandAllCategories();
    provider->expandAllCategories();
    EXPECT_EQ(changed.count(), 3);

    // After clear, a late answer of an earlier fetch changes nothing.
    const QString path = QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA);
    fault(QStringLiteral("hold"), path);
    const auto late = startTask(provider->fetchChannels(kAcademyA, {.silent = true}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsTo(QStringLiteral("GET"), path) == 2; }, kWaitMs));
    provider->clear();
    releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *late; }, kWaitMs));
    EXPECT_TRUE(provider->channelGroups().isEmpty());
    EXPECT_EQ(provider->tree()->rowCount(), 0);
    EXPECT_FALSE(provider->selectedChannel());
}

} // namespace
