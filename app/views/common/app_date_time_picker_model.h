#pragma once

#include "views/common/app_date_time_picker_mode.h"
#include "views/common/app_date_time_picker_result.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QQmlParserStatus>
#include <QTime>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The state of the date-time picker while it is open: the selected day and clock time, the
// calendar month shown, the open sub-views (hour grid, minute grid, year-month picker), the
// shortcut pills, the relative flag and the live preview. "Now" and the local zone come from
// AppClock and are read whenever the view asks, so the picker starts no timer.
//
// Shortcut pills name calendar days (today, +1, +2, +7). A pill whose day lies outside the
// caller's first and last date is disabled, and Select is disabled while the selected day lies
// outside; callers still validate what they get.
class AppDateTimePickerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs, fixed once the picker is open.
    Q_PROPERTY(AppDateTimePickerMode::Mode mode READ mode WRITE setMode NOTIFY stateChanged)
    Q_PROPERTY(bool showRelativeToggle READ showRelativeToggle WRITE setShowRelativeToggle NOTIFY stateChanged)
    Q_PROPERTY(QDateTime initialDateTime READ initialDateTime WRITE setInitialDateTime NOTIFY stateChanged)
    // -1: no initial time.
    Q_PROPERTY(int initialHour READ initialHour WRITE setInitialHour NOTIFY stateChanged)
    Q_PROPERTY(int initialMinute READ initialMinute WRITE setInitialMinute NOTIFY stateChanged)
    Q_PROPERTY(QDateTime firstDate READ firstDate WRITE setFirstDate NOTIFY stateChanged)
    Q_PROPERTY(QDateTime lastDate READ lastDate WRITE setLastDate NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY stateChanged)
    // State.
    Q_PROPERTY(QString titleText READ titleText NOTIFY stateChanged)
    Q_PROPERTY(QString timeZoneBadge READ timeZoneBadge NOTIFY stateChanged)
    Q_PROPERTY(QDate selectedDate READ selectedDate NOTIFY stateChanged)
    Q_PROPERTY(int hour READ hour NOTIFY stateChanged)
    Q_PROPERTY(int minute READ minute NOTIFY stateChanged)
    Q_PROPERTY(QString hourText READ hourText NOTIFY stateChanged)
    Q_PROPERTY(QString minuteText READ minuteText NOTIFY stateChanged)
    Q_PROPERTY(bool relative READ relative NOTIFY stateChanged)
    Q_PROPERTY(int activeTab READ activeTab NOTIFY stateChanged)
    Q_PROPERTY(bool showsTabs READ showsTabs NOTIFY stateChanged)
    Q_PROPERTY(bool showsCalendar READ showsCalendar NOTIFY stateChanged)
    Q_PROPERTY(bool showsClock READ showsClock NOTIFY stateChanged)
    Q_PROPERTY(QString dateTabText READ dateTabText NOTIFY stateChanged)
    Q_PROPERTY(QString timeTabText READ timeTabText NOTIFY stateChanged)
    Q_PROPERTY(bool hourGridOpen READ hourGridOpen NOTIFY stateChanged)
    Q_PROPERTY(bool minuteGridOpen READ minuteGridOpen NOTIFY stateChanged)
    Q_PROPERTY(bool yearMonthPickerOpen READ yearMonthPickerOpen NOTIFY stateChanged)
    Q_PROPERTY(QDate minimumDate READ minimumDate NOTIFY stateChanged)
    Q_PROPERTY(QDate maximumDate READ maximumDate NOTIFY stateChanged)
    Q_PROPERTY(int calendarYear READ calendarYear NOTIFY stateChanged)
    Q_PROPERTY(int calendarMonth READ calendarMonth NOTIFY stateChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY stateChanged)
    Q_PROPERTY(QStringList weekdayLabels READ weekdayLabels NOTIFY stateChanged)
    Q_PROPERTY(QStringList monthLabels READ monthLabels NOTIFY stateChanged)
    Q_PROPERTY(int leadingBlankDays READ leadingBlankDays NOTIFY stateChanged)
    Q_PROPERTY(QVariantList dayCells READ dayCells NOTIFY stateChanged)
    Q_PROPERTY(QVariantList datePills READ datePills NOTIFY stateChanged)
    Q_PROPERTY(QVariantList hourPills READ hourPills NOTIFY stateChanged)
    Q_PROPERTY(QVariantList minutePills READ minutePills NOTIFY stateChanged)
    Q_PROPERTY(QVariantList hourCells READ hourCells NOTIFY stateChanged)
    Q_PROPERTY(QVariantList minuteCells READ minuteCells NOTIFY stateChanged)
    Q_PROPERTY(QString relativeSubtitle READ relativeSubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString previewTag READ previewTag NOTIFY stateChanged)
    Q_PROPERTY(QString previewText READ previewText NOTIFY stateChanged)
    Q_PROPERTY(bool selectEnabled READ selectEnabled NOTIFY stateChanged)
    Q_PROPERTY(AppDateTimePickerResult result READ result NOTIFY stateChanged)

