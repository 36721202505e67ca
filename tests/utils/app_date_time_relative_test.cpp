#include "clock_fixture.h"
#include "utils/app_date_time.h"

namespace {
class AppDateTimeRelative : public ClockFixture {};

const char *const kZones[] = {"UTC", "Asia/Tashkent", "Europe/Berlin", "America/Sao_Paulo"};
constexpr qint64 kMin = 60;
constexpr qint64 kHour = 3600;
} // namespace

TEST_F(AppDateTimeRelative, RelativeByAgeInEveryZone)
{
    const struct {
        qint64 aheadSeconds;
        const char *expected;
    } cases[] = {
        {29, "Starting now"},
        {30, "Starts in 1m"},
        {59 * kMin + 29, "Starts in 59m"},
        {59 * kMin + 30, "Starts in 1h"},
        {23 * kHour + 29 * kMin, "Starts in 23h"},
        {23 * kHour + 30 * kMin, "Tomorrow at 11:30 AM"},
        {60 * kHour, "Starts in 3 days"},
        {0, "Just now"},
        {-59, "Just now"},
        {-kMin, "1 min ago"},
        {-59 * kMin, "59 min ago"},
        {-3 * kHour, "Today at 9:00 AM"},
        {-(kHour * 24 * 5 + 18 * kHour), "Sun, Jun 9 · 6:00 PM"},
        {-(kHour * 24 * 30), "May 16 · 12:00 PM"},
        {-(kHour * 24 * 400), "May 12, 2023"},
    };
    for (const char *zone : kZones) {
        setZone(zone);
        const QDateTime now = local("2024-06-15T12:00:00");
        setNow(now);
        for (const auto &c : cases)
            EXPECT_EQ(AppDateTime::formatRelative(now.addSecs(c.aheadSeconds), en), QString::fromUtf8(c.expected))
                << zone << " " << c.aheadSeconds;
        EXPECT_EQ(AppDateTime::formatRelative(now.addMSecs(500), en), QStringLiteral("Just now"));
    }
}

TEST_F(AppDateTimeRelative, RelativeAroundMidnightAndInRussian)
{
    setZone("Asia/Tashkent");
    const QDateTime lateYesterday = local("2024-01-09T23:50:00");
    setNow(local("2024-01-10T00:30:00"));
    EXPECT_EQ(AppDateTime::formatRelative(lateYesterday, ru), QStringLiteral("40 мин назад"));
    setNow(local("2024-01-10T01:00:00"));
    EXPECT_EQ(AppDateTime::formatRelative(lateYesterday, ru), QStringLiteral("Вчера в 23:50"));
    EXPECT_EQ(AppDateTime::formatRelative(local("2024-01-05T18:00:00"), ru), QStringLiteral("Пт, 5 янв. · 18:00"));
    EXPECT_EQ(AppDateTime::formatRelative(local("2024-01-05T18:00:00"), uz), QStringLiteral("Jum, 5-yan · 18:00"));
    setNow(local("2024-02-04T12:00:00"));
    EXPECT_EQ(AppDateTime::formatRelative(local("2024-01-05T18:00:00"), ru), QStringLiteral("5 янв. · 18:00"));
    EXPECT_EQ(AppDateTime::formatRelative(local("2023-01-05T18:00:00"), ru), QStringLiteral("5 января 2023 г."));
}

TEST_F(AppDateTimeRelative, EventCountdown)
{
    setZone("Europe/Berlin");
    const QDateTime now = local("2024-06-15T12:00:00");
    setNow(now);
    EXPECT_EQ(AppDateTime::formatEventCountdown(now, true, true, en), QStringLiteral("Live"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now, true, false, en), QStringLiteral("Concluded"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now.addSecs(-10 * kMin), false, false, en), QStringLiteral("Starting now"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now, false, false, en), QStringLiteral("Starting now"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now.addSecs(45 * kMin), false, false, ru), QStringLiteral("через 45 мин"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now.addSecs(5 * kHour), false, false, uz), QStringLiteral("5 soatdan so'ng"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now.addSecs(23 * kHour + 40 * kMin), false, false, en), QStringLiteral("Tomorrow"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(now.addSecs(50 * kHour), false, false, ru), QStringLiteral("через 2 дня"));
    setNow(local("2024-06-15T23:00:00"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(local("2024-06-17T01:00:00"), false, false, en), QStringLiteral("in 1 day"));

    // The night summer time ends, the day has 25 hours: 24 h 40 min ahead is still today.
    setNow(local("2024-10-27T00:10:00"));
    EXPECT_EQ(AppDateTime::formatEventCountdown(local("2024-10-27T23:50:00"), false, false, en), QStringLiteral("Today"));
}

TEST_F(AppDateTimeRelative, MessageTimestamps)
{
    for (const char *zone : kZones) {
        setZone(zone);
        setNow(local("2024-06-15T12:00:00"));
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2024-06-15T08:05:00"), en), QStringLiteral("Today at 8:05 AM")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2024-06-14T23:59:00"), ru), QStringLiteral("Вчера в 23:59")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2024-06-12T14:30:00"), uz), QStringLiteral("12-iyun, 14:30")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2024-06-12T14:30:00"), ru), QStringLiteral("12 июня, 14:30")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2024-01-05T14:30:00"), en), QStringLiteral("Jan 5, 2:30 PM")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2023-01-05T14:30:00"), en), QStringLiteral("01/05/2023 2:30 PM")) << zone;
        EXPECT_EQ(AppDateTime::formatMessageTimestamp(local("2023-01-05T14:30:00"), ru), QStringLiteral("05.01.2023, 14:30")) << zone;
    }
    EXPECT_EQ(AppDateTime::formatMessageTimestamp(QDateTime(), en), AppDateTime::missingTimePlaceholder());
}

TEST_F(AppDateTimeRelative, DirectMessageTileTimestamps)
{
    setZone("America/Sao_Paulo");
    setNow(local("2024-06-15T12:00:00")); // a Saturday
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-15T09:15:00"), ru), QStringLiteral("09:15"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-14T09:15:00"), en), QStringLiteral("Yesterday"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-13T09:15:00"), en), QStringLiteral("Thu"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-08T18:00:00"), uz), QStringLiteral("Shan"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-08T09:00:00"), uz), QStringLiteral("8-iyun"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2023-01-05T09:00:00"), uz), QStringLiteral("05.01.23"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-06-15T18:00:00"), en), QStringLiteral("6:00 PM"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2024-07-01T18:00:00"), en), QStringLiteral("Jul 1"));
    EXPECT_EQ(AppDateTime::formatDmTileTimestamp(local("2025-07-01T18:00:00"), en), QStringLiteral("Jul 1, 2025"));
}

TEST_F(AppDateTimeRelative, ClockDuration)
{
    EXPECT_EQ(AppDateTime::formatClockDuration(65), QStringLiteral("1:05"));
    EXPECT_EQ(AppDateTime::formatClockDuration(65, true), QStringLiteral("01:05"));
    EXPECT_EQ(AppDateTime::formatClockDuration(3723), QStringLiteral("1:02:03"));
    EXPECT_EQ(AppDateTime::formatClockDuration(-5), QStringLiteral("0:00"));
    EXPECT_EQ(AppDateTime::formatClockDuration(360000), QStringLiteral("100:00:00"));
}
