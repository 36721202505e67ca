#include "clock_fixture.h"
#include "utils/app_date_time.h"

#include <cmath>
#include <limits>

namespace {
class AppDateTimeParse : public ClockFixture {
protected:
    void SetUp() override
    {
        setNow(utc("2030-06-01T00:00:00"));
        setZone("Asia/Tashkent");
    }
};
} // namespace

TEST_F(AppDateTimeParse, Texts)
{
    const struct {
        const char *text;
        const char *expected; // UTC
    } cases[] = {
        {"2024-01-15T10:30:00", "2024-01-15T10:30:00"},
        {"2024-01-15 10:30:00", "2024-01-15T10:30:00"},
        {"  2024-01-15T10:30:00.250Z ", "2024-01-15T10:30:00.250"},
        {"2024-01-15T10:30:00+05:00", "2024-01-15T05:30:00"},
        {"2024-01-15T10:30:00+0500", "2024-01-15T05:30:00"},
        {"2024-01-15T10:30:00-03", "2024-01-15T13:30:00"},
        {"2024-01-15 10:30:00 +05:00", "2024-01-15T05:30:00"},
        {"2024-01-15T10:30:00z", "2024-01-15T10:30:00"},
        {"2024-01-15T10:30:00.123456Z", "2024-01-15T10:30:00.123"},
        {"2024-01-15T10:30", "2024-01-15T10:30:00"},
        {"20240115T103000Z", "2024-01-15T10:30:00"},
        // A date alone ends in what looks like an offset, so it is read as local midnight.
        {"2024-01-15", "2024-01-14T19:00:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AppDateTime::parseUtc(QString::fromLatin1(c.text)), utc(c.expected)) << c.text;
        EXPECT_EQ(AppDateTime::tryParseUtc(QString::fromLatin1(c.text)), utc(c.expected)) << c.text;
        EXPECT_EQ(AppDateTime::parseUtc(c.text).timeSpec(), Qt::UTC);
    }
}

TEST_F(AppDateTimeParse, UnreadableInput)
{
    const QDateTime now = AppClock::nowUtc();
    for (const char *text : {"", "   ", "yesterday", "2024-13-01T00:00:00Z", "2024-01-15T25:00:00Z", "2024-01-15T10:30:00+5"}) {
        EXPECT_EQ(AppDateTime::parseUtc(QString::fromLatin1(text)), now) << text;
        EXPECT_EQ(AppDateTime::tryParseUtc(QString::fromLatin1(text)), std::nullopt) << text;
    }
    EXPECT_EQ(AppDateTime::parseUtc(QJsonValue()), now);
    EXPECT_EQ(AppDateTime::tryParseUtc(QJsonValue()), std::nullopt);
    EXPECT_EQ(AppDateTime::tryParseUtc(QJsonValue(QJsonObject())), std::nullopt);
    EXPECT_EQ(AppDateTime::tryParseUtc(QJsonValue(true)), std::nullopt);
}

TEST_F(AppDateTimeParse, Numbers)
{
    const QDateTime now = AppClock::nowUtc();
    const struct {
        double number;
        QDateTime expected;
    } cases[] = {
        {1'700'000'000, utc("2023-11-14T22:13:20")},
        {1'700'000'000'000, utc("2023-11-14T22:13:20")},
        {1'700'000'000.9, utc("2023-11-14T22:13:20")},
        {9'999'999'999, QDateTime::fromSecsSinceEpoch(9'999'999'999, Qt::UTC)},
        {10'000'000'000, utc("1970-04-26T17:46:40")},
        {-9'999'999'999, QDateTime::fromSecsSinceEpoch(-9'999'999'999, Qt::UTC)},
        {8.64e15, QDateTime::fromMSecsSinceEpoch(8'640'000'000'000'000, Qt::UTC)},
        {8.64e15 + 2, now},
        {1e300, now},
        {std::numeric_limits<double>::infinity(), now},
        {std::nan(""), now},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AppDateTime::parseUtcNumber(c.number), c.expected) << c.number;
        EXPECT_EQ(AppDateTime::parseUtc(QJsonValue(c.number)), c.expected) << c.number;
    }
    EXPECT_EQ(AppDateTime::parseUtc(QJsonValue(qint64(1'700'000'000))), utc("2023-11-14T22:13:20"));
    EXPECT_EQ(AppDateTime::tryParseUtc(QJsonValue(1'700'000'000)), utc("2023-11-14T22:13:20"));
    EXPECT_EQ(AppDateTime::tryParseUtc(QJsonValue(1e300)), std::nullopt);
}

TEST_F(AppDateTimeParse, DateTimesAndUnixSeconds)
{
    const QDateTime berlin(QDate(2024, 7, 1), QTime(12, 0), QTimeZone("Europe/Berlin"));
    EXPECT_EQ(AppDateTime::parseUtc(berlin), utc("2024-07-01T10:00:00"));
    EXPECT_EQ(AppDateTime::parseUtc(berlin).timeSpec(), Qt::UTC);
    EXPECT_EQ(AppDateTime::tryFromUnixSeconds(1'704'448'800), utc("2024-01-05T10:00:00"));
    EXPECT_TRUE(AppDateTime::tryFromUnixSeconds(8'640'000'000'000).has_value());
    EXPECT_FALSE(AppDateTime::tryFromUnixSeconds(8'640'000'000'001).has_value());
    EXPECT_FALSE(AppDateTime::tryFromUnixSeconds(std::numeric_limits<qint64>::min()).has_value());
}

TEST_F(AppDateTimeParse, TextWithoutZoneIsUtcInEveryZone)
{
    for (const char *zone : {"UTC", "Europe/Berlin", "America/Sao_Paulo"}) {
        setZone(zone);
        EXPECT_EQ(AppDateTime::parseUtc("2024-03-31 01:30:00"), utc("2024-03-31T01:30:00")) << zone;
    }
}
