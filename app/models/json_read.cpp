#include "models/json_read.h"

#include <QJsonDocument>
#include <QVariant>
#include <cmath>
#include <limits>

namespace JsonRead {

QJsonValue first(const QJsonObject &json, std::initializer_list<QLatin1StringView> keys)
{
    for (QLatin1StringView key : keys) {
        const QJsonValue v = json.value(key);
        if (!v.isNull() && !v.isUndefined())
            return v;
    }
    return QJsonValue(QJsonValue::Undefined);
}

std::optional<qint64> int64(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Integers that came in as integers are kept exactly; doubles are checked before converting.
    // A number beyond the range rounds through a double, and Qt keeps an integral double that
    // fits as an integer: -9223372036854775809 arrives as the lowest 64-bit value, which the
    // exact text -9223372036854775808 also gives. Neither is a real id or count; both read as none.
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        return n == std::numeric_limits<qint64>::min() ? std::nullopt : std::optional<qint64>(n);
    }
    const double d = value.toDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    if (t <= -9223372036854775808.0 || t >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(t);
}

std::optional<qint64> int64OrText(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return int64(value);
}

std::optional<double> number(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::optional<QString> string(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QString numberText(const QJsonValue &value)
{
    const QVariant v = value.toVariant();
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

std::optional<QString> anyAsText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolean(const QJsonValue &value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

bool flag(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String: {
        const QString t = value.toString().trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("t") || t == QLatin1String("yes");
    }
    default:
        return false;
    }
}

QJsonObject object(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray array(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QStringList stringList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : array(value)) {
        if (v.isString())
            out.append(v.toString());
    }
    return out;
}

} // namespace JsonRead
