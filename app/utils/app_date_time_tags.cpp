// The time tags of message content: an instant (<t:seconds:style>) or a wall-clock time
// (<t:HH:MM>), each shown in the reader's language, clock format and zone.
#include "utils/app_date_time.h"

#include "utils/app_clock.h"
#include "utils/date_names.h"

#include <QStringBuilder>

namespace {
using Language = MessageTable::Language;

std::optional<qint64> readInteger(const QString &text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// Today's local date at the clock time; values out of range roll over on the calendar.
QDateTime todayAt(qint64 hour, qint64 minute, qint64 second, int dayOffset = 0)
{
    const QDate today = AppClock::toLocal(AppClock::nowUtc()).date();
    // Saturate first so absurd tag values cannot overflow the arithmetic below.
    const qint64 total = std::clamp<qint64>(hour, -1'000'000, 1'000'000) * 3600
        + std::clamp<qint64>(minute, -60'000'000, 60'000'000) * 60 + std::clamp<qint64>(second, -1'000'000'000, 1'000'000'000);
    const qint64 days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    const qint64 rest = total - days * 86400;
    return AppClock::localDateTime(today.addDays(days + dayOffset), QTime(0, 0).addSecs(int(rest)));
}
} // namespace

QString AppDateTime::formatTimestampTag(qint64 seconds, const QString &style, const AppLocalizations &l10n)
{
    const auto instant = tryFromUnixSeconds(seconds);
    if (!instant)
        return QStringLiteral("<t:") % QString::number(seconds) % u':' % style % u'>';
    const QDateTime local = AppClock::toLocal(*instant);
    const Language lang = l10n.language();
    if (style == QLatin1String("t"))
        return timeText(local.time(), lang);
    if (style == QLatin1String("T")) {
        const QTime t = local.time();
        if (lang == Language::en)
            return englishTime(t, true, true);
        return DateNames::twoDigits(t.hour()) % u':' % DateNames::twoDigits(t.minute()) % u':' % DateNames::twoDigits(t.second());
    }
    if (style == QLatin1String("d")) {
        const QDate d = local.date();
        return DateNames::twoDigits(d.day()) % u'/' % DateNames::twoDigits(d.month()) % u'/' % QString::number(d.year()).rightJustified(4, u'0');
    }
    if (style == QLatin1String("D"))
        return dateText(local.date(), true, lang);
    if (style == QLatin1String("F"))
        return DateNames::fullWeekday(local.date().dayOfWeek(), lang) % QStringLiteral(", ")
            % dateText(local.date(), true, lang) % u' ' % timeText(local.time(), lang);
    if (style == QLatin1String("R"))
        return formatRelative(*instant, l10n);
    return dateText(local.date(), true, lang) % QStringLiteral(" • ") % timeText(local.time(), lang);
}

QString AppDateTime::formatTimeTag(const QString &clock, const QString &style, const AppLocalizations &l10n)
{
    const QStringList parts = clock.trimmed().split(u':');
    if (parts.size() < 2)
        return clock;
    const qint64 hour = readInteger(parts[0]).value_or(0);
    const qint64 minute = readInteger(parts[1]).value_or(0);
    const std::optional<qint64> second = parts.size() >= 3 ? readInteger(parts[2]) : std::nullopt;

    const QString lower = style.toLower();
    if (lower == QLatin1String("r")) {
        QDateTime target = todayAt(hour, minute, second.value_or(0));
        if (AppClock::nowUtc() > target)
            target = todayAt(hour, minute, second.value_or(0), 1);
        return formatRelative(target, l10n);
    }
    if (style == QLatin1String("T") || lower == QLatin1String("long"))
        return formatTimeOfDay(hour, minute, second.value_or(0), l10n);
    if (lower == QLatin1String("raw") || lower == QLatin1String("t_raw"))
        return formatTimeOfDay(hour, minute, second, l10n);
    return formatTimeAt(hour, minute, l10n);
}

QString AppDateTime::formatTimeOfDay(qint64 hour, qint64 minute, std::optional<qint64> second, const AppLocalizations &l10n)
{
    if (l10n.language() != Language::en) {
        QString s = DateNames::twoDigits(hour) % u':' % DateNames::twoDigits(minute);
        if (second)
            s += u':' % DateNames::twoDigits(*second);
        return s;
    }
    return englishTime(todayAt(hour, minute, second.value_or(0)).time(), second.has_value(), false);
}

QString AppDateTime::formatTimeAt(qint64 hour, qint64 minute, const AppLocalizations &l10n)
{
    return l10n.timeAt(formatTimeOfDay(hour, minute, std::nullopt, l10n));
}
