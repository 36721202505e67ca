#include "community_backend.h"
#include "l10n/app_localizations.h"
#include "providers/channel_provider.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/onboarding_provider.h"
#include "providers/voice_provider.h"
#include "views/academy/channel_sidebar_state.h"

#include <QCoroTimer>

namespace {
constexpr qint64 kSampleUser = 1200000000000000001;
constexpr qint64 kSidebarOffTopic = 1300000000000000003;
constexpr qint64 kSidebarModChat = 1300000000000000008;
constexpr qint64 kSidebarStaff = 1310000000000000003;
constexpr qint64 kSidebarGeneral = 1310000000000000001;

Academy sidebarAcademy(qint64 id, qint64 ownerId)
{
    Academy a;
    a.id = id;
    a.ownerId = ownerId;
    return a;
}

QStringList sectionKeys(const ChannelSidebarState &state)
{
    QStringList keys;
    for (const QVariant &s : state.sections()) {
        QStringList ids;
        for (const QVariant &c : s.toMap().value(QStringLiteral("channels")).toList())
            ids << c.toMap().value(QStringLiteral("name")).toString();
        keys << s.toMap().value(QStringLiteral("key")).toString() + QLatin1Char('=') + ids.join(QLatin1Char(','));
    }
    return keys;
}

class ChannelSidebarStateTest : public CommunityBackend {
protected:
    void SetUp() override
    {
        CommunityBackend::SetUp();
        AppLocalizations::load(QStringLiteral("en"));
        ChannelProvider::Dependencies deps;
        deps.timer = &timer;
        channels = std::make_unique<ChannelProvider>(std::move(deps));
        runVoid(channels->fetchChannels(kAcademyA));
        state = std::make_unique<ChannelSidebarState>();
        state->setConfirm([this](ConfirmRequest request) -> QCoro::Task<std::optional<bool>> {
            asked.append(request.title + QLatin1Char('|') + request.message);
            co_return answer;
        });
        state->setToast([this](bool success, const QString &text) {
            toasts.append((success ? QStringLiteral("ok: ") : QStringLiteral("error: ")) + text);
        });
        state->setStores({channels.get(), &members, &onboarding, &voice, &groups});
        state->setCurrentUserId(kSampleUser);
        state->setAcademy(sidebarAcademy(kAcademyA, kSampleUser));
    }
    void TearDown() override
    {
        state.reset();
        channels.reset();
        CommunityBackend::TearDown();
    }

    std::unique_ptr<ChannelProvider> channels;
    MemberProvider members;
    OnboardingProvider onboarding;
    VoiceProvider voice;
    GroupProvider groups;
    std::unique_ptr<ChannelSidebarState> state;
    std::optional<bool> answer = true;
    QStringList asked;
    QStringList toasts;
};
} // namespace

TEST_F(ChannelSidebarStateTest, SearchFiltersAndEnterOpensTheFirstMatch)
{
    QSignalSpy rebuilt(state.get(), &ChannelSidebarState::rebuilt);
    QSignalSpy opened(state.get(), &ChannelSidebarState::channelSelected);
    state->searchChanged(QStringLiteral("  OFF-t "));
    EXPECT_EQ(state->searchQuery(), QStringLiteral("off-t"));
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(sectionKeys(*state), QStringList{QStringLiteral("cat_group_%1=off-topic").arg(kSidebarGeneral)});
    state->searchSubmitted();
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), QString::number(kSidebarOffTopic));

    state->searchChanged(QStringLiteral("no such room"));
    EXPECT_EQ(state->content(), QStringLiteral("empty_search"));
    state->searchSubmitted();
    EXPECT_EQ(opened.count(), 1);
    state->searchCleared();
    EXPECT_EQ(state->content(), QStringLiteral("sections"));
    EXPECT_EQ(state->searchText(), QString());
    // While searching every section is first and last: nothing offers to move.
    state->searchChanged(QStringLiteral("o"));
    for (const QVariant &s : state->sections()) {
        EXPECT_TRUE(s.toMap().value(QStringLiteral("isFirst")).toBool());
        EXPECT_TRUE(s.toMap().value(QStringLiteral("isLast")).toBool());
    }
}

