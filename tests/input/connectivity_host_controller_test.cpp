#include "input_test_support.h"
#include "utils/deferred.h"
#include "views/connectivity/connectivity_host_controller.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The chip's sources as plain values the test sets; a change is announced like a source's.
class ConnectivityHostTest : public ::testing::Test {
protected:
    ManualAppTimer timer;
    ConnectivityStatus reachability = ConnectivityStatus::online;
    bool signedIn = true;
    bool socketConnected = true;
    bool slow = false;
    int retries = 0;
    std::optional<Deferred<bool>> retryGate;
    std::unique_ptr<ConnectivityHostController> host;

    void SetUp() override
    {
        ConnectivityHostController::Sources s;
        s.reachability = [this] { return reachability; };
        s.signedIn = [this] { return signedIn; };
        s.socketConnected = [this] { return socketConnected; };
        s.slowReveal = [this] { return slow; };
        s.retry = [this]() -> QCoro::Task<void> {
            ++retries;
            if (retryGate)
                co_await *retryGate;
        };
        host = std::make_unique<ConnectivityHostController>(s, &timer);
    }
    // A source notified; the queued update runs at the end of the event.
    void changed()
    {
        host->queueUpdate();
        QCoreApplication::processEvents();
    }
    std::optional<ConnectionIndicatorState> shown() const { return host->chipShown() ? std::optional(host->chipState()) : std::nullopt; }
};

TEST(ConnectionIndicatorStateTest, ReachabilityFirstThenTheSession)
{
    using S = ConnectivityStatus;
    using I = ConnectionIndicatorState;
    struct IndicatorCase {
        S reachability;
        bool signedIn;
        bool socket;
        I expected;
    };
    for (const IndicatorCase &c : {IndicatorCase{S::offline, true, true, I::offline}, IndicatorCase{S::serverDown, true, false, I::serverDown},
                                   IndicatorCase{S::online, true, false, I::connecting}, IndicatorCase{S::connecting, true, true, I::connected},
                                   IndicatorCase{S::connecting, false, false, I::connected}, IndicatorCase{S::online, false, false, I::connected}})
        EXPECT_EQ(connectionIndicatorState(c.reachability, c.signedIn, c.socket), c.expected) << int(c.reachability) << c.signedIn << c.socket;
}

TEST_F(ConnectivityHostTest, OfflineShowsAtOnceAndConnectedStaysTwoAndAHalfSeconds)
{
    reachability = ConnectivityStatus::offline;
    changed();
    EXPECT_EQ(shown(), ConnectionIndicatorState::offline);
    reachability = ConnectivityStatus::online;
    socketConnected = false;
    changed();
    EXPECT_EQ(shown(), ConnectionIndicatorState::connecting); // a visible chip turns at once
    socketConnected = true;
    changed();
    EXPECT_EQ(shown(), ConnectionIndicatorState::connected);
    timer.advance(2499);
    EXPECT_EQ(shown(), ConnectionIndicatorState::connected);
    timer.advance(1);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(ConnectivityHostTest, ASocketDropShowsOnlyAfterItsDelay)
{
    socketConnected = false;
    changed();
    timer.advance(3499);
    EXPECT_EQ(shown(), std::nullopt);
    socketConnected = true;
    changed();
    timer.advance(10000);
    EXPECT_EQ(shown(), std::nullopt) << "recovered in time: nothing ever shows";

    slow = true; // a call or a hand-off
    socketConnected = false;
    changed();
    timer.advance(7999);
    EXPECT_EQ(shown(), std::nullopt);
    timer.advance(1);
    EXPECT_EQ(shown(), ConnectionIndicatorState::connecting);
}

TEST_F(ConnectivityHostTest, BurstsOfNotificationsYieldOneUpdate)
{
    QSignalSpy details(host.get(), &ConnectivityHostController::detailsChanged);
    for (int i = 0; i < 5; ++i)
        host->queueUpdate();
    QCoreApplication::processEvents();
    EXPECT_EQ(details.count(), 1);
}

TEST_F(ConnectivityHostTest, OpenDetailsKeepTheRestoredChipUntilTheyClose)
{
    reachability = ConnectivityStatus::offline;
    changed();
    ASSERT_TRUE(host->openDetails());
    EXPECT_FALSE(host->openDetails());
    reachability = ConnectivityStatus::online;
    changed();
    timer.advance(10000);
    EXPECT_EQ(shown(), ConnectionIndicatorState::connected);
    host->detailsClosed();
    timer.advance(2499);
    EXPECT_EQ(shown(), ConnectionIndicatorState::connected);
    timer.advance(1);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(ConnectivityHostTest, DisablingHidesEverythingAndStopsTheTimers)
{
    socketConnected = false;
    changed();
    host->setEnabled(false);
    timer.advance(10000);
    EXPECT_EQ(shown(), std::nullopt);
    host->offlineActionBlocked();
    EXPECT_FALSE(host->blockedNotice());
    EXPECT_EQ(timer.pendingCount(), 0);
}

TEST_F(ConnectivityHostTest, RetryIsIgnoredWhileRunning)
{
    retryGate = Deferred<bool>();
    host->retry();
    EXPECT_TRUE(host->retrying());
    host->retry();
    EXPECT_EQ(retries, 1);
    retryGate->resolve(true);
    EXPECT_FALSE(host->retrying());
}

TEST(ConnectionDetailsPlacementTest, PanelStaysInsideTheWindow)
{
    ConnectionDetailsPlacementInput wide;
    wide.screen = QSizeF(1280, 800);
    wide.anchor = QRectF(560, 4, 160, 44);
    ConnectionDetailsPlacement p = connectionDetailsPlacement(wide);
    EXPECT_FALSE(p.compact);
    EXPECT_DOUBLE_EQ(p.width, 360);
    EXPECT_DOUBLE_EQ(p.x, 460);
    EXPECT_DOUBLE_EQ(p.y, 48);

    wide.screen = QSizeF(1280, 300); // short: never lower than 260 above the bottom
    wide.anchor = QRectF(1200, 60, 80, 44);
    p = connectionDetailsPlacement(wide);
    EXPECT_DOUBLE_EQ(p.y, 40);
    EXPECT_DOUBLE_EQ(p.x, 1280 - 360 - 16);
    wide.screen = QSizeF(1280, 270);
    EXPECT_DOUBLE_EQ(connectionDetailsPlacement(wide).y, 16);

    ConnectionDetailsPlacementInput phone;
    phone.screen = QSizeF(390, 844);
    p = connectionDetailsPlacement(phone);
    EXPECT_TRUE(p.compact);
    EXPECT_DOUBLE_EQ(p.width, 358);
    EXPECT_DOUBLE_EQ(p.y, 48);
}

} // namespace
