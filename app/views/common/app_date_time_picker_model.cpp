#include "views/common/app_date_time_picker_model.h"

#include "config/app_haptics.h"
#include "utils/date_names.h"
#include "config/screen_size.h"
#include "l10n/l10n.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"

#include <QVariantMap>
#include <algorithm>

namespace {

constexpr int kHourPills[] = {9, 12, 15, 18, 21};
constexpr int kMinutePills[] = {0, 15, 30, 45};
constexpr int kDatePillOffsets[] = {0, 1, 2, 7};
} // namespace

AppDateTimePickerModel::AppDateTimePickerModel(QObject *parent) : QObject(parent)
{
    connect(L10n::instance(), &L10n::languageChanged, this, &AppDateTimePickerModel::stateChanged);
    initialize();
}

void AppDateTimePickerModel::classBegin()
{
    m_complete = false;
}

void AppDateTimePickerModel::componentComplete()
{
    m_complete = true;
    initialize();
}

void AppDateTimePickerModel::open(const Options &options)
{
    m_options = options;
    m_initialHour = options.initialTime ? options.initialTime->hour() : -1;
    m_initialMinute = options.initialTime ? options.initialTime->minute() : -1;
    initialize();
}

void AppDateTimePickerModel::initialize()
{
    const QDateTime now = AppClock::toLocal(AppClock::nowUtc());
    const QDate today = now.date();
    std::optional<QDateTime> initial;
    if (m_options.initialDateTime && m_options.initialDateTime->isValid())
        initial = AppClock::toLocal(*m_options.initialDateTime);

    m_selectedDate = initial ? initial->date() : today;
    if (m_options.initialTime && m_options.initialTime->isValid()) {
        m_hour = m_options.initialTime->hour();
        m_minute = m_options.initialTime->minute();
    } else if (initial) {
        m_hour = initial->time().hour();
        m_minute = initial->time().minute();
    } else {
        // The next whole hour; past 23:00 it wraps to 00:00 of the same day.
        m_hour = (now.time().hour() + 1) % 24;
        m_minute = 0;
    }
    m_relative = false;
    m_calendarMonth = QDate(m_selectedDate.year(), m_selectedDate.month(), 1);
    const auto dayOf = [](const std::optional<QDateTime> &limit) {
        return limit && limit->isValid() ? std::optional<QDate>(AppClock::toLocal(*limit).date()) : std::nullopt;
    };
    m_minimumDate = dayOf(m_options.firstDate).value_or(today.addDays(-kDaysBack));
    m_maximumDate = dayOf(m_options.lastDate).value_or(today.addDays(kDaysAhead));
    m_activeTab = mode() == AppDateTimePickerMode::Time ? TimeTab : DateTab;
    m_hourGridOpen = m_minuteGridOpen = m_yearMonthPickerOpen = false;
    changed();
}

// ---- Inputs: they take effect when the picker opens (componentComplete or open()).

void AppDateTimePickerModel::setMode(Mode mode)
{
    m_options.mode = mode;
    if (m_complete)
        initialize();
}

void AppDateTimePickerModel::setShowRelativeToggle(bool show)
{
    m_options.showRelativeToggle = show;
    if (m_complete)
        changed();
}

void AppDateTimePickerModel::setInitialDateTime(const QDateTime &dateTime)
{
    m_options.initialDateTime = dateTime.isValid() ? std::optional<QDateTime>(dateTime) : std::nullopt;
    if (m_complete)
        initialize();
}

void AppDateTimePickerModel::setInitialHour(int hour)
{
    m_initialHour = hour;
    m_options.initialTime = hour >= 0 && hour < 24 ? std::optional<QTime>(QTime(hour, std::clamp(m_initialMinute, 0, 59))) : std::nullopt;
    if (m_complete)
        initialize();
}

void AppDateTimePickerModel::setInitialMinute(int minute)
{
    m_initialMinute = minute;
    setInitialHour(m_initialHour);
}

void AppDateTimePickerModel::setFirstDate(const QDateTime &dateTime)
{
    m_options.firstDate = dateTime.isValid() ? std::optional<QDateTime>(dateTime) : std::nullopt;
    if (m_complete)
        initialize();
}

void AppDateTimePickerModel::setLastDate(const QDateTime &dateTime)
{
    m_options.lastDate = dateTime.isValid() ? std::optional<QDateTime>(dateTime) : std::nullopt;
    if (m_complete)
        initialize();
}

void AppDateTimePickerModel::setTitle(const QString &title)
{
    m_options.title = title;
    if (m_complete)
        changed();
}

// ---- State.

QString AppDateTimePickerModel::titleText() const
{
    if (!m_options.title.isEmpty())
        return m_options.title;
    const AppLocalizations l10n = AppLocalizations::current();
    switch (mode()) {
    case AppDateTimePickerMode::Time:
        return l10n.pickTime();
    case AppDateTimePickerMode::Date:
        return l10n.pickDate();
    case AppDateTimePickerMode::DateTime:
        break;
    }
    return l10n.pickDateTime();
}