public:
    using Mode = AppDateTimePickerMode::Mode;
    enum Tab { DateTab = 0, TimeTab = 1 };
    Q_ENUM(Tab)

    struct Options {
        Mode mode = AppDateTimePickerMode::DateTime;
        bool showRelativeToggle = false;
        std::optional<QDateTime> initialDateTime;
        std::optional<QTime> initialTime;
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        QString title;
    };

    // Without first and last dates the range is a year back and five years ahead.
    static constexpr int kDaysBack = 365;
    static constexpr int kDaysAhead = 1825;
    static constexpr double kDialogMaxWidth = 440;

    explicit AppDateTimePickerModel(QObject *parent = nullptr);

    void classBegin() override;
    void componentComplete() override;

    // Sets the inputs and the initial state from the clock (C++ callers; QML sets properties).
    void open(const Options &options);

    // ---- Inputs.
    Mode mode() const { return m_options.mode; }
    void setMode(Mode mode);
    bool showRelativeToggle() const { return m_options.showRelativeToggle; }
    void setShowRelativeToggle(bool show);
    QDateTime initialDateTime() const { return m_options.initialDateTime.value_or(QDateTime()); }
    void setInitialDateTime(const QDateTime &dateTime);
    int initialHour() const { return m_initialHour; }
    void setInitialHour(int hour);
    int initialMinute() const { return m_initialMinute; }
    void setInitialMinute(int minute);
    QDateTime firstDate() const { return m_options.firstDate.value_or(QDateTime()); }
    void setFirstDate(const QDateTime &dateTime);
    QDateTime lastDate() const { return m_options.lastDate.value_or(QDateTime()); }
    void setLastDate(const QDateTime &dateTime);
    QString title() const { return m_options.title; }
    void setTitle(const QString &title);

    // ---- State.
    QString titleText() const;
    QString timeZoneBadge() const;
    QDate selectedDate() const { return m_selectedDate; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    QString hourText() const;
    QString minuteText() const;
    bool relative() const { return m_relative; }
    int activeTab() const { return m_activeTab; }
    bool showsTabs() const { return mode() == AppDateTimePickerMode::DateTime; }
    bool showsCalendar() const;
    bool showsClock() const { return !showsCalendar(); }
    QString dateTabText() const;
    QString timeTabText() const;
    bool hourGridOpen() const { return m_hourGridOpen; }
    bool minuteGridOpen() const { return m_minuteGridOpen; }
    bool yearMonthPickerOpen() const { return m_yearMonthPickerOpen; }
    QDate minimumDate() const { return m_minimumDate; }
    QDate maximumDate() const { return m_maximumDate; }
    bool inRange(QDate day) const { return day >= m_minimumDate && day <= m_maximumDate; }
    QDate today() const;
    int calendarYear() const { return m_calendarMonth.year(); }
    int calendarMonth() const { return m_calendarMonth.month(); }
    QString monthTitle() const;
    QStringList weekdayLabels() const;
    QStringList monthLabels() const;
    // Empty cells before the 1st in a Monday-first week.
    int leadingBlankDays() const { return m_calendarMonth.dayOfWeek() - 1; }
    // One entry per day of the month shown: {day, date, selected, today, outOfRange}.
    QVariantList dayCells() const;
    // today, tomorrow, in two days, next week: {label, date, selected, enabled}.
    QVariantList datePills() const;
    QList<QDate> datePillDays() const;
    // {label, hour, selected} for 09:00, 12:00, 15:00, 18:00, 21:00.
    QVariantList hourPills() const;
    // {label, minute, selected} for :00, :15, :30, :45.
    QVariantList minutePills() const;
    // {label, hour, selected} for 00 to 23.
    QVariantList hourCells() const;
    // {label, minute, selected} for :00 to :55 in fives; only an exact minute is selected.
    QVariantList minuteCells() const;
    // The selected day at the clock time, seconds 0 (in date mode the initial clock time).
    QDateTime effectiveDateTime() const;
    QString relativeSubtitle() const;
    QString previewTag() const { return result().tag(); }
    QString previewText() const { return result().format(); }
    bool selectEnabled() const { return inRange(m_selectedDate); }
    AppDateTimePickerResult result() const;

    // ---- Frame of the dialog form (wide windows) for a window of this size.
    Q_INVOKABLE static double dialogWidth(double windowWidth, double windowHeight);
    Q_INVOKABLE static double dialogMaxHeight(double windowHeight, double keyboardInset = 0);

    // ---- User actions.
    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void chooseDatePill(int index);
    Q_INVOKABLE void previousMonth() { moveMonths(-1); }
    Q_INVOKABLE void nextMonth() { moveMonths(1); }
    Q_INVOKABLE void toggleYearMonthPicker();
    Q_INVOKABLE void previousYear() { moveYears(-1); }
    Q_INVOKABLE void nextYear() { moveYears(1); }
    Q_INVOKABLE void chooseMonth(int month);
    // A day of the month shown; days outside the range do not react.
    Q_INVOKABLE void chooseDay(int day);
    // A pill or a cell of the hour grid (closes the grid).
    Q_INVOKABLE void chooseHour(int hour);
    Q_INVOKABLE void chooseMinute(int minute);
    // The steppers' buttons: +1 or -1, wrapping within the day or the hour.
    Q_INVOKABLE void stepHour(int direction);
    Q_INVOKABLE void stepMinute(int direction);
    Q_INVOKABLE void openHourGrid();
    Q_INVOKABLE void openMinuteGrid();
    // The grids' Close button.
    Q_INVOKABLE void closeGrid();
    Q_INVOKABLE void toggleRelative();
    // Select: the result, or nothing while the selected day lies outside the range.
    std::optional<AppDateTimePickerResult> select() const;
    Q_INVOKABLE QVariant selectResult() const;

signals:
    void stateChanged();

private:
    void initialize();
    void moveMonths(int months);
    void moveYears(int years);
    void changed() { emit stateChanged(); }

    Options m_options;
    int m_initialHour = -1;
    int m_initialMinute = -1;
    bool m_complete = true;

    QDate m_selectedDate;
    int m_hour = 0;
    int m_minute = 0;
    bool m_relative = false;
    QDate m_calendarMonth;
    QDate m_minimumDate;
    QDate m_maximumDate;
    int m_activeTab = DateTab;
    bool m_hourGridOpen = false;
    bool m_minuteGridOpen = false;
    bool m_yearMonthPickerOpen = false;
};
