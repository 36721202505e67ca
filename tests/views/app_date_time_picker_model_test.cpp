#include "../utils/clock_fixture.h"
#include "utils/app_date_time.h"
#include "views/common/app_date_time_picker_model.h"

#include <QRegularExpression>

namespace {
using Mode = AppDateTimePickerMode::Mode;
using Options = AppDateTimePickerModel::Options;

class DateTimePickerTest : public ClockFixture {
protected:
    void SetUp() override { AppLocalizations::load(QStringLiteral("en")); }
    void TearDown() override
    {
        AppLocalizations::load(QStringLiteral("uz"));
        ClockFixture::TearDown();
    }

    // A wall-clock time of the test zone.
    static QDateTime wall(const char *iso) { return AppClock::toLocal(local(iso)); }
    static QDate day(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

    AppDateTimePickerModel &open(Options options)
    {
        picker.open(options);
        return picker;
    }

    // The seconds of a "<t:seconds:style>" tag, read back the way a message reader would.
    static qint64 tagSeconds(const QString &tag)
    {
        const auto m = QRegularExpression(QStringLiteral("^<t:(-?\\d+):([dfR])>$")).match(tag);
        EXPECT_TRUE(m.hasMatch()) << tag.toStdString();
        return m.captured(1).toLongLong();
    }

    AppDateTimePickerModel picker;
};

TEST_F(DateTimePickerTest, OpensOnTodayAtTheNextHourOrOnTheInitialValues)
{
    for (const char *zone : {"UTC", "Asia/Tashkent", "Europe/Berlin"}) {
        setZone(zone);
        const struct {
            const char *now;
            Options options;
            const char *date;
            int hour, minute, tab;
        } cases[] = {
            {"2024-06-15T14:20:00", {}, "2024-06-15", 15, 0, AppDateTimePickerModel::DateTab},
            {"2024-06-15T23:40:00", {}, "2024-06-15", 0, 0, AppDateTimePickerModel::DateTab}, // the date does not move
            {"2024-06-15T14:20:00", {AppDateTimePickerMode::Time}, "2024-06-15", 15, 0, AppDateTimePickerModel::TimeTab},
            {"2024-06-15T14:20:00", {AppDateTimePickerMode::Date, false, wall("2024-01-05T09:30:00")}, "2024-01-05", 9, 30,
             AppDateTimePickerModel::DateTab},
            {"2024-06-15T14:20:00", {AppDateTimePickerMode::DateTime, false, wall("2024-01-05T09:30:00"), QTime(18, 45)}, "2024-01-05", 18, 45,
             AppDateTimePickerModel::DateTab},
            {"2024-06-15T14:20:00", {AppDateTimePickerMode::Time, false, std::nullopt, QTime(7, 5)}, "2024-06-15", 7, 5,
             AppDateTimePickerModel::TimeTab},
        };
        for (const auto &c : cases) {
            setNow(local(c.now));
            auto &p = open(c.options);
            EXPECT_EQ(p.selectedDate(), day(c.date)) << zone << " " << c.now;
            EXPECT_EQ(p.hour(), c.hour) << zone;
            EXPECT_EQ(p.minute(), c.minute) << zone;
            EXPECT_EQ(p.activeTab(), c.tab) << zone;
            EXPECT_EQ(p.calendarMonth(), p.selectedDate().month());
            EXPECT_EQ(p.minimumDate(), day(c.now).addDays(-365)) << zone;
            EXPECT_EQ(p.maximumDate(), day(c.now).addDays(1825)) << zone;
            EXPECT_FALSE(p.relative());
        }
    }
}

TEST_F(DateTimePickerTest, TagsReadBackThroughTheTagFormatter)
{
    const struct {
        const char *zone;
        Mode mode;
        const char *dateTime;
        bool relative;
        const char *tag;
        const char *readBack; // the tag's text in the reader's style
    } cases[] = {
        {"Asia/Tashkent", AppDateTimePickerMode::Date, "2024-01-05T15:00:00", false, "<t:1704448800:d>", "05/01/2024"},
        {"Asia/Tashkent", AppDateTimePickerMode::Date, "2024-01-05T15:00:00", true, "<t:1704448800:R>", "Jan 5 · 3:00 PM"},
        {"Asia/Tashkent", AppDateTimePickerMode::DateTime, "2024-01-05T15:00:00", false, "<t:1704448800:f>", "Jan 5, 2024 • 3:00 PM"},
        {"UTC", AppDateTimePickerMode::DateTime, "2024-01-05T10:00:00", false, "<t:1704448800:f>", "Jan 5, 2024 • 10:00 AM"},
        {"Europe/Berlin", AppDateTimePickerMode::DateTime, "2024-01-05T11:00:00", false, "<t:1704448800:f>", "Jan 5, 2024 • 11:00 AM"},
        // The spring-forward morning: 03:00 exists, 02:30 does not and becomes 03:30.
        {"Europe/Berlin", AppDateTimePickerMode::DateTime, "2024-03-31T03:00:00", false, "<t:1711846800:f>", "Mar 31, 2024 • 3:00 AM"},
        {"Europe/Berlin", AppDateTimePickerMode::DateTime, "2024-03-31T02:30:00", false, "<t:1711848600:f>", "Mar 31, 2024 • 3:30 AM"},
        {"Europe/Berlin", AppDateTimePickerMode::DateTime, "2024-03-30T12:00:00", false, "<t:1711796400:f>", "Mar 30, 2024 • 12:00 PM"},
        {"Europe/Berlin", AppDateTimePickerMode::DateTime, "2024-10-27T12:00:00", false, "<t:1730026800:f>", "Oct 27, 2024 • 12:00 PM"},
    };
    for (const auto &c : cases) {
        setZone(c.zone);
        setNow(utc("2024-06-01T12:00:00"));
        const QDateTime wallTime = QDateTime::fromString(QString::fromLatin1(c.dateTime), Qt::ISODate);
        // The day comes from the initial date-time (at noon, which every day has), the clock time
        // from the initial time, as a caller reopening the picker would give them.
        auto &p = open({c.mode, true, AppClock::localDateTime(wallTime.date(), QTime(12, 0)), wallTime.time()});
        if (c.relative)
            p.toggleRelative();
        const AppDateTimePickerResult r = p.result();
        EXPECT_EQ(r.tag(), QString::fromLatin1(c.tag)) << c.zone << " " << c.dateTime;
        EXPECT_EQ(p.previewTag(), r.tag());
        const QString style = c.relative ? QStringLiteral("R") : (c.mode == AppDateTimePickerMode::Date ? QStringLiteral("d") : QStringLiteral("f"));
        EXPECT_EQ(AppDateTime::formatTimestampTag(tagSeconds(r.tag()), style, en), QString::fromUtf8(c.readBack)) << c.dateTime;
        EXPECT_TRUE(r.dateTime.isValid()) << c.dateTime;
        if (style == QLatin1String("f"))
            EXPECT_EQ(r.format(en), QString::fromUtf8(c.readBack)) << "the preview shows what readers will see";
    }
}

TEST_F(DateTimePickerTest, TheFallBackHourIsOneOfItsTwoInstants)
{
    setZone("Europe/Berlin");
    setNow(utc("2024-10-01T08:00:00"));
    auto &p = open({AppDateTimePickerMode::DateTime, false, wall("2024-10-27T12:00:00"), QTime(2, 30)});
    const qint64 seconds = tagSeconds(p.result().tag());
    EXPECT_TRUE(seconds == 1729989000 || seconds == 1729992600) << seconds; // 02:30 CEST or CET
    EXPECT_EQ(AppDateTime::formatTimestampTag(seconds, QStringLiteral("t"), en), QStringLiteral("2:30 AM"));
}

TEST_F(DateTimePickerTest, DateModeCarriesTheDefaultHourIntoTheTag)
{
    setZone("Asia/Tashkent");
    setNow(local("2024-01-03T14:20:00"));
    auto &p = open({AppDateTimePickerMode::Date});
    p.chooseDay(5);
    const AppDateTimePickerResult r = *p.select();
    EXPECT_EQ(r.dateTime, local("2024-01-05T15:00:00"));
    EXPECT_EQ(r.tag(), QStringLiteral("<t:1704448800:d>"));
    EXPECT_EQ(r.format(en), QStringLiteral("Jan 5, 2024"));
    // A date-only caller keeps the day at local midnight.
    EXPECT_EQ(r.localMidnight(), local("2024-01-05T00:00:00"));
    EXPECT_EQ(r.date(), day("2024-01-05"));
}

TEST_F(DateTimePickerTest, TimeModeTagsAndTexts)
{
    setZone("Europe/Berlin");
    setNow(local("2024-06-15T14:00:00"));
    auto &p = open({AppDateTimePickerMode::Time, true});
    p.chooseHour(9);
    EXPECT_EQ(p.previewTag(), QStringLiteral("<t:09:00>"));
    EXPECT_EQ(p.previewText(), QStringLiteral("At 9:00 AM"));
    EXPECT_EQ(p.relativeSubtitle(), QStringLiteral("At 9:00 AM"));
    p.toggleRelative();
    EXPECT_EQ(p.previewTag(), QStringLiteral("<t:09:00:R>"));
    // The tag names the next 09:00 (tomorrow); the card's subtitle today's, already past.
    EXPECT_EQ(p.previewText(), QStringLiteral("Starts in 19h"));
    EXPECT_EQ(p.previewText(), AppDateTime::formatTimeTag(QStringLiteral("09:00"), QStringLiteral("R"), en));
    EXPECT_EQ(p.relativeSubtitle(), QStringLiteral("Today at 9:00 AM"));
    const AppDateTimePickerResult r = *p.select();
    EXPECT_EQ(r.hour, 9);
    EXPECT_EQ(r.minute, 0);
    EXPECT_TRUE(r.isRelative);
    EXPECT_EQ(r.format(ru), QStringLiteral("Начнётся через 19 ч"));
}

TEST_F(DateTimePickerTest, ShortcutPillsAreCalendarDaysAcrossDaylightSavingChanges)
{
    const struct {
        const char *zone, *now;
        QList<QDate> days;
    } cases[] = {
        // Late on the night before clocks go forward, the next day is only 23 hours away...
        {"Europe/Berlin", "2024-03-30T23:30:00", {day("2024-03-30"), day("2024-03-31"), day("2024-04-01"), day("2024-04-06")}},
        // ...and just after midnight on the day they go back, 25 hours away.
        {"Europe/Berlin", "2024-10-27T00:30:00", {day("2024-10-27"), day("2024-10-28"), day("2024-10-29"), day("2024-11-03")}},
        {"Asia/Tashkent", "2024-12-31T23:59:00", {day("2024-12-31"), day("2025-01-01"), day("2025-01-02"), day("2025-01-07")}},
        {"UTC", "2024-02-28T00:00:00", {day("2024-02-28"), day("2024-02-29"), day("2024-03-01"), day("2024-03-06")}},
    };
    for (const auto &c : cases) {
        setZone(c.zone);
        setNow(local(c.now));
        auto &p = open({});
        EXPECT_EQ(p.datePillDays(), c.days) << c.zone << " " << c.now;
        p.chooseDatePill(1);
        EXPECT_EQ(p.selectedDate(), c.days[1]);
        EXPECT_EQ(p.calendarMonth(), c.days[1].month());
        const QVariantList pills = p.datePills();
        EXPECT_TRUE(pills[1].toMap().value(QStringLiteral("selected")).toBool());
        EXPECT_EQ(pills[3].toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Next week"));
    }
}

TEST_F(DateTimePickerTest, DaysOutsideTheRangeCannotBeChosenOrSelected)
{
    setZone("Asia/Tashkent");
    setNow(local("2024-06-15T10:00:00"));
    // Bookable from tomorrow to the day after next.
    auto &p = open({AppDateTimePickerMode::DateTime, false, std::nullopt, std::nullopt, local("2024-06-16T00:00:00"), local("2024-06-17T20:00:00")});
    EXPECT_EQ(p.minimumDate(), day("2024-06-16"));
    EXPECT_EQ(p.maximumDate(), day("2024-06-17"));
    // Today is preselected but outside: Select waits for an allowed day.
    EXPECT_FALSE(p.selectEnabled());
    EXPECT_FALSE(p.select().has_value());
    EXPECT_FALSE(p.selectResult().isValid());

    const QVariantList pills = p.datePills();
    const bool enabled[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pills[i].toMap().value(QStringLiteral("enabled")).toBool(), enabled[i]) << i;
    p.chooseDatePill(3);
    EXPECT_EQ(p.selectedDate(), day("2024-06-15")) << "a disabled pill does nothing";

    const QVariantMap today = p.dayCells()[14].toMap();
    EXPECT_TRUE(today.value(QStringLiteral("today")).toBool());
    EXPECT_TRUE(today.value(QStringLiteral("selected")).toBool());
    EXPECT_TRUE(today.value(QStringLiteral("outOfRange")).toBool());
    p.chooseDay(18);
    EXPECT_EQ(p.selectedDate(), day("2024-06-15"));

    p.chooseDay(17);
    EXPECT_TRUE(p.selectEnabled());
    EXPECT_EQ(p.select()->date(), day("2024-06-17"));

    // A month wholly outside the range: every day is disabled; navigation itself has no bounds.
    for (int i = 0; i < 30; ++i)
        p.nextMonth();
    EXPECT_EQ(p.calendarYear(), 2026);
    EXPECT_EQ(p.calendarMonth(), 12);
    for (const QVariant &cell : p.dayCells())
        EXPECT_TRUE(cell.toMap().value(QStringLiteral("outOfRange")).toBool());
}

TEST_F(DateTimePickerTest, CalendarNavigation)
{
    setZone("UTC");
    setNow(local("2024-01-10T10:00:00"));
    auto &p = open({});
    EXPECT_EQ(p.leadingBlankDays(), 0); // 1 January 2024 is a Monday
    EXPECT_EQ(p.dayCells().size(), 31);
    EXPECT_EQ(p.monthTitle(), QStringLiteral("January 2024"));
    p.previousMonth();
    EXPECT_EQ(p.monthTitle(), QStringLiteral("December 2023"));
    EXPECT_EQ(p.leadingBlankDays(), 4); // a Friday
    p.nextMonth();
    p.nextMonth();
    EXPECT_EQ(p.dayCells().size(), 29);
    EXPECT_EQ(p.leadingBlankDays(), 3); // a Thursday

    p.toggleYearMonthPicker();
    EXPECT_TRUE(p.yearMonthPickerOpen());
    p.nextYear();
    EXPECT_TRUE(p.yearMonthPickerOpen()) << "year buttons leave the picker open";
    p.chooseMonth(9);
    EXPECT_FALSE(p.yearMonthPickerOpen());
    EXPECT_EQ(p.monthTitle(), QStringLiteral("September 2025"));
    EXPECT_EQ(p.leadingBlankDays(), 0);

    p.toggleYearMonthPicker();
    p.nextMonth();
    EXPECT_FALSE(p.yearMonthPickerOpen());
    p.toggleYearMonthPicker();
    p.chooseDatePill(0);
    EXPECT_FALSE(p.yearMonthPickerOpen());
    EXPECT_EQ(p.monthTitle(), QStringLiteral("January 2024"));
    EXPECT_EQ(p.selectedDate(), day("2024-01-10"));

    EXPECT_EQ(p.weekdayLabels().first(), AppDateTime::shortWeekday(1));
    EXPECT_EQ(p.monthLabels().size(), 12);
}

TEST_F(DateTimePickerTest, ClockSteppersGridsAndPills)
{
    setZone("UTC");
    setNow(local("2024-01-10T22:10:00"));
    auto &p = open({AppDateTimePickerMode::DateTime});
    EXPECT_TRUE(p.showsCalendar());
    p.selectTab(AppDateTimePickerModel::TimeTab);
    EXPECT_TRUE(p.showsClock());
    ASSERT_EQ(p.hour(), 23);

    p.stepHour(1);
    EXPECT_EQ(p.hourText(), QStringLiteral("00"));
    EXPECT_EQ(p.selectedDate(), day("2024-01-10")) << "wrapping never moves the date";
    p.stepHour(-1);
    EXPECT_EQ(p.hour(), 23);
    p.stepMinute(-1);
    EXPECT_EQ(p.minuteText(), QStringLiteral("59"));
    p.stepMinute(1);
    EXPECT_EQ(p.minute(), 0);

    for (int i = 0; i < 7; ++i)
        p.stepMinute(1);
    for (const QVariant &cell : p.minuteCells())
        EXPECT_FALSE(cell.toMap().value(QStringLiteral("selected")).toBool()) << "minute 07 matches no cell";
    for (const QVariant &pill : p.minutePills())
        EXPECT_FALSE(pill.toMap().value(QStringLiteral("selected")).toBool());

    p.openHourGrid();
    EXPECT_TRUE(p.hourGridOpen());
    p.openMinuteGrid();
    EXPECT_FALSE(p.hourGridOpen()) << "one grid at a time";
    EXPECT_TRUE(p.minuteGridOpen());
    p.chooseMinute(45);
    EXPECT_FALSE(p.minuteGridOpen());
    EXPECT_TRUE(p.minutePills()[3].toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_TRUE(p.minuteCells()[9].toMap().value(QStringLiteral("selected")).toBool());

    p.openHourGrid();
    p.closeGrid();
    EXPECT_FALSE(p.hourGridOpen());
    EXPECT_EQ(p.hour(), 23);
    p.openHourGrid();
    p.chooseHour(18); // the 18:00 pill or the grid cell
    EXPECT_FALSE(p.hourGridOpen());
    EXPECT_EQ(p.minute(), 45) << "the minute stays";
    EXPECT_TRUE(p.hourPills()[3].toMap().value(QStringLiteral("selected")).toBool());
    EXPECT_EQ(p.hourCells().size(), 24);
    EXPECT_EQ(p.timeTabText(), QStringLiteral("Time · 6:45 PM"));

    p.openMinuteGrid();
    p.toggleYearMonthPicker();
    p.selectTab(AppDateTimePickerModel::DateTab);
    EXPECT_FALSE(p.minuteGridOpen());
    EXPECT_FALSE(p.yearMonthPickerOpen());
    EXPECT_EQ(p.dateTabText(), QStringLiteral("Date · Jan 10, 2024"));
}

TEST_F(DateTimePickerTest, TitlesAndRelativeCard)
{
    setZone("Asia/Tashkent");
    setNow(local("2024-01-05T12:00:00"));
    const struct {
        Options options;
        const char *title;
        const char *subtitle;
    } cases[] = {
        {{AppDateTimePickerMode::Time}, "Select time", "At 1:00 PM"},
        {{AppDateTimePickerMode::Date}, "Select date", "Jan 5, 2024 • 1:00 PM"},
        {{AppDateTimePickerMode::DateTime}, "Pick date & time", "Jan 5, 2024 • 1:00 PM"},
        {{AppDateTimePickerMode::DateTime, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Event start")},
         "Event start", "Jan 5, 2024 • 1:00 PM"},
    };
    for (const auto &c : cases) {
        auto &p = open(c.options);
        EXPECT_EQ(p.titleText(), QString::fromUtf8(c.title));
        EXPECT_EQ(p.relativeSubtitle(), QString::fromUtf8(c.subtitle)) << c.title;
        p.toggleRelative();
        EXPECT_EQ(p.relativeSubtitle(), QStringLiteral("Starts in 1h")) << c.title;
    }
    EXPECT_EQ(picker.timeZoneBadge(), AppDateTime::userTimeZoneBadge());
}

TEST_F(DateTimePickerTest, DialogFrame)
{
    const struct {
        double width, height, keyboard;
        double dialogWidth, maxHeight;
    } cases[] = {
        {400, 480, 0, 376, 0.92 * 456},
        {1280, 800, 0, 440, 0.92 * 776},
        {700, 800, 300, 440, 0.92 * 476},
        {460, 400, 0, 436, 0.92 * 376},
        {10, 10, 0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(AppDateTimePickerModel::dialogWidth(c.width, c.height), c.dialogWidth) << c.width;
        EXPECT_DOUBLE_EQ(AppDateTimePickerModel::dialogMaxHeight(c.height, c.keyboard), c.maxHeight) << c.height;
    }
}
} // namespace
