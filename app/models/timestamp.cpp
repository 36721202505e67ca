#include "models/timestamp.h"

#include "utils/app_clock.h"
#include "utils/app_date_time.h"

namespace {
constexpr qint64 kMicrosPerSecond = 1'000'000;
constexpr qint64 kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<qint64>(doe) - 719468;
}

constexpr bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads `count` digits at `pos`; -1 when any is not a digit.
int digits(QStringView s, qsizetype pos, int count)
{
    if (pos + count > s.size())
        return -1;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}
} // namespace

Timestamp Timestamp::fromDateTime(const QDateTime &dateTime)
{
    return tryFromDateTime(dateTime).value_or(Timestamp());
}

std::optional<Timestamp> Timestamp::tryFromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // The range a script date holds (about ±275,000 years); beyond it milliseconds would wrap
    // when they become microseconds, so a six-digit year would read as a date in the distant past.
    constexpr qint64 kMaxMillis = 8'640'000'000'000'000;
    const qint64 ms = dateTime.toMSecsSinceEpoch();
    if (ms < -kMaxMillis || ms > kMaxMillis)
        return std::nullopt;
    return Timestamp(ms * 1000);
}

Timestamp Timestamp::now()
{
    return fromDateTime(AppClock::nowUtc());
}

std::optional<Timestamp> Timestamp::parseIso(QStringView text)
{
    // YYYY-MM-DD[T ]HH:MM[:SS[.fraction]][Z|z|±HH:MM|±HHMM]
    const QStringView s = text.trimmed();
    if (s.size() < 16 || s[4] != u'-' || s[7] != u'-' || (s[10] != u'T' && s[10] != u' ') || s[13] != u':')
        return std::nullopt;
    const int year = digits(s, 0, 4), month = digits(s, 5, 2), day = digits(s, 8, 2);
    const int hour = digits(s, 11, 2), minute = digits(s, 14, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    if (day > daysInMonth(year, month))
        return std::nullopt;
    qsizetype pos = 16;
    int second = 0;
    qint64 fraction = 0;
    if (pos < s.size() && s[pos] == u':') {
        second = digits(s, pos + 1, 2);
        if (second < 0 || second > 59)
            return std::nullopt;
        pos += 3;
        if (pos < s.size() && (s[pos] == u'.' || s[pos] == u',')) {
            ++pos;
            int count = 0;
            while (pos < s.size() && s[pos].isDigit() && s[pos].unicode() < 128) {
                if (count < 6)
                    fraction = fraction * 10 + (s[pos].unicode() - u'0');
                ++count;
                ++pos;
            }
            if (count == 0)
                return std::nullopt;
            for (int i = count; i < 6; ++i)
                fraction *= 10;
        }
    }
    qint64 offsetSeconds = 0;
    if (pos < s.size()) {
        const char16_t c = s[pos].unicode();
        if ((c == u'Z' || c == u'z') && pos + 1 == s.size()) {
            ++pos;
        } else if (c == u'+' || c == u'-') {
            const int oh = digits(s, pos + 1, 2);
            qsizetype mpos = pos + 3;
            if (mpos < s.size() && s[mpos] == u':')
                ++mpos;
            const int om = digits(s, mpos, 2);
            if (oh < 0 || oh > 23 || om < 0 || om > 59 || mpos + 2 != s.size())
                return std::nullopt;
            offsetSeconds = (oh * 3600 + om * 60) * (c == u'-' ? -1 : 1);
            pos = s.size();
        } else {
            return std::nullopt;
        }
    }
    if (pos != s.size())
        return std::nullopt;
    // A text without a zone counts as UTC.
    const qint64 seconds = daysFromCivil(year, unsigned(month), unsigned(day)) * kSecondsPerDay + hour * 3600
        + minute * 60 + second - offsetSeconds;
    return Timestamp(seconds * kMicrosPerSecond + fraction);
}

Timestamp Timestamp::fromJson(const QJsonValue &value)
{
    if (value.isString()) {
        if (auto fast = parseIso(value.toString()))
            return *fast;
    }
    if (auto parsed = tryFromDateTime(AppDateTime::parseUtc(value)))
        return *parsed;
    return now();
}

std::optional<Timestamp> Timestamp::tryFromJson(const QJsonValue &value)
{
    if (value.isString()) {
        if (auto fast = parseIso(value.toString()))
            return fast;
    }
    const std::optional<QDateTime> parsed = AppDateTime::tryParseUtc(value);
    if (!parsed)
        return std::nullopt;
    return tryFromDateTime(*parsed);
}

qint64 Timestamp::millis() const
{
    // Floor division, so instants before 1970 round toward the past like the micros do.
    return m_micros >= 0 ? m_micros / 1000 : -((-m_micros + 999) / 1000);
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millis(), Qt::UTC);
}

QString Timestamp::toIsoString() const
{
    const QDateTime dt = toDateTime();
    qint64 sub = m_micros % kMicrosPerSecond;
    if (sub < 0)
        sub += kMicrosPerSecond;
    const QString base = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (sub % 1000 == 0)
        return base + QStringLiteral(".%1Z").arg(sub / 1000, 3, 10, QLatin1Char('0'));
    return base + QStringLiteral(".%1Z").arg(sub, 6, 10, QLatin1Char('0'));
}

QJsonValue timestampJson(const std::optional<Timestamp> &t)
{
    return t ? QJsonValue(t->toIsoString()) : QJsonValue(QJsonValue::Null);
}
