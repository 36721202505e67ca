#include "clock_fixture.h"
#include "utils/app_date_time.h"

namespace {
class AppDateTimeTags : public ClockFixture {};
} // namespace

TEST_F(AppDateTimeTags, TimestampTagStyles)
{
    setZone("Asia/Tashkent");
    setNow(utc("2024-06-01T12:00:00"));
    const qint64 seconds = 1'704'448'800; // 2024-01-05T10:00:00Z, 15:00 in Tashkent
    for (const AppLocalizations *table : {&en, &ru, &uz})
        EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("d"), *table), QStringLiteral("05/01/2024"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("D"), uz), QStringLiteral("5-yanvar, 2024"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("F"), en), QStringLiteral("Friday, Jan 5, 2024 3:00 PM"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("F"), ru), QStringLiteral("Пятница, 5 января 2024 г. 15:00"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("t"), en), QStringLiteral("3:00 PM"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds + 7, QStringLiteral("T"), en), QStringLiteral("03:00:07 PM"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds + 7, QStringLiteral("T"), ru), QStringLiteral("15:00:07"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("f"), en), QStringLiteral("Jan 5, 2024 • 3:00 PM"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("x"), ru), QStringLiteral("5 января 2024 г. • 15:00"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("R"), en), QStringLiteral("Jan 5 · 3:00 PM"));
    EXPECT_EQ(AppDateTime::formatTimestampTag(8'640'000'000'001, QStringLiteral("R"), en), QStringLiteral("<t:8640000000001:R>"));
}

TEST_F(AppDateTimeTags, TimeOfDayTagStyles)
{
    setZone("Europe/Berlin");
    setNow(local("2024-06-15T12:00:00"));
    const struct {
        const char *clock, *style;
        const AppLocalizations *table;
        const char *expected;
    } cases[] = {
        {"14:30", "t", &en, "At 2:30 PM"},     {"14:30", "t", &ru, "В 14:30"},        {"14:30", "", &uz, "Soat 14:30 da"},
        {"14:30", "T", &ru, "14:30:00"},       {"14:30", "T", &en, "2:30:00 PM"},     {"14:30", "LONG", &en, "2:30:00 PM"},
        {"14:30", "raw", &ru, "14:30"},        {"14:30", "T_RAW", &en, "2:30 PM"},    {"14:30:05", "raw", &ru, "14:30:05"},
        {"7", "t", &en, "7"},                  {"ab:cd", "t", &ru, "В 00:00"},        {"ab:cd", "t", &en, "At 12:00 AM"},
        {" 9:5 ", "t", &ru, "В 09:05"},        {"25:00", "raw", &ru, "25:00"},        {"25:00", "raw", &en, "1:00 AM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppDateTime::formatTimeTag(QString::fromUtf8(c.clock), QString::fromUtf8(c.style), *c.table), QString::fromUtf8(c.expected))
            << c.clock << " " << c.style;
}

TEST_F(AppDateTimeTags, RelativeTimeOfDay)
{
    for (const char *zone : {"UTC", "Europe/Berlin", "America/Sao_Paulo"}) {
        setZone(zone);
        const struct {
            const char *now, *expected;
        } cases[] = {
            {"2024-06-15T08:59:40", "Starting now"},
            {"2024-06-15T08:00:00", "Starts in 1h"},
            {"2024-06-15T10:00:00", "Starts in 23h"},
            {"2024-06-15T09:20:00", "Tomorrow at 9:00 AM"},
            {"2024-06-15T09:00:00", "Just now"},
        };
        for (const auto &c : cases) {
            setNow(local(c.now));
            EXPECT_EQ(AppDateTime::formatTimeTag(QStringLiteral("09:00"), QStringLiteral("R"), en), QString::fromUtf8(c.expected))
                << zone << " " << c.now;
        }
    }
}
