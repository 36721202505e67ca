#pragma once

#include "l10n/app_localizations.h"
#include "views/common/app_date_time_picker_mode.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the date-time picker returns: the chosen local date-time (seconds 0), its clock time,
// whether the reader should see the remaining time, and the picker's mode. It writes itself as a
// timestamp tag (<t:seconds:d|f|R>) or, in time mode, a time-of-day tag (<t:HH:MM> or
// <t:HH:MM:R>), and as the text a reader of that tag sees.
struct AppDateTimePickerResult {
    Q_GADGET
    QML_VALUE_TYPE(dateTimePickerResult)
    Q_PROPERTY(QDateTime dateTime MEMBER dateTime)
    Q_PROPERTY(int hour MEMBER hour)
    Q_PROPERTY(int minute MEMBER minute)
    Q_PROPERTY(bool isRelative MEMBER isRelative)
    Q_PROPERTY(AppDateTimePickerMode::Mode mode MEMBER mode)
    Q_PROPERTY(QString tag READ tag)
    Q_PROPERTY(QDate date READ date)
public:
    QDateTime dateTime;
    int hour = 0;
    int minute = 0;
    bool isRelative = false;
    AppDateTimePickerMode::Mode mode = AppDateTimePickerMode::DateTime;

    // Whole seconds since the epoch of dateTime (milliseconds floored, then truncated).
    qint64 unixSeconds() const;
    QString tag() const;
    QString format(const AppLocalizations &l10n) const;
    Q_INVOKABLE QString format() const { return format(AppLocalizations::current()); }
    // The chosen local calendar day (what a date-only caller keeps).
    QDate date() const;
    // The chosen day at local midnight, the clock values dropped.
    QDateTime localMidnight() const;

    // The local instant of a wall-clock date and time. A time that a daylight-saving change
    // skips moves forward by the change (02:30 on a spring-forward night is 03:30).
    static QDateTime wallClock(QDate date, QTime time);
};
