#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <functional>
#include <optional>

// The one source of "now" and of the local time zone for code whose result depends on
// them; tests replace both.
class AppClock {
public:
    static QDateTime nowUtc();
    static qint64 nowMs() { return nowUtc().toMSecsSinceEpoch(); }

    // Milliseconds on a steady clock that starts at the call: for durations (typing, debounce)
    // that must not jump with the wall clock.
    static std::function<qint64()> monotonicMsSource();

    // An empty function restores the system clock.
    static void setOverride(std::function<QDateTime()> now);

    // The zone dates and times are shown in: the device's, unless a test set another.
    // std::nullopt restores the device's zone.
    static void setTimeZoneOverride(std::optional<QTimeZone> zone);
    static bool hasTimeZoneOverride();
    // The instant in the local zone.
    static QDateTime toLocal(const QDateTime &instant);
    // The local instant with this wall-clock date and time.
    static QDateTime localDateTime(QDate date, QTime time);
    // The local zone's offset from UTC at the instant, in seconds.
    static int offsetFromUtc(const QDateTime &instant);
    // The platform's short name of the local zone at the instant ("CET", "+05").
    static QString zoneAbbreviation(const QDateTime &instant);
    // The local calendar date at an instant given in milliseconds since the epoch; the last
    // answer is kept for the rest of its second, since formatters ask this of "now" per call.
    static QDate localDate(qint64 utcMs);
};
