#include "utils/app_clock.h"

#include <QElapsedTimer>
#include <memory>

#include <limits>

namespace {
std::function<QDateTime()> &overrideFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}

std::optional<QTimeZone> &zoneOverride()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

// Bumped whenever the zone changes, so cached local dates are dropped.
int &zoneGeneration()
{
    static int generation = 0;
    return generation;
}
} // namespace

QDateTime AppClock::nowUtc()
{
    if (const auto &fn = overrideFn())
        return fn().toUTC();
    return QDateTime::currentDateTimeUtc();
}

void AppClock::setOverride(std::function<QDateTime()> now)
{
    overrideFn() = std::move(now);
}

void AppClock::setTimeZoneOverride(std::optional<QTimeZone> zone)
{
    zoneOverride() = std::move(zone);
    ++zoneGeneration();
}

bool AppClock::hasTimeZoneOverride()
{
    return zoneOverride().has_value();
}

QDateTime AppClock::toLocal(const QDateTime &instant)
{
    if (const auto &zone = zoneOverride())
        return instant.toTimeZone(*zone);
    return instant.toLocalTime();
}

QDateTime AppClock::localDateTime(QDate date, QTime time)
{
    if (const auto &zone = zoneOverride())
        return QDateTime(date, time, *zone);
    return QDateTime(date, time, Qt::LocalTime);
}

int AppClock::offsetFromUtc(const QDateTime &instant)
{
    return toLocal(instant).offsetFromUtc();
}

QString AppClock::zoneAbbreviation(const QDateTime &instant)
{
    return toLocal(instant).timeZoneAbbreviation();
}

QDate AppClock::localDate(qint64 utcMs)
{
    struct Cached {
        qint64 second = std::numeric_limits<qint64>::min();
        int generation = -1;
        QDate date;
    };
    thread_local Cached cached;
    const qint64 second = utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000);
    if (cached.second != second || cached.generation != zoneGeneration()) {
        cached.date = toLocal(QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::UTC)).date();
        cached.second = second;
        cached.generation = zoneGeneration();
    }
    return cached.date;
}

std::function<qint64()> AppClock::monotonicMsSource()
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}
