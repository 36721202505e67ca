#include "utils/app_date_time.h"

#include "utils/app_clock.h"
#include "utils/date_names.h"
#include "utils/iso_date_time_parser.h"

#include <QStringBuilder>
#include <cmath>

namespace {
using Language = MessageTable::Language;

QString fourDigitYear(int year)
{
    const QString digits = QString::number(std::abs(qint64(year))).rightJustified(4, u'0');
    return year < 0 ? QLatin1Char('-') + digits : digits;
}

bool hasZone(const QString &text)
{
    if (text.endsWith(u'Z') || text.endsWith(u'z'))
        return true;
    // [+-][0-9]{2}(:?[0-9]{2})?$ : a trailing numeric offset.
    const qsizetype n = text.size();
    auto digit = [&](qsizetype i) { return i >= 0 && i < n && text[i] >= u'0' && text[i] <= u'9'; };
    auto sign = [&](qsizetype i) { return i >= 0 && (text[i] == u'+' || text[i] == u'-'); };
    if (sign(n - 3) && digit(n - 2) && digit(n - 1))
        return true;
    if (sign(n - 5) && digit(n - 4) && digit(n - 3) && digit(n - 2) && digit(n - 1))
        return true;
    return sign(n - 6) && digit(n - 5) && digit(n - 4) && text[n - 3] == u':' && digit(n - 2) && digit(n - 1);
}

// The text rules of parsing; none when the text cannot be read.
std::optional<QDateTime> parseText(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QString iso = text;
    const bool zoned = hasZone(text);
    if (text.contains(u' ') && !text.contains(u'T'))
        iso[text.indexOf(u' ')] = u'T';
    if (!zoned)
        iso += u'Z'; // a server time without a zone is UTC
    if (auto parsed = IsoDateTimeParser::parse(iso))
        return parsed;
    return IsoDateTimeParser::parse(text);
}

std::optional<QDateTime> parseNumber(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    const double n = std::trunc(number);
    // Range checks stay in double so no out-of-range value is ever converted.
    if (n > -10'000'000'000.0 && n < 10'000'000'000.0)
        return QDateTime::fromMSecsSinceEpoch(qint64(n) * 1000, Qt::UTC);
    if (n >= -8'640'000'000'000'000.0 && n <= 8'640'000'000'000'000.0)
        return QDateTime::fromMSecsSinceEpoch(qint64(n), Qt::UTC);
    return std::nullopt;
}

} // namespace