QString AppDateTimePickerModel::timeZoneBadge() const
{
    return AppDateTime::userTimeZoneBadge();
}

QString AppDateTimePickerModel::hourText() const
{
    return DateNames::twoDigits(m_hour);
}

QString AppDateTimePickerModel::minuteText() const
{
    return DateNames::twoDigits(m_minute);
}

bool AppDateTimePickerModel::showsCalendar() const
{
    return mode() == AppDateTimePickerMode::Date || (mode() == AppDateTimePickerMode::DateTime && m_activeTab == DateTab);
}

QString AppDateTimePickerModel::dateTabText() const
{
    // Noon stands for the day: it exists on every calendar day in every zone.
    const QDateTime day = AppDateTimePickerResult::wallClock(m_selectedDate, QTime(12, 0));
    return AppLocalizations::current().dateLabel() + QStringLiteral(" · ") + AppDateTime::formatDate(day, true);
}

QString AppDateTimePickerModel::timeTabText() const
{
    return AppLocalizations::current().timeLabel() + QStringLiteral(" · ") + AppDateTime::formatTimeOfDay(m_hour, m_minute);
}

QDate AppDateTimePickerModel::today() const
{
    return AppClock::toLocal(AppClock::nowUtc()).date();
}

QString AppDateTimePickerModel::monthTitle() const
{
    return AppDateTime::fullMonthName(calendarMonth()) + u' ' + QString::number(calendarYear());
}

QStringList AppDateTimePickerModel::weekdayLabels() const
{
    QStringList labels;
    for (int weekday = 1; weekday <= 7; ++weekday)
        labels.append(AppDateTime::shortWeekday(weekday));
    return labels;
}

QStringList AppDateTimePickerModel::monthLabels() const
{
    QStringList labels;
    for (int month = 1; month <= 12; ++month)
        labels.append(AppDateTime::shortMonthName(month));
    return labels;
}

QVariantList AppDateTimePickerModel::dayCells() const
{
    const QDate now = today();
    QVariantList cells;
    for (int day = 1; day <= m_calendarMonth.daysInMonth(); ++day) {
        const QDate date(calendarYear(), calendarMonth(), day);
        cells.append(QVariantMap{{QStringLiteral("day"), day},
                                 {QStringLiteral("date"), date},
                                 {QStringLiteral("selected"), date == m_selectedDate},
                                 {QStringLiteral("today"), date == now},
                                 {QStringLiteral("outOfRange"), !inRange(date)}});
    }
    return cells;
}

QList<QDate> AppDateTimePickerModel::datePillDays() const
{
    const QDate now = today();
    QList<QDate> days;
    for (int offset : kDatePillOffsets)
        days.append(now.addDays(offset)); // calendar days: a daylight-saving night is no shorter
    return days;
}

QVariantList AppDateTimePickerModel::datePills() const
{
    const AppLocalizations l10n = AppLocalizations::current();
    const QStringList labels = {l10n.today(), l10n.tomorrow(), l10n.inTwoDays(), l10n.nextWeek()};
    const QList<QDate> days = datePillDays();
    QVariantList pills;
    for (qsizetype i = 0; i < days.size(); ++i)
        pills.append(QVariantMap{{QStringLiteral("label"), labels.at(i)},
                                 {QStringLiteral("date"), days.at(i)},
                                 {QStringLiteral("selected"), days.at(i) == m_selectedDate},
                                 {QStringLiteral("enabled"), inRange(days.at(i))}});
    return pills;
}

QVariantList AppDateTimePickerModel::hourPills() const
{
    QVariantList pills;
    for (int h : kHourPills)
        pills.append(QVariantMap{{QStringLiteral("label"), DateNames::twoDigits(h) + QStringLiteral(":00")},
                                 {QStringLiteral("hour"), h},
                                 {QStringLiteral("selected"), h == m_hour}});
    return pills;
}

QVariantList AppDateTimePickerModel::minutePills() const
{
    QVariantList pills;
    for (int m : kMinutePills)
        pills.append(QVariantMap{{QStringLiteral("label"), u':' + DateNames::twoDigits(m)},
                                 {QStringLiteral("minute"), m},
                                 {QStringLiteral("selected"), m == m_minute}});
    return pills;
}

QVariantList AppDateTimePickerModel::hourCells() const
{
    QVariantList cells;
    for (int h = 0; h < 24; ++h)
        cells.append(QVariantMap{{QStringLiteral("label"), DateNames::twoDigits(h)}, {QStringLiteral("hour"), h}, {QStringLiteral("selected"), h == m_hour}});
    return cells;
}

QVariantList AppDateTimePickerModel::minuteCells() const
{
    QVariantList cells;
    for (int m = 0; m < 60; m += 5)
        cells.append(QVariantMap{{QStringLiteral("label"), u':' + DateNames::twoDigits(m)}, {QStringLiteral("minute"), m}, {QStringLiteral("selected"), m == m_minute}});
    return cells;
}

QDateTime AppDateTimePickerModel::effectiveDateTime() const
{
    return AppDateTimePickerResult::wallClock(m_selectedDate, QTime(m_hour, m_minute));
}

