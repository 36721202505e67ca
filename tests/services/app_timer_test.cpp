#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"
#include "utils/manual_app_timer.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Fired {
    QString name;
    qint64 atMs;
    bool operator==(const Fired &) const = default;
};

void PrintTo(const Fired &f, std::ostream *os)
{
    *os << f.name.toStdString() << "@" << f.atMs;
}

QCoro::Task<void> awaitInto(Deferred<int> deferred, QList<int> *out)
{
    out->append(co_await deferred);
}

QCoro::Task<void> waitThenMark(AppTimer &timer, int ms, bool *done)
{
    co_await timer.wait(ms);
    *done = true;
}

} // namespace

TEST(ManualAppTimer, FiresDueCallbacksInOrderWithTheClockAtEachDueTime)
{
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC);
    QList<Fired> fired;
    {
        ManualAppTimer timer(start);
        EXPECT_EQ(&AppTimer::current(), &timer);
        EXPECT_EQ(AppClock::nowUtc(), start);
        auto mark = [&](const QString &name) {
            return [&fired, name, start] { fired.append({name, AppClock::nowMs() - start.toMSecsSinceEpoch()}); };
        };
        AppTimer &t = AppTimer::current();
        t.schedule(300, mark(QStringLiteral("c")));
        const AppTimer::Id repeating = t.scheduleRepeating(150, mark(QStringLiteral("r")));
        t.schedule(100, [&, mark] {
            mark(QStringLiteral("a"))();
            t.schedule(50, mark(QStringLiteral("a2"))); // falls due within the same step
        });
        t.schedule(100, mark(QStringLiteral("b")));
        t.cancel(t.schedule(200, mark(QStringLiteral("cancelled"))));
        EXPECT_EQ(timer.msUntilNext(), 100);

        timer.advance(299);
        EXPECT_EQ(fired, (QList<Fired>{{"a", 100}, {"b", 100}, {"r", 150}, {"a2", 150}}));
        EXPECT_EQ(timer.elapsedMs(), 299);
        EXPECT_EQ(AppClock::nowUtc(), start.addMSecs(299));

        fired.clear();
        timer.advance(1);
        EXPECT_EQ(fired, (QList<Fired>{{"c", 300}, {"r", 300}}));

        t.cancel(repeating);
        fired.clear();
        timer.advance(10000);
        EXPECT_TRUE(fired.isEmpty());
        EXPECT_EQ(timer.pendingCount(), 0);
        EXPECT_EQ(timer.msUntilNext(), -1);
    }
    EXPECT_NE(dynamic_cast<SystemAppTimer *>(&AppTimer::current()), nullptr);
    EXPECT_GT(AppClock::nowUtc().date().year(), 2024);
}

TEST(ManualAppTimer, WaitResumesTheCoroutineExactlyAtTheDelay)
{
    ManualAppTimer timer;
    bool done = false;
    waitThenMark(timer, 350, &done);
    timer.advance(349);
    EXPECT_FALSE(done);
    timer.advance(1);
    EXPECT_TRUE(done);
}

TEST(Deferred, EveryWaiterGetsTheFirstValueInTheOrderTheyWaited)
{
    Deferred<int> deferred;
    QList<int> results;
    awaitInto(deferred, &results);
    awaitInto(deferred, &results);
    EXPECT_TRUE(results.isEmpty());
    deferred.resolve(7);
    deferred.resolve(8);
    awaitInto(deferred, &results); // already resolved: no suspension
    EXPECT_EQ(results, (QList<int>{7, 7, 7}));
}

TEST(SystemAppTimer, RunsCallbacksOnTheEventLoopAndHonoursCancel)
{
    SystemAppTimer timer;
    bool cancelledRan = false;
    bool laterRan = false;
    int repeats = 0;
    timer.cancel(timer.schedule(1, [&] { cancelledRan = true; }));
    timer.schedule(20, [&] { laterRan = true; });
    AppTimer::Id repeating = 0;
    repeating = timer.scheduleRepeating(1, [&] {
        if (++repeats == 3)
            timer.cancel(repeating); // a callback may cancel its own timer
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterRan && repeats >= 3; }, 5000));
    EXPECT_FALSE(cancelledRan);
    bool last = false;
    timer.schedule(5, [&] { last = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return last; }, 5000));
    EXPECT_EQ(repeats, 3);
}