QString AppDateTime::englishTime(const QTime &t, bool seconds, bool twoDigitHour)
{
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    QString s = twoDigitHour ? DateNames::twoDigits(h12) : QString::number(h12);
    s += u':' % DateNames::twoDigits(t.minute());
    if (seconds)
        s += u':' % DateNames::twoDigits(t.second());
    return s % (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QDateTime AppDateTime::parseUtcNumber(double number)
{
    return parseNumber(number).value_or(AppClock::nowUtc());
}

QDateTime AppDateTime::parseUtc(const QDateTime &value)
{
    return value.isValid() ? value.toUTC() : AppClock::nowUtc();
}

QDateTime AppDateTime::parseUtc(const QString &text)
{
    return parseText(text).value_or(AppClock::nowUtc());
}

QDateTime AppDateTime::parseUtc(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return parseUtcNumber(value.toDouble());
    case QJsonValue::String:
        return parseUtc(value.toString());
    case QJsonValue::Bool:
        return parseUtc(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    default:
        return AppClock::nowUtc();
    }
}

std::optional<QDateTime> AppDateTime::tryParseUtc(const QString &text)
{
    return parseText(text);
}

std::optional<QDateTime> AppDateTime::tryParseUtc(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return parseNumber(value.toDouble());
    case QJsonValue::String:
        return parseText(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QDateTime> AppDateTime::tryFromUnixSeconds(qint64 seconds)
{
    if (seconds < -8'640'000'000'000 || seconds > 8'640'000'000'000)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
}

QString AppDateTime::resolveLocaleCode(const QString &contextLocale)
{
    if (!contextLocale.trimmed().isEmpty()) {
        const QString code = AppLocalizations::canonicalLanguageCode(contextLocale);
        if (!code.isEmpty())
            return code.toLower();
    }
    return AppLocalizations::current().localeName();
}

bool AppDateTime::is24HourLocale(const QString &code)
{
    const QString c = code.toLower();
    return c.startsWith(QLatin1String("uz")) || c.startsWith(QLatin1String("ru"));
}

int AppDateTime::localTimeZoneOffsetSeconds()
{
    return AppClock::offsetFromUtc(AppClock::nowUtc());
}

QString AppDateTime::localTimeZoneName()
{
    return AppClock::zoneAbbreviation(AppClock::nowUtc());
}

QString AppDateTime::localOffsetString() { return localOffsetString(localTimeZoneOffsetSeconds()); }
QString AppDateTime::timeZoneCompact() { return timeZoneCompact(localTimeZoneOffsetSeconds()); }
QString AppDateTime::userTimeZoneBadge() { return userTimeZoneBadge(localTimeZoneName(), localTimeZoneOffsetSeconds()); }

QString AppDateTime::localOffsetString(int offsetSeconds)
{
    const int minutes = std::abs(offsetSeconds) / 60;
    return (offsetSeconds < 0 ? QStringLiteral("-") : QStringLiteral("+")) % DateNames::twoDigits(minutes / 60) % u':' % DateNames::twoDigits(minutes % 60);
}

QString AppDateTime::timeZoneCompact(int offsetSeconds)
{
    const int m = offsetSeconds / 60;
    if (m == 0)
        return QStringLiteral("UTC");
    const int a = std::abs(m);
    QString s = QStringLiteral("UTC") % (offsetSeconds < 0 ? u'-' : u'+') % QString::number(a / 60);
    if (a % 60 != 0)
        s += u':' % DateNames::twoDigits(a % 60);
    return s;
}

QString AppDateTime::userTimeZoneBadge(const QString &zoneName, int offsetSeconds)
{
    const QString name = zoneName.trimmed();
    const QString utc = QStringLiteral("UTC") + localOffsetString(offsetSeconds);
    if (name.isEmpty() || name.startsWith(u'+') || name.startsWith(u'-') || name.startsWith(QLatin1String("UTC"), Qt::CaseInsensitive))
        return utc;
    return name % QStringLiteral(" (") % utc % u')';
}

QString AppDateTime::timeText(const QTime &t, Language language)
{
    if (language == Language::en)
        return englishTime(t, false, false);
    return DateNames::twoDigits(t.hour()) % u':' % DateNames::twoDigits(t.minute());
}

QString AppDateTime::dateText(const QDate &d, bool includeYear, Language lang)
{
    const QString day = QString::number(d.day());
    switch (lang) {
    case Language::uz:
        if (includeYear)
            return day % u'-' % DateNames::monthInDate(d.month(), lang) % QStringLiteral(", ") % QString::number(d.year());
        return day % u'-' % DateNames::shortMonthInDate(d.month(), lang);
    case Language::ru:
        if (includeYear)
            return day % u' ' % DateNames::monthInDate(d.month(), lang) % u' ' % QString::number(d.year()) % QStringLiteral(" г.");
        return day % u' ' % DateNames::shortMonthInDate(d.month(), lang);
    case Language::en:
        break;
    }
    const QString md = DateNames::shortMonth(d.month(), lang) % u' ' % day;
    return includeYear ? md % QStringLiteral(", ") % fourDigitYear(d.year()) : md;
}

QString AppDateTime::weekdayDateText(const QDate &d, Language lang)
{
    const QString weekday = DateNames::shortWeekday(d.dayOfWeek(), lang);
    if (lang == Language::en)
        return weekday % QStringLiteral(", ") % DateNames::shortMonth(d.month(), lang) % u' ' % QString::number(d.day());
    return weekday % QStringLiteral(", ") % dateText(d, false, lang);
}

QString AppDateTime::formatTime(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    return timeText(AppClock::toLocal(instant).time(), l10n.language());
}

QString AppDateTime::formatDate(const QDateTime &instant, bool includeYear, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    return dateText(AppClock::toLocal(instant).date(), includeYear, l10n.language());
}

QString AppDateTime::formatDateTime(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    return formatDate(instant, true, l10n) % QStringLiteral(" • ") % formatTime(instant, l10n);
}

QString AppDateTime::formatDateTimeInUtc(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    const QDateTime utc = instant.toUTC();
    return dateText(utc.date(), true, l10n.language()) % QStringLiteral(" • ") % timeText(utc.time(), l10n.language());
}

QString AppDateTime::formatWeekdayDate(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    return weekdayDateText(AppClock::toLocal(instant).date(), l10n.language());
}

QString AppDateTime::formatEventSchedule(const QDateTime &start, qint64 durationMinutes, bool includeTimeZone,
                                         const AppLocalizations &l10n)
{
    if (!start.isValid())
        return missingTimePlaceholder();
    const QDateTime end = start.addSecs(durationMinutes * 60);
    QString s = formatWeekdayDate(start, l10n) % QStringLiteral(" • ") % formatTime(start, l10n) % QStringLiteral(" - ")
        % formatTime(end, l10n);
    if (includeTimeZone)
        s += QStringLiteral(" (") % timeZoneCompact() % u')';
    return s;
}

QString AppDateTime::fullMonthName(int month, const AppLocalizations &l10n) { return DateNames::fullMonth(month, l10n.language()); }
QString AppDateTime::shortMonthName(int month, const AppLocalizations &l10n) { return DateNames::shortMonth(month, l10n.language()); }
QString AppDateTime::fullWeekday(int weekday, const AppLocalizations &l10n) { return DateNames::fullWeekday(weekday, l10n.language()); }
QString AppDateTime::shortWeekday(int weekday, const AppLocalizations &l10n) { return DateNames::shortWeekday(weekday, l10n.language()); }

QString AppDateTime::formatUtcReference(const QDateTime &instant)
{
    if (!instant.isValid())
        return missingTimePlaceholder();
    const QTime t = instant.toUTC().time();
    return DateNames::twoDigits(t.hour()) % u':' % DateNames::twoDigits(t.minute()) % QStringLiteral(" UTC");
}
