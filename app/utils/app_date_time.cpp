#include "utils/app_date_time.h"

#include "utils/app_clock.h"

#include <QRegularExpression>
#include <cmath>

namespace {
QDateTime fromNumber(double number)
{
    if (!std::isfinite(number))
        return AppClock::nowUtc();
    const double n = std::trunc(number);
    if (n >= -9'999'999'999.0 && n < 10'000'000'000.0)
        return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(n), Qt::UTC);
    if (std::fabs(n) <= 8'640'000'000'000'000.0)
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(n), Qt::UTC);
    return AppClock::nowUtc();
}

QDateTime parseIso(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}
} // namespace

QDateTime AppDateTime::parseUtc(const QJsonValue &value)
{
    if (value.isDouble())
        return fromNumber(value.toDouble());
    if (!value.isString())
        return AppClock::nowUtc();
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return AppClock::nowUtc();

    static const QRegularExpression offset(QStringLiteral("[+-]\\d{2}(:?\\d{2})?$"));
    QDateTime parsed;
    if (text.endsWith(QLatin1Char('Z')) || text.endsWith(QLatin1Char('z')) || offset.match(text).hasMatch()) {
        QString iso = text;
        if (iso.endsWith(QLatin1Char('z')))
            iso[iso.size() - 1] = QLatin1Char('Z');
        parsed = parseIso(iso);
    } else {
        QString iso = text;
        if (!iso.contains(QLatin1Char('T')) && iso.count(QLatin1Char(' ')) == 1)
            iso.replace(QLatin1Char(' '), QLatin1Char('T'));
        parsed = parseIso(iso + QLatin1Char('Z'));
        if (!parsed.isValid())
            parsed = parseIso(text);
    }
    return parsed.isValid() ? parsed.toUTC() : AppClock::nowUtc();
}

std::optional<QDateTime> AppDateTime::tryParseUtc(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble())
        return parseUtc(value);
    else if (value.isBool())
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return parseUtc(QJsonValue(text));
}