QString AppDateTimePickerModel::relativeSubtitle() const
{
    if (m_relative)
        return AppDateTime::formatRelative(effectiveDateTime());
    if (mode() == AppDateTimePickerMode::Time)
        return AppDateTime::formatTimeAt(m_hour, m_minute);
    return AppDateTime::formatDateTime(effectiveDateTime());
}

AppDateTimePickerResult AppDateTimePickerModel::result() const
{
    AppDateTimePickerResult r;
    r.dateTime = effectiveDateTime();
    r.hour = m_hour;
    r.minute = m_minute;
    r.isRelative = m_relative;
    r.mode = mode();
    return r;
}

double AppDateTimePickerModel::dialogWidth(double windowWidth, double windowHeight)
{
    const double side = ScreenSize::isMobile(windowWidth, windowHeight) ? 12 : 20;
    return std::min(std::max(windowWidth - 2 * side, 0.0), kDialogMaxWidth);
}

double AppDateTimePickerModel::dialogMaxHeight(double windowHeight, double keyboardInset)
{
    return 0.92 * std::max(windowHeight - keyboardInset - 24, 0.0);
}

// ---- User actions.

void AppDateTimePickerModel::selectTab(int tab)
{
    if (tab != DateTab && tab != TimeTab)
        return;
    AppHaptics::lightImpact();
    m_activeTab = tab;
    m_hourGridOpen = m_minuteGridOpen = m_yearMonthPickerOpen = false;
    changed();
}

void AppDateTimePickerModel::chooseDatePill(int index)
{
    const QList<QDate> days = datePillDays();
    if (index < 0 || index >= days.size() || !inRange(days.at(index)))
        return;
    AppHaptics::lightImpact();
    m_selectedDate = days.at(index);
    m_calendarMonth = QDate(m_selectedDate.year(), m_selectedDate.month(), 1);
    m_yearMonthPickerOpen = false;
    changed();
}

void AppDateTimePickerModel::moveMonths(int months)
{
    AppHaptics::lightImpact();
    m_calendarMonth = m_calendarMonth.addMonths(months);
    m_yearMonthPickerOpen = false;
    changed();
}

void AppDateTimePickerModel::moveYears(int years)
{
    AppHaptics::lightImpact();
    m_calendarMonth = m_calendarMonth.addYears(years);
    changed();
}

void AppDateTimePickerModel::toggleYearMonthPicker()
{
    AppHaptics::lightImpact();
    m_yearMonthPickerOpen = !m_yearMonthPickerOpen;
    changed();
}

void AppDateTimePickerModel::chooseMonth(int month)
{
    if (month < 1 || month > 12)
        return;
    AppHaptics::lightImpact();
    m_calendarMonth = QDate(calendarYear(), month, 1);
    m_yearMonthPickerOpen = false;
    changed();
}

void AppDateTimePickerModel::chooseDay(int day)
{
    const QDate date(calendarYear(), calendarMonth(), day);
    if (!date.isValid() || !inRange(date))
        return;
    AppHaptics::lightImpact();
    m_selectedDate = date;
    changed();
}

void AppDateTimePickerModel::chooseHour(int hour)
{
    if (hour < 0 || hour > 23)
        return;
    AppHaptics::lightImpact();
    m_hour = hour;
    m_hourGridOpen = false;
    changed();
}

void AppDateTimePickerModel::chooseMinute(int minute)
{
    if (minute < 0 || minute > 59)
        return;
    AppHaptics::lightImpact();
    m_minute = minute;
    m_minuteGridOpen = false;
    changed();
}

void AppDateTimePickerModel::stepHour(int direction)
{
    AppHaptics::lightImpact();
    m_hour = direction >= 0 ? (m_hour + 1) % 24 : (m_hour == 0 ? 23 : m_hour - 1);
    changed();
}

void AppDateTimePickerModel::stepMinute(int direction)
{
    AppHaptics::lightImpact();
    m_minute = direction >= 0 ? (m_minute + 1) % 60 : (m_minute == 0 ? 59 : m_minute - 1);
    changed();
}

void AppDateTimePickerModel::openHourGrid()
{
    AppHaptics::lightImpact();
    m_hourGridOpen = true;
    m_minuteGridOpen = false;
    changed();
}

void AppDateTimePickerModel::openMinuteGrid()
{
    AppHaptics::lightImpact();
    m_minuteGridOpen = true;
    m_hourGridOpen = false;
    changed();
}

void AppDateTimePickerModel::closeGrid()
{
    m_hourGridOpen = m_minuteGridOpen = false;
    changed();
}

void AppDateTimePickerModel::toggleRelative()
{
    AppHaptics::lightImpact();
    m_relative = !m_relative;
    changed();
}

std::optional<AppDateTimePickerResult> AppDateTimePickerModel::select() const
{
    if (!selectEnabled())
        return std::nullopt;
    AppHaptics::lightImpact();
    return result();
}

QVariant AppDateTimePickerModel::selectResult() const
{
    const auto r = select();
    return r ? QVariant::fromValue(*r) : QVariant();
}
