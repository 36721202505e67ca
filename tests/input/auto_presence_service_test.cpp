#include "input_test_support.h"
#include "services/auto_presence_service.h"
#include "utils/preference_store.h"

#include <gtest/gtest.h>

namespace {

// Records every announcement as "idle auto", "dnd manual" or "mode alerts_only".
class AutoPresenceTest : public ::testing::Test {
protected:
    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    AutoPresenceService presence{&timer};
    QStringList said;

    void SetUp() override { PreferenceStore::setShared(prefs); }
    void TearDown() override
    {
        presence.reset();
        PreferenceStore::setShared(nullptr);
    }

    void start(std::optional<QString> manual = std::nullopt, QString server = QStringLiteral("online"),
               QString account = QStringLiteral("1"))
    {
        presence.onClientModeChanged = [this](const QString &mode) { said.append("mode " + mode); };
        ASSERT_TRUE(runInputVoid(
            presence.init(manual, server,
                          [this](const QString &status, const QString &, bool manualChange) {
                              said.append(status + (manualChange ? " manual" : " auto"));
                          },
                          account),
            timer));
        said.clear();
    }
    QStringList take() { return std::exchange(said, {}); }
};

TEST_F(AutoPresenceTest, IdleAfterFiveQuietMinutesAndOnlineOnTheNextMove)
{
    start();
    timer.advance(299000);
    EXPECT_TRUE(take().isEmpty());
    timer.advance(10000);
    EXPECT_EQ(take(), (QStringList{"mode full", "idle auto"}));
    presence.onUserActivity();
    EXPECT_EQ(take(), QStringList{"online auto"});
}

TEST_F(AutoPresenceTest, ActivityCountsAtMostOnceASecond)
{
    start();
    timer.advance(900);
    presence.onUserActivity(); // within the second: not counted
    timer.advance(299100 - 900 + 1000);
    EXPECT_EQ(take(), (QStringList{"mode full", "idle auto"}));
}

TEST_F(AutoPresenceTest, DoNotDisturbNeverGoesIdleAndHidingOnlyLowersTheMode)
{
    start(QStringLiteral("dnd"));
    timer.advance(600000);
    EXPECT_TRUE(take().isEmpty());
    presence.setWindowClosed(true);
    EXPECT_EQ(take(), QStringList{"mode alerts_only"});
}

TEST_F(AutoPresenceTest, ACallKeepsTheUserOnlineUntilItEndsBehindAHiddenWindow)
{
    start();
    presence.setInCall(true);
    EXPECT_EQ(take(), QStringList{"mode full"});
    presence.setWindowClosed(true);
    EXPECT_TRUE(take().isEmpty());
    presence.setInCall(false);
    EXPECT_EQ(take(), (QStringList{"idle auto", "mode alerts_only"}));
    presence.setWindowClosed(false);
    EXPECT_EQ(take(), (QStringList{"mode full", "online auto"}));
}

TEST_F(AutoPresenceTest, AStatusPickedOfflineReachesTheServerAsAManualChange)
{
    start();
    presence.updateConnectionState(false, true, false);
    EXPECT_EQ(presence.effectiveDisplayStatus(), "offline");
    presence.setManualStatus(QStringLiteral("dnd"));
    take();
    presence.syncOnReconnect();
    EXPECT_EQ(take(), (QStringList{"mode full", "dnd manual"}));
    presence.syncOnReconnect();
    EXPECT_EQ(take(), (QStringList{"mode full", "dnd auto"}));
}

TEST_F(AutoPresenceTest, RemoteReportsYieldToARecentLocalPick)
{
    start();
    presence.setManualStatus(QStringLiteral("dnd"));
    timer.advance(2000);
    presence.syncFromRemoteSelfStatus(QStringLiteral("online"), {});
    EXPECT_EQ(presence.manualStatus(), "dnd");
    timer.advance(3000);
    presence.syncFromRemoteSelfStatus(QStringLiteral("online"), {});
    EXPECT_EQ(presence.manualStatus(), "online");
    EXPECT_EQ(prefs->values.value(AutoPresenceService::statusKey).toString(), "online");

    // An idle the server saw by itself never overrides a local "online".
    presence.syncFromRemoteSelfStatus(QStringLiteral("idle"), {});
    EXPECT_EQ(presence.manualStatus(), "online");
    presence.syncFromRemoteSelfStatus(QStringLiteral("online"), QStringLiteral("idle"));
    EXPECT_EQ(presence.manualStatus(), "idle");
    presence.syncFromRemoteSelfStatus(QStringLiteral("dnd"), {}, true);
    EXPECT_EQ(presence.manualStatus(), "idle");
}

TEST_F(AutoPresenceTest, StoredStatusesAreNormalised)
{
    struct PresenceStoredCase {
        const char *stored;
        const char *expected;
    };
    for (const PresenceStoredCase &c : {PresenceStoredCase{"offline", "invisible"}, PresenceStoredCase{"busy", "online"},
                                        PresenceStoredCase{"idle", "idle"}}) {
        presence.reset();
        prefs->values = {{AutoPresenceService::statusKey, c.stored}, {AutoPresenceService::accountKey, "1"}};
        start(std::nullopt, QStringLiteral("dnd"));
        EXPECT_EQ(presence.manualStatus(), c.expected) << c.stored;
    }
}

TEST_F(AutoPresenceTest, QuitAnnouncesOfflineUnlessInvisible)
{
    start();
    presence.notifyOfflineOnQuit();
    EXPECT_EQ(take(), QStringList{"offline auto"});
    presence.setManualStatus(QStringLiteral("invisible"));
    take();
    presence.notifyOfflineOnQuit();
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(AutoPresenceTest, ASocketDropShowsOfflineAfterTheGraceUnlessHandedOff)
{
    start();
    presence.updateConnectionState(true, false, false);
    timer.advance(10000);
    EXPECT_EQ(presence.effectiveDisplayStatus(), "online");
    presence.updateConnectionState(false, false, false);
    timer.advance(3499);
    EXPECT_EQ(presence.effectiveDisplayStatus(), "online");
    timer.advance(1);
    EXPECT_EQ(presence.effectiveDisplayStatus(), "offline");
    presence.updateConnectionState(false, false, true);
    EXPECT_EQ(presence.effectiveDisplayStatus(), "online");
}

TEST_F(AutoPresenceTest, AnotherAccountNeverInheritsTheManualStatus)
{
    start(std::nullopt, QStringLiteral("online"), QStringLiteral("1"));
    presence.setManualStatus(QStringLiteral("dnd"));
    presence.reset();
    ASSERT_EQ(presence.manualStatus(), "dnd"); // kept for the same account's next sign-in

    start(std::nullopt, QStringLiteral("online"), QStringLiteral("2"));
    EXPECT_EQ(presence.manualStatus(), "online");
    EXPECT_EQ(prefs->values.value(AutoPresenceService::accountKey).toString(), "2");
    EXPECT_EQ(prefs->values.value(AutoPresenceService::statusKey).toString(), "online");

    // The first account comes back: its stored pick is gone, its server copy applies.
    presence.reset();
    start(std::nullopt, QStringLiteral("idle"), QStringLiteral("1"));
    EXPECT_EQ(presence.manualStatus(), "idle");
}

TEST_F(AutoPresenceTest, AResetDuringASlowStartEndsThatStart)
{
    prefs->holdOpen();
    bool announced = false;
    auto task = presence.init(std::nullopt, QStringLiteral("online"),
                              [&](const QString &, const QString &, bool) { announced = true; }, QStringLiteral("1"));
    presence.reset();
    prefs->releaseOpen();
    runInputVoid(std::move(task), timer);
    EXPECT_FALSE(announced);
    EXPECT_FALSE(presence.isStarted());
}

} // namespace
