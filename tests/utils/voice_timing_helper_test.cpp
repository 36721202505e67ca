#include "clock_fixture.h"
#include "utils/voice_timing_helper.h"

#include <QJsonDocument>
#include <cmath>
#include <limits>

using namespace std::chrono;

namespace {
class VoiceTiming : public ClockFixture {
protected:
    void SetUp() override { setNow(QDateTime::fromMSecsSinceEpoch(kNow, Qt::UTC)); }
    static constexpr qint64 kNow = 1'700'000'000'500; // 2023-11-14T22:13:20.500Z
};
} // namespace

TEST_F(VoiceTiming, NormalizesEveryKindOfStartTime)
{
    const struct {
        QVariant value;
        qint64 expected;
    } cases[] = {
        {QVariant(), 0},
        {QVariant::fromValue(nullptr), 0},
        {QVariant(qint64(9'999'999'999)), 9'999'999'999'000},
        {QVariant(qint64(10'000'000'000)), 10'000'000'000},
        {QVariant(-5), 0},
        {QVariant(0), 0},
        {QVariant(1'600'000'000), 1'600'000'000'000},
        {QVariant(1'600'000'000.9), 1'600'000'000'000},
        {QVariant(std::nan("")), 0},
        {QVariant(std::numeric_limits<double>::infinity()), 0},
        {QVariant(1e300), std::numeric_limits<qint64>::max()},
        {QVariant(-1e300), 0},
        {QVariant(std::numeric_limits<qulonglong>::max()), std::numeric_limits<qint64>::max()},
        {QVariant(QStringLiteral(" 1600000000 ")), 1'600'000'000'000},
        {QVariant(QStringLiteral("1.6e9")), 1'600'000'000'000},
        {QVariant(QStringLiteral("1600000000000")), 1'600'000'000'000},
        {QVariant(QStringLiteral("2023-11-14T22:00:00")), 1'699'999'200'000}, // no zone: UTC
        {QVariant(QStringLiteral("2023-11-14T22:00:00+01:00")), 1'699'995'600'000},
        {QVariant(QStringLiteral("soon")), 0},
        {QVariant(QStringLiteral("   ")), 0},
        {QVariant(QStringLiteral("nan")), 0},
        {QVariant(QDateTime::fromMSecsSinceEpoch(1'600'000'000'123, Qt::UTC)), 1'600'000'000'123},
        {QVariant(QDateTime()), 0},
        {QVariant(QStringList{QStringLiteral("1")}), 0},
        // Up to 5 s ahead of this clock counts as now; further ahead stays.
        {QVariant(kNow + 3000), kNow},
        {QVariant(kNow + 5000), kNow},
        {QVariant(kNow + 10'000), kNow + 10'000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(c.value), c.expected) << qPrintable(c.value.toString());

    const QJsonDocument doc = QJsonDocument::fromJson(R"([9007199254740993, 1600000000, "1600000000", null, true])");
    EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(doc[0]), 9'007'199'254'740'993);
    EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(doc[1]), 1'600'000'000'000);
    EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(doc[2]), 1'600'000'000'000);
    EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(doc[3]), 0);
    EXPECT_EQ(VoiceTimingHelper::normalizeTimestampMs(doc[4]), 0);
}

TEST_F(VoiceTiming, ActiveDuration)
{
    EXPECT_EQ(VoiceTimingHelper::calculateActiveDuration(QVariant(kNow - 65'000)), milliseconds(65'000));
    EXPECT_EQ(VoiceTimingHelper::calculateActiveDuration(QVariant(kNow + 3000)), milliseconds(0));
    EXPECT_EQ(VoiceTimingHelper::calculateActiveDuration(QVariant(kNow + 10'000)), milliseconds(0));
    EXPECT_EQ(VoiceTimingHelper::calculateActiveDuration(QVariant()), milliseconds(0));
    setNow(QDateTime::fromMSecsSinceEpoch(kNow + 12'000, Qt::UTC));
    EXPECT_EQ(VoiceTimingHelper::calculateActiveDuration(QVariant(kNow + 10'000)), milliseconds(2000));
}

TEST_F(VoiceTiming, TimersAndHumanDurations)
{
    const std::pair<milliseconds, const char *> timers[] = {
        {milliseconds(999), "00:00"}, {seconds(-3), "00:00"},   {seconds(5), "00:05"},         {seconds(65), "01:05"},
        {seconds(3599), "59:59"},     {seconds(3600), "01:00:00"}, {seconds(3725), "01:02:05"}, {hours(100), "100:00:00"},
    };
    for (const auto &[d, text] : timers)
        EXPECT_EQ(VoiceTimingHelper::formatTimer(d), QString::fromLatin1(text)) << d.count();

    const AppLocalizations &e = en;
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(45), e), QStringLiteral("45s"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(125), e), QStringLiteral("2m 5s"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(3599), e), QStringLiteral("59m 59s"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(3600), e), QStringLiteral("1h 0m"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(3725), e), QStringLiteral("1h 2m"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(0), e), QStringLiteral("< 1m"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(125), e, QStringLiteral("Live for")), QStringLiteral("Live for 2m 5s"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(125), ru), QStringLiteral("2 мин 5 с"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(seconds(3725), uz), QStringLiteral("1 soat 2 daq"));
    EXPECT_EQ(VoiceTimingHelper::formatDurationHuman(milliseconds(500), uz), QStringLiteral("1 daqiqadan kam"));
}

TEST_F(VoiceTiming, TickerRunsOnlyWhileListenedTo)
{
    WallClockSecondTicker ticker;
    int firstCalls = 0, secondCalls = 0;
    EXPECT_FALSE(ticker.isRunning());

    const int first = ticker.addListener([&] { ++firstCalls; });
    EXPECT_TRUE(ticker.isRunning());
    EXPECT_EQ(ticker.value(), kNow / 1000);
    EXPECT_EQ(ticker.pendingDelayMs(), 500); // the rest of the current second

    ticker.tick(); // fires early, still within the same second
    EXPECT_EQ(firstCalls, 0);

    setNow(QDateTime::fromMSecsSinceEpoch(kNow + 520, Qt::UTC)); // 20 ms into the next second
    ticker.tick();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(ticker.value(), kNow / 1000 + 1);
    EXPECT_EQ(ticker.pendingDelayMs(), 980);

    setNow(QDateTime::fromMSecsSinceEpoch(kNow + 1480, Qt::UTC)); // 980 ms in: no shorter than 50 ms
    ticker.tick();
    EXPECT_EQ(ticker.pendingDelayMs(), 50);

    const int second = ticker.addListener([&] { ++secondCalls; });
    ticker.removeListener(first);
    EXPECT_TRUE(ticker.isRunning());
    setNow(QDateTime::fromMSecsSinceEpoch(kNow + 3000, Qt::UTC));
    ticker.tick();
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(firstCalls, 1);

    ticker.removeListener(second);
    EXPECT_FALSE(ticker.isRunning());
    EXPECT_EQ(ticker.listenerCount(), 0);
    ticker.removeListener(second); // already gone
    EXPECT_EQ(ticker.listenerCount(), 0);
    setNow(QDateTime::fromMSecsSinceEpoch(kNow + 9000, Qt::UTC));
    ticker.tick(); // idle: nobody is told
    EXPECT_EQ(secondCalls, 1);

    ticker.addListener([] {});
    EXPECT_EQ(ticker.value(), (kNow + 9000) / 1000); // a fresh value on restart
    EXPECT_TRUE(ticker.isRunning());
}

TEST_F(VoiceTiming, SharedTickerIsOne)
{
    EXPECT_EQ(&VoiceTimingHelper::secondTick(), &VoiceTimingHelper::secondTick());
}

#include "utils/wall_clock_second.h"

#include <QSignalSpy>

TEST_F(VoiceTiming, QmlClockHoldsTheSharedTickerWhileActive)
{
    WallClockSecondTicker &ticker = VoiceTimingHelper::secondTick();
    const int before = ticker.listenerCount();
    {
        WallClockSecond clock;
        EXPECT_EQ(ticker.listenerCount(), before + 1);
        QSignalSpy changed(&clock, &WallClockSecond::valueChanged);
        setNow(QDateTime::fromMSecsSinceEpoch(kNow + 60'000, Qt::UTC));
        ticker.tick();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(clock.value(), (kNow + 60'000) / 1000);
        clock.setActive(false);
        EXPECT_EQ(ticker.listenerCount(), before);
        clock.setActive(true);
    }
    EXPECT_EQ(ticker.listenerCount(), before);
}