TEST_F(ChannelSidebarStateTest, EscapeAndAnotherAcademyClearTheSearch)
{
    QSignalSpy dropFocus(state.get(), &ChannelSidebarState::focusDropRequested);
    state->searchChanged(QStringLiteral("gen"));
    EXPECT_TRUE(state->handleEscape(true));
    EXPECT_EQ(state->searchQuery(), QString());
    EXPECT_EQ(state->searchText(), QString());
    EXPECT_EQ(dropFocus.count(), 0); // the field keeps the focus
    EXPECT_TRUE(state->handleEscape(true));
    EXPECT_EQ(dropFocus.count(), 1);
    EXPECT_FALSE(state->handleEscape(false));

    // Only spaces: no query, so Escape leaves the field at once and keeps the spaces.
    state->searchChanged(QStringLiteral("   "));
    EXPECT_TRUE(state->handleEscape(true));
    EXPECT_EQ(dropFocus.count(), 2);
    EXPECT_EQ(state->searchText(), QStringLiteral("   "));

    state->searchChanged(QStringLiteral("gen"));
    state->setAcademy(sidebarAcademy(kAcademyA, kSampleUser)); // the same academy keeps it
    EXPECT_EQ(state->searchQuery(), QStringLiteral("gen"));
    state->setAcademy(sidebarAcademy(kAcademyB, 1));
    EXPECT_EQ(state->searchQuery(), QString());
    EXPECT_EQ(state->searchText(), QString());
}

TEST_F(ChannelSidebarStateTest, RebuildsOnStoresButOnTheCallEngineOnlyWhenInCallFlips)
{
    QSignalSpy rebuilt(state.get(), &ChannelSidebarState::rebuilt);
    voice.isJoining = true; // joining counts as in a call
    voice.notify();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(state->isInCall());
    voice.currentVoiceChannelId = 1300000000000000005;
    voice.isJoining = false;
    voice.notify();
    voice.participantsByChannel.insert(1300000000000000005, {kSampleUser}); // speaking, mutes, people
    voice.notify();
    EXPECT_EQ(rebuilt.count(), 1);
    voice.currentVoiceChannelId.reset();
    voice.notify();
    EXPECT_EQ(rebuilt.count(), 2);

    emit onboarding.changed();
    emit members.changed();
    emit groups.changed();
    channels->toggleCategoryCollapsed(kSidebarStaff);
    EXPECT_EQ(rebuilt.count(), 6);
    EXPECT_EQ(state->revision(), rebuilt.count() + 3); // the set-up's stores, user and academy were rebuilds too

    // Another channel store instance: the old one no longer reaches the sidebar.
    ChannelProvider other;
    state->setStores({&other, &members, &onboarding, &voice, &groups});
    const int afterSwap = rebuilt.count();
    channels->toggleCategoryCollapsed(kSidebarStaff);
    EXPECT_EQ(rebuilt.count(), afterSwap);
    other.toggleCategoryCollapsed(kSidebarStaff);
    EXPECT_EQ(rebuilt.count(), afterSwap + 1);
}

