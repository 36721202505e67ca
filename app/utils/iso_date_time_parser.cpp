#include "utils/iso_date_time_parser.h"

#include "utils/app_clock.h"

namespace {
class Reader {
public:
    explicit Reader(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    bool isDigit() const { return !atEnd() && m_text[m_pos] >= u'0' && m_text[m_pos] <= u'9'; }
    // Exactly `count` ASCII digits.
    std::optional<int> digits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigit())
                return std::nullopt;
            value = value * 10 + (m_text[m_pos++].unicode() - u'0');
        }
        return value;
    }
    qsizetype pos() const { return m_pos; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};
} // namespace

std::optional<QDateTime> IsoDateTimeParser::parse(QStringView text)
{
    Reader r(text);
    int sign = 1;
    if (r.take(u'-'))
        sign = -1;
    else
        r.take(u'+');

    // The year: 4 to 6 digits, as many as stand before the month.
    qsizetype yearDigits = 0;
    while (r.pos() + yearDigits < text.size() && text[r.pos() + yearDigits].isDigit()
           && text[r.pos() + yearDigits].unicode() < 128)
        ++yearDigits;
    const bool basic = yearDigits == 8 || yearDigits == 10 || yearDigits == 12; // yyyyMMdd with a 4-6 digit year
    const int yearLength = basic ? int(yearDigits - 4) : int(yearDigits);
    if (yearLength < 4 || yearLength > 6)
        return std::nullopt;
    const auto year = r.digits(yearLength);
    const bool dashed = r.take(u'-');
    const auto month = r.digits(2);
    if (dashed && !r.take(u'-'))
        return std::nullopt;
    const auto day = r.digits(2);
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(sign * *year, *month, *day);
    if (!date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    std::optional<int> offsetSeconds;
    if (r.take(u'T') || (r.peek() == u' ' && r.take(u' '))) {
        const auto hour = r.digits(2);
        if (!hour)
            return std::nullopt;
        int minute = 0, second = 0, ms = 0;
        const bool colons = r.peek() == u':';
        if (r.take(u':') || r.isDigit()) {
            const auto m = r.digits(2);
            if (!m)
                return std::nullopt;
            minute = *m;
            if ((colons && r.take(u':')) || (!colons && r.isDigit())) {
                const auto s = r.digits(2);
                if (!s)
                    return std::nullopt;
                second = *s;
                if (r.take(u'.') || r.take(u',')) {
                    if (!r.isDigit())
                        return std::nullopt;
                    int scale = 100;
                    while (r.isDigit()) {
                        ms += scale * *r.digits(1); // digits past milliseconds are dropped
                        scale /= 10;
                    }
                }
            }
        }
        time = QTime(*hour, minute, second, ms);
        if (!time.isValid())
            return std::nullopt;

        r.take(u' ');
        if (r.take(u'Z') || r.take(u'z')) {
            offsetSeconds = 0;
        } else if (r.peek() == u'+' || r.peek() == u'-') {
            const int offsetSign = r.take(u'-') ? -1 : (r.take(u'+'), 1);
            const auto oh = r.digits(2);
            if (!oh)
                return std::nullopt;
            int om = 0;
            if (r.take(u':') || r.isDigit()) {
                const auto m = r.digits(2);
                if (!m)
                    return std::nullopt;
                om = *m;
            }
            if (*oh > 23 || om > 59)
                return std::nullopt;
            offsetSeconds = offsetSign * (*oh * 3600 + om * 60);
        }
    }
    if (!r.atEnd())
        return std::nullopt;

    QDateTime result = offsetSeconds ? QDateTime(date, time, Qt::OffsetFromUTC, *offsetSeconds)
                                     : AppClock::localDateTime(date, time);
    if (!result.isValid())
        return std::nullopt;
    return result.toUTC();
}
