#include "views/common/app_date_time_picker_result.h"

#include "utils/app_clock.h"
#include "utils/date_names.h"
#include "utils/app_date_time.h"

qint64 AppDateTimePickerResult::unixSeconds() const
{
    // Division truncates toward zero; the milliseconds are whole already.
    return dateTime.toMSecsSinceEpoch() / 1000;
}

QString AppDateTimePickerResult::tag() const
{
    if (mode == AppDateTimePickerMode::Time) {
        const QString clock = DateNames::twoDigits(hour) + u':' + DateNames::twoDigits(minute);
        return QStringLiteral("<t:") + clock + (isRelative ? QStringLiteral(":R>") : QStringLiteral(">"));
    }
    QString style = QStringLiteral("R");
    if (!isRelative)
        style = mode == AppDateTimePickerMode::Date ? QStringLiteral("d") : QStringLiteral("f");
    return QStringLiteral("<t:") + QString::number(unixSeconds()) + u':' + style + u'>';
}

QString AppDateTimePickerResult::format(const AppLocalizations &l10n) const
{
    if (mode == AppDateTimePickerMode::Time) {
        if (isRelative)
            return AppDateTime::formatTimeTag(DateNames::twoDigits(hour) + u':' + DateNames::twoDigits(minute), QStringLiteral("R"), l10n);
        return AppDateTime::formatTimeAt(hour, minute, l10n);
    }
    if (isRelative)
        return AppDateTime::formatTimestampTag(unixSeconds(), QStringLiteral("R"), l10n);
    if (mode == AppDateTimePickerMode::Date)
        return AppDateTime::formatDate(dateTime, true, l10n);
    return AppDateTime::formatDateTime(dateTime, l10n);
}

QDate AppDateTimePickerResult::date() const
{
    return AppClock::toLocal(dateTime).date();
}

QDateTime AppDateTimePickerResult::localMidnight() const
{
    return wallClock(date(), QTime(0, 0));
}

QDateTime AppDateTimePickerResult::wallClock(QDate date, QTime time)
{
    const QDateTime local = AppClock::localDateTime(date, time);
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    // In a gap: read the wall time with the offset in force before it (a day earlier is
    // safely before any gap), which lands the same distance past the gap's end.
    const QDateTime asUtc(date, time, Qt::UTC);
    const int offsetBefore = AppClock::offsetFromUtc(asUtc.addDays(-1));
    return AppClock::toLocal(asUtc.addSecs(-offsetBefore));
}
