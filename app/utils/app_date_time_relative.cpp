// The relative forms of AppDateTime: phrases by the age of an instant, read against the
// clock once per call and compared on the local calendar.
#include "utils/app_date_time.h"

#include "utils/app_clock.h"
#include "utils/date_names.h"

#include <QStringBuilder>
#include <algorithm>

namespace {
using Language = MessageTable::Language;

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// The target in the local zone, today's local date, and target - now in milliseconds.
struct Moment {
    QDateTime target;
    QDate today;
    qint64 aheadMs;

    explicit Moment(const QDateTime &instant) : target(AppClock::toLocal(instant))
    {
        const qint64 nowMs = AppClock::nowMs();
        today = AppClock::localDate(nowMs);
        aheadMs = instant.toMSecsSinceEpoch() - nowMs;
    }
    bool isToday() const { return target.date() == today; }
    bool isTomorrow() const { return target.date() == today.addDays(1); }
    bool isYesterday() const { return target.date() == today.addDays(-1); }
    bool isThisYear() const { return target.date().year() == today.year(); }
};
} // namespace

QString AppDateTime::formatRelative(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    const Moment m(instant);
    const Language lang = l10n.language();
    const qint64 d = m.aheadMs;
    if (d >= kSecond) {
        const qint64 minutes = (d / kSecond + 30) / 60;
        if (minutes < 1)
            return l10n.startingNow();
        if (minutes < 60)
            return l10n.startsInMinutes(minutes);
        const qint64 hours = (d / kMinute + 30) / 60;
        if (hours < 24)
            return l10n.startsInHours(hours);
        if (m.isTomorrow())
            return l10n.tomorrowAt(timeText(m.target.time(), lang));
        return l10n.startsInDays(std::max<qint64>(1, (d / kHour + 12) / 24));
    }
    const qint64 p = -d;
    if (p < 0 || p / kMinute < 1)
        return l10n.justNow();
    if (p / kMinute < 60)
        return l10n.minutesAgo(p / kMinute);
    const QString t = timeText(m.target.time(), lang);
    if (m.isToday())
        return l10n.todayAt(t);
    if (m.isYesterday())
        return l10n.yesterdayAt(t);
    if (p / kDay < 7)
        return weekdayDateText(m.target.date(), lang) % QStringLiteral(" · ") % t;
    if (m.isThisYear())
        return dateText(m.target.date(), false, lang) % QStringLiteral(" · ") % t;
    return dateText(m.target.date(), true, lang);
}

QString AppDateTime::formatEventCountdown(const QDateTime &instant, bool isCompleted, bool isLive,
                                          const AppLocalizations &l10n)
{
    if (isLive)
        return l10n.live();
    if (isCompleted)
        return l10n.concluded();
    if (!instant.isValid())
        return missingTimePlaceholder();
    const Moment m(instant);
    const qint64 d = m.aheadMs;
    if (d < 0)
        return l10n.startingNow();
    const qint64 minutes = (d / kSecond + 30) / 60;
    if (minutes < 1)
        return l10n.startingNow();
    if (minutes < 60)
        return l10n.countdownMinutes(minutes);
    const qint64 hours = (d / kMinute + 30) / 60;
    if (hours < 24)
        return l10n.countdownHours(hours);
    if (m.isToday())
        return l10n.today();
    if (m.isTomorrow())
        return l10n.tomorrow();
    return l10n.countdownDays(std::max<qint64>(1, (d / kHour + 12) / 24));
}

QString AppDateTime::formatMessageTimestamp(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    const Moment m(instant);
    const Language lang = l10n.language();
    const QString t = timeText(m.target.time(), lang);
    if (m.isToday())
        return l10n.todayAt(t);
    if (m.isYesterday())
        return l10n.yesterdayAt(t);
    const QDate date = m.target.date();
    const QString day = QString::number(date.day());
    if (m.isThisYear()) {
        switch (lang) {
        case Language::uz:
            return day % u'-' % DateNames::shortMonthInDate(date.month(), lang) % QStringLiteral(", ") % t;
        case Language::ru:
            return day % u' ' % DateNames::shortMonthInDate(date.month(), lang) % QStringLiteral(", ") % t;
        case Language::en:
            return DateNames::shortMonth(date.month(), lang) % u' ' % day % QStringLiteral(", ") % t;
        }
    }
    const QString year = QString::number(date.year());
    if (lang == Language::en)
        return DateNames::twoDigits(date.month()) % u'/' % DateNames::twoDigits(date.day()) % u'/' % year.rightJustified(4, u'0') % u' ' % t;
    return DateNames::twoDigits(date.day()) % u'.' % DateNames::twoDigits(date.month()) % u'.' % year % QStringLiteral(", ") % t;
}

QString AppDateTime::formatDmTileTimestamp(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    const Moment m(instant);
    const Language lang = l10n.language();
    const qint64 p = -m.aheadMs;
    if (p < 0) {
        if (m.isToday())
            return timeText(m.target.time(), lang);
        return dateText(m.target.date(), !m.isThisYear(), lang);
    }
    const qint64 days = p / kDay;
    if (days == 0 && m.isToday())
        return timeText(m.target.time(), lang);
    if (m.isYesterday())
        return l10n.yesterday();
    if (days <= 6)
        return DateNames::shortWeekday(m.target.date().dayOfWeek(), lang);
    if (m.isThisYear())
        return dateText(m.target.date(), false, lang);
    const QDate date = m.target.date();
    return DateNames::twoDigits(date.day()) % u'.' % DateNames::twoDigits(date.month()) % u'.' % DateNames::twoDigits(((date.year() % 100) + 100) % 100);
}

QString AppDateTime::formatClockDuration(qint64 seconds, bool padMinutes)
{
    seconds = std::max<qint64>(0, seconds);
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    if (h == 0)
        return (padMinutes ? DateNames::twoDigits(m) : QString::number(m)) % u':' % DateNames::twoDigits(s);
    return QString::number(h) % u':' % DateNames::twoDigits(m) % u':' % DateNames::twoDigits(s);
}
