#include "clock_fixture.h"
#include "utils/app_date_time.h"

namespace {
class AppDateTimeFormat : public ClockFixture {
protected:
    void SetUp() override { setNow(utc("2024-06-01T12:00:00")); }
};
} // namespace

TEST_F(AppDateTimeFormat, DatesAndTimesInThreeLanguages)
{
    setZone("UTC");
    const QDateTime fifth = utc("2024-01-05T09:05:00");
    EXPECT_EQ(AppDateTime::formatDate(fifth, true, uz), QStringLiteral("5-yanvar, 2024"));
    EXPECT_EQ(AppDateTime::formatDate(fifth, true, ru), QStringLiteral("5 января 2024 г."));
    EXPECT_EQ(AppDateTime::formatDate(fifth, true, en), QStringLiteral("Jan 5, 2024"));
    EXPECT_EQ(AppDateTime::formatDate(fifth, false, uz), QStringLiteral("5-yan"));
    EXPECT_EQ(AppDateTime::formatDate(fifth, false, ru), QStringLiteral("5 янв."));
    EXPECT_EQ(AppDateTime::formatDate(fifth, false, en), QStringLiteral("Jan 5"));
    EXPECT_EQ(AppDateTime::formatTime(fifth, uz), QStringLiteral("09:05"));
    EXPECT_EQ(AppDateTime::formatTime(fifth, ru), QStringLiteral("09:05"));
    EXPECT_EQ(AppDateTime::formatTime(fifth, en), QStringLiteral("9:05 AM"));
    EXPECT_EQ(AppDateTime::formatTime(utc("2024-01-05T00:00:00"), en), QStringLiteral("12:00 AM"));
    EXPECT_EQ(AppDateTime::formatTime(utc("2024-01-05T12:30:00"), en), QStringLiteral("12:30 PM"));
    EXPECT_EQ(AppDateTime::formatWeekdayDate(fifth, uz), QStringLiteral("Jum, 5-yan"));
    EXPECT_EQ(AppDateTime::formatWeekdayDate(fifth, ru), QStringLiteral("Пт, 5 янв."));
    EXPECT_EQ(AppDateTime::formatWeekdayDate(fifth, en), QStringLiteral("Fri, Jan 5"));
    EXPECT_EQ(AppDateTime::formatDateTime(fifth, en), QStringLiteral("Jan 5, 2024 • 9:05 AM"));
    EXPECT_EQ(AppDateTime::formatDate(utc("0987-09-05T00:00:00"), true, en), QStringLiteral("Sep 5, 0987"));
    EXPECT_EQ(AppDateTime::formatUtcReference(fifth), QStringLiteral("09:05 UTC"));
    EXPECT_EQ(AppDateTime::formatDate(QDateTime(), true, en), AppDateTime::missingTimePlaceholder());
    EXPECT_EQ(AppDateTime::formatTime(QDateTime(), ru), AppDateTime::missingTimePlaceholder());
}

TEST_F(AppDateTimeFormat, LocalZoneDecidesTheDate)
{
    const QDateTime instant = utc("2024-01-05T22:30:00");
    const struct {
        const char *zone;
        const char *date;
        const char *time;
    } cases[] = {
        {"UTC", "5 января 2024 г.", "22:30"},
        {"Asia/Tashkent", "6 января 2024 г.", "03:30"},
        {"Europe/Berlin", "5 января 2024 г.", "23:30"},
        {"America/Sao_Paulo", "5 января 2024 г.", "19:30"},
    };
    for (const auto &c : cases) {
        setZone(c.zone);
        EXPECT_EQ(AppDateTime::formatDate(instant, true, ru), QString::fromUtf8(c.date)) << c.zone;
        EXPECT_EQ(AppDateTime::formatTime(instant, ru), QString::fromUtf8(c.time)) << c.zone;
    }
}