TEST_F(ChannelSidebarStateTest, DeleteChannelAsksFirstAndEndsInAToast)
{
    answer = false;
    runVoid(state->handleDeleteChannel(kSidebarModChat));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Delete channel|Delete #mod-chat")));
    EXPECT_EQ(requestsTo(QStringLiteral("DELETE"), QStringLiteral("/api/v1/channels/%1").arg(kSidebarModChat)), 0);
    EXPECT_TRUE(toasts.isEmpty());

    answer = true;
    runVoid(state->handleDeleteChannel(kSidebarModChat));
    EXPECT_FALSE(channels->getChannelById(kSidebarModChat));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("ok: Channel deleted")});

    // A group's protected channel is never offered: no question, no request.
    LearningGroupInfo group;
    group.id = 4;
    group.assignmentsChannelId = kSidebarOffTopic;
    groups.groups.insert(kAcademyA, {group});
    runVoid(state->handleDeleteChannel(kSidebarOffTopic));
    EXPECT_EQ(asked.size(), 2);
    // ...and its row offers neither delete nor a move to another category.
    bool seen = false;
    for (const QVariant &s : state->sections()) {
        for (const QVariant &c : s.toMap().value(QStringLiteral("channels")).toList()) {
            const QVariantMap channel = c.toMap();
            if (channel.value(QStringLiteral("id")).toString() != QString::number(kSidebarOffTopic))
                continue;
            seen = true;
            EXPECT_TRUE(channel.value(QStringLiteral("isProtected")).toBool());
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(ChannelSidebarStateTest, WithoutTheRightNothingIsAskedOrSent)
{
    state->setAcademy(sidebarAcademy(kAcademyA, 1)); // no longer the owner, and no member record
    EXPECT_FALSE(state->canManageChannels());
    QSignalSpy moveDialog(state.get(), &ChannelSidebarState::moveChannelDialogRequested);
    runVoid(state->handleDeleteChannel(kSidebarModChat));
    runVoid(state->handleDeleteCategory(kSidebarStaff));
    state->handleMoveChannelUp(kSidebarModChat);
    state->handleMoveCategoryDown(kSidebarGeneral);
    state->handleMoveChannelToCategory(kSidebarModChat);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(moveDialog.count(), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/%1/channels/reorder").arg(kAcademyA)), 0);
}

TEST_F(ChannelSidebarStateTest, DeleteCategoryRefusedByTheStoreShowsTheFallback)
{
    // A learning group owns the category although the category carries no group id: the
    // store refuses without a server text.
    ChannelProvider::Dependencies deps;
    deps.timer = &timer;
    deps.groups.groupForCategory = [](qint64 id) -> std::optional<ChannelOrganizeRules::OwningGroup> {
        if (id == kSidebarStaff)
            return ChannelOrganizeRules::OwningGroup{9, QStringLiteral("Staff group")};
        return std::nullopt;
    };
    ChannelProvider guarded(std::move(deps));
    runVoid(guarded.fetchChannels(kAcademyA));
    state->setStores({&guarded, &members, &onboarding, &voice, &groups});
    runVoid(state->handleDeleteCategory(kSidebarStaff));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("error: Couldn't delete category")});

    runVoid(state->handleDeleteCategory(kSidebarGeneral));
    EXPECT_EQ(toasts.last(), QStringLiteral("ok: Category deleted"));
}

TEST_F(ChannelSidebarStateTest, ASidebarGoneDuringTheQuestionDoesNothing)
{
    state->setConfirm([](ConfirmRequest) -> QCoro::Task<std::optional<bool>> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0)); // answers on the next turn of the loop
        co_return true;
    });
    const auto done = startTask(state->handleDeleteChannel(kSidebarModChat));
    state.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
    EXPECT_TRUE(channels->getChannelById(kSidebarModChat).has_value());
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(ChannelSidebarStateTest, ReordersAreOptimisticAndARefusalIsReported)
{
    state->handleMoveChannelDown(kSidebarOffTopic);
    const QList<Channel> general = channels->channelGroups()[1].channels;
    EXPECT_EQ(general[2].id, kSidebarOffTopic); // moved at once
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/academies/%1/categories/reorder").arg(kAcademyA), 500);
    const QList<ChannelGroup> before = channels->channelGroups();
    state->handleMoveCategoryUp(kSidebarStaff);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, kWaitMs));
    EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("error: ")));
    EXPECT_EQ(channels->channelGroups().last().category->id, kSidebarStaff); // put back
}
