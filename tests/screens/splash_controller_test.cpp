#include "config/motion_policy.h"
#include "screens/splash_controller.h"
#include "utils/deferred.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// A session restore that ends after `ms` (never when negative) and then signs the user in
// when `signsIn`.
QCoro::Task<void> splashRestoreAfter(AppTimer *timer, int ms, QObject *store, bool signsIn)
{
    if (ms < 0) {
        co_await Deferred<bool>(); // never resolved
        co_return;
    }
    co_await timer->wait(ms);
    if (signsIn)
        store->setProperty("isAuthenticated", true);
}

QCoro::Task<std::optional<QString>> splashPayloadAfter(AppTimer *timer, int ms, std::optional<QString> payload)
{
    if (ms < 0) {
        co_await Deferred<bool>();
        co_return std::nullopt;
    }
    co_await timer->wait(ms);
    co_return payload;
}

struct SplashCase {
    const char *name;
    int restoreMs;               // -1: never ends
    bool signsIn;
    int payloadMs;               // -1: never answers
    std::optional<QString> payload;
    bool pendingLaunchPayload;
    bool pendingLink;
    bool reducedMotion;
    qint64 handOverMs;
    bool authenticated;
};

class SplashControllerTest : public ::testing::Test {
protected:
    void TearDown() override { MotionPolicy::setOverride(std::nullopt); }
    ManualAppTimer timer;
};

TEST_F(SplashControllerTest, HandsOverOnceAfterItsWaitsAndMinimumTime)
{
    const QList<SplashCase> cases = {
        {"fast restore, nothing pending: 850 ms", 10, true, 0, std::nullopt, false, false, false, 850, true},
        {"no session: 850 ms, signed out", 10, false, 0, std::nullopt, false, false, false, 850, false},
        {"deep link pending: 150 ms", 10, true, 0, std::nullopt, false, true, false, 150, true},
        {"pending launch payload: 150 ms", 10, false, 0, std::nullopt, true, false, false, 150, false},
        {"launch notification: 150 ms", 20, true, 30, QStringLiteral("{\"channel\":1}"), false, false, false, 150, true},
        {"empty payload counts as none", 0, true, 0, QString(), false, false, false, 850, true},
        {"reduced motion: 150 ms", 10, true, 0, std::nullopt, false, false, true, 150, true},
        {"slow restore with a link: as soon as it ends", 1000, true, 0, std::nullopt, false, true, false, 1000, true},
        {"restore never ends: 4 s, signed out", -1, true, 0, std::nullopt, false, false, false, 4000, false},
        {"payload never answers: 2 s more", 0, true, -1, std::nullopt, false, false, false, 2000, true},
        {"both stall: 6 s", -1, true, -1, std::nullopt, false, false, false, 6000, false},
        {"restore ends after the limit: not revised", 5000, true, 0, std::nullopt, false, false, false, 4000, false},
    };
    for (const SplashCase &c : cases) {
        SCOPED_TRACE(c.name);
        MotionPolicy::setOverride(c.reducedMotion);
        QObject store;
        store.setProperty("isAuthenticated", false);
        SplashController splash;
        splash.setAuthProvider(&store);
        AppTimer *t = &timer;
        splash.setSessionInit([t, &store, c] { return splashRestoreAfter(t, c.restoreMs, &store, c.signsIn); });
        splash.setLaunchSources({[t, c] { return splashPayloadAfter(t, c.payloadMs, c.payload); },
                                 [c] { return c.pendingLaunchPayload; }, [c] { return c.pendingLink; }});
        QList<std::pair<qint64, bool>> handOvers;
        const qint64 begin = timer.elapsedMs();
        QObject::connect(&splash, &SplashController::authenticated, [&] { handOvers.append({timer.elapsedMs() - begin, true}); });
        QObject::connect(&splash, &SplashController::unauthenticated, [&] { handOvers.append({timer.elapsedMs() - begin, false}); });

        splash.start();
        splash.start(); // runs once
        timer.advance(c.handOverMs - 1);
        EXPECT_TRUE(handOvers.isEmpty());
        timer.advance(1);
        ASSERT_EQ(handOvers.size(), 1);
        EXPECT_EQ(handOvers.first(), (std::pair<qint64, bool>{c.handOverMs, c.authenticated}));
        EXPECT_TRUE(splash.finished());
        timer.advance(10000);
        EXPECT_EQ(handOvers.size(), 1);
    }
}

// Gone while it waits: nothing is called.
TEST_F(SplashControllerTest, ADestroyedSplashCallsNothing)
{
    MotionPolicy::setOverride(false);
    QObject store;
    int handOvers = 0;
    {
        SplashController splash;
        splash.setAuthProvider(&store);
        AppTimer *t = &timer;
        splash.setSessionInit([t, &store] { return splashRestoreAfter(t, 100, &store, true); });
        QObject::connect(&splash, &SplashController::authenticated, [&] { ++handOvers; });
        QObject::connect(&splash, &SplashController::unauthenticated, [&] { ++handOvers; });
        splash.start();
        timer.advance(500);
    }
    timer.advance(10000);
    EXPECT_EQ(handOvers, 0);
}

TEST_F(SplashControllerTest, MinimumDisplayTime)
{
    EXPECT_EQ(SplashController::minimumDisplayFor(false, false), 850);
    EXPECT_EQ(SplashController::minimumDisplayFor(true, false), 150);
    EXPECT_EQ(SplashController::minimumDisplayFor(false, true), 150);
}

} // namespace