TEST_F(AppDateTimeFormat, EventScheduleAndZoneLabels)
{
    setZone("Asia/Tashkent");
    EXPECT_EQ(AppDateTime::formatEventSchedule(local("2024-01-05T18:00:00"), 90, true, ru),
              QStringLiteral("Пт, 5 янв. • 18:00 - 19:30 (UTC+5)"));
    EXPECT_EQ(AppDateTime::formatEventSchedule(local("2024-01-05T23:30:00"), 60, false, en),
              QStringLiteral("Fri, Jan 5 • 11:30 PM - 12:30 AM"));
    EXPECT_EQ(AppDateTime::timeZoneCompact(), QStringLiteral("UTC+5"));
    EXPECT_EQ(AppDateTime::localOffsetString(), QStringLiteral("+05:00"));
    EXPECT_EQ(AppDateTime::userTimeZoneBadge(), QStringLiteral("UTC+05:00")); // the zone's name is "+05"

    // Berlin is on summer time at the clock's June instant.
    setZone("Europe/Berlin");
    EXPECT_EQ(AppDateTime::timeZoneCompact(), QStringLiteral("UTC+2"));
    EXPECT_EQ(AppDateTime::userTimeZoneBadge(), QStringLiteral("CEST (UTC+02:00)"));
    setZone("America/Sao_Paulo");
    EXPECT_EQ(AppDateTime::localOffsetString(), QStringLiteral("-03:00"));

    const struct {
        int offset;
        const char *compact, *string;
    } offsets[] = {{19800, "UTC+5:30", "+05:30"}, {0, "UTC", "+00:00"}, {-10800, "UTC-3", "-03:00"}, {-12600, "UTC-3:30", "-03:30"}};
    for (const auto &o : offsets) {
        EXPECT_EQ(AppDateTime::timeZoneCompact(o.offset), QString::fromLatin1(o.compact));
        EXPECT_EQ(AppDateTime::localOffsetString(o.offset), QString::fromLatin1(o.string));
    }
    EXPECT_EQ(AppDateTime::userTimeZoneBadge(QStringLiteral("+05"), 18000), QStringLiteral("UTC+05:00"));
    EXPECT_EQ(AppDateTime::userTimeZoneBadge(QStringLiteral("utc"), 0), QStringLiteral("UTC+00:00"));
    EXPECT_EQ(AppDateTime::userTimeZoneBadge(QStringLiteral(" West Asia Standard Time "), 18000),
              QStringLiteral("West Asia Standard Time (UTC+05:00)"));
}

TEST_F(AppDateTimeFormat, NamesAndLanguage)
{
    EXPECT_EQ(AppDateTime::shortWeekday(0, ru), QStringLiteral("Пн"));
    EXPECT_EQ(AppDateTime::fullWeekday(8, uz), QStringLiteral("Yakshanba"));
    EXPECT_EQ(AppDateTime::shortMonthName(13, en), QStringLiteral("Dec"));
    EXPECT_EQ(AppDateTime::fullMonthName(-4, uz), QStringLiteral("Yanvar"));
    EXPECT_EQ(AppDateTime::shortMonthName(9, ru), QStringLiteral("Сен"));
    EXPECT_TRUE(AppDateTime::is24HourLocale(QStringLiteral("RU_ru")));
    EXPECT_TRUE(AppDateTime::is24HourLocale(QStringLiteral("uz-Latn")));
    EXPECT_FALSE(AppDateTime::is24HourLocale(QStringLiteral("en")));
    EXPECT_EQ(AppDateTime::resolveLocaleCode(QStringLiteral("ru_RU")), QStringLiteral("ru"));
    AppLocalizations::load(QStringLiteral("en"));
    EXPECT_EQ(AppDateTime::resolveLocaleCode(), QStringLiteral("en"));
    AppLocalizations::load(QStringLiteral("uz"));
    EXPECT_EQ(AppDateTime::resolveLocaleCode(QString()), QStringLiteral("uz"));
}
