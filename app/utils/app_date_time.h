#pragma once

#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

// Turns server and stored timestamps into UTC instants, and instants into the dates, times
// and relative phrases a screen shows, in the language of a message table (the current one
// unless given) and in the local zone (AppClock). An invalid instant formats as
// missingTimePlaceholder(), never as "now".
class AppDateTime {
public:
    // ---- Parsing: never fails; unreadable input gives the current time.
    static QDateTime parseUtc(const QJsonValue &value);
    static QDateTime parseUtc(const QString &text);
    static QDateTime parseUtc(const char *text) { return parseUtc(QString::fromUtf8(text)); }
    static QDateTime parseUtc(const QDateTime &value);
    // Seconds when |n| < 10^10, else milliseconds within ±8.64e15, else the current time.
    static QDateTime parseUtcNumber(double number);

    // None for null, blank or unreadable input (a number is read by the numeric rule); a
    // view shows missingTimePlaceholder() for it.
    static std::optional<QDateTime> tryParseUtc(const QJsonValue &value);
    static std::optional<QDateTime> tryParseUtc(const QString &text);
    // The instant seconds after the epoch, or none outside ±8.64e12 seconds.
    static std::optional<QDateTime> tryFromUnixSeconds(qint64 seconds);

    static QString missingTimePlaceholder() { return QStringLiteral("—"); }

    // ---- Language and zone.
    // A view's locale when it has one, else the current table's language.
    static QString resolveLocaleCode(const QString &contextLocale = QString());
    static bool is24HourLocale(const QString &code);
    static int localTimeZoneOffsetSeconds();
    static QString localTimeZoneName();
    static QString localOffsetString();                       // +05:00
    static QString timeZoneCompact();                         // UTC+5, UTC+5:30, UTC
    static QString userTimeZoneBadge();                       // "CET (UTC+01:00)" or "UTC+05:00"
    static QString localOffsetString(int offsetSeconds);
    static QString timeZoneCompact(int offsetSeconds);
    static QString userTimeZoneBadge(const QString &zoneName, int offsetSeconds);

    // ---- Dates and times (local).
    static QString formatTime(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatDate(const QDateTime &instant, bool includeYear = true, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatDateTime(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    // The formatDateTime form of the instant's UTC date and time, not moved to the local zone.
    static QString formatDateTimeInUtc(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatWeekdayDate(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatEventSchedule(const QDateTime &start, qint64 durationMinutes, bool includeTimeZone = true,
                                       const AppLocalizations &l10n = AppLocalizations::current());
    static QString fullMonthName(int month, const AppLocalizations &l10n = AppLocalizations::current());
    static QString shortMonthName(int month, const AppLocalizations &l10n = AppLocalizations::current());
    static QString fullWeekday(int weekday, const AppLocalizations &l10n = AppLocalizations::current());
    static QString shortWeekday(int weekday, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatUtcReference(const QDateTime &instant);

    // ---- Relative to now.
    static QString formatRelative(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatEventCountdown(const QDateTime &instant, bool isCompleted = false, bool isLive = false,
                                        const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatMessageTimestamp(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatDmTileTimestamp(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatClockDuration(qint64 seconds, bool padMinutes = false);

    // ---- Timestamp and time-of-day tags of message content.
    static QString formatTimestampTag(qint64 seconds, const QString &style, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatTimeTag(const QString &clock, const QString &style, const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatTimeOfDay(qint64 hour, qint64 minute, std::optional<qint64> second = std::nullopt,
                                   const AppLocalizations &l10n = AppLocalizations::current());
    static QString formatTimeAt(qint64 hour, qint64 minute, const AppLocalizations &l10n = AppLocalizations::current());

private:
    // The texts of an already local date or time.
    static QString timeText(const QTime &time, MessageTable::Language language);
    static QString dateText(const QDate &date, bool includeYear, MessageTable::Language language);
    static QString weekdayDateText(const QDate &date, MessageTable::Language language);
    // h:mm a, h:mm:ss a or hh:mm:ss a.
    static QString englishTime(const QTime &time, bool seconds, bool twoDigitHour);
};
