#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <initializer_list>
#include <optional>

// Tolerant readers shared by every record: a missing key, a null or a value of the wrong
// JSON kind reads as the caller's default, never as an error.
namespace JsonRead {

// The first of `keys` whose value is present and not null; undefined when none is.
QJsonValue first(const QJsonObject &json, std::initializer_list<QLatin1StringView> keys);

// A JSON number truncated toward zero; none for another kind, a non-finite number or one
// outside the signed 64-bit range.
std::optional<qint64> int64(const QJsonValue &value);
inline qint64 int64(const QJsonValue &value, qint64 fallback) { return int64(value).value_or(fallback); }
// Like int64, but also a text of decimal digits (ids that arrive as strings).
std::optional<qint64> int64OrText(const QJsonValue &value);

std::optional<double> number(const QJsonValue &value);
inline double number(const QJsonValue &value, double fallback) { return number(value).value_or(fallback); }

// A JSON string; none for another kind.
std::optional<QString> string(const QJsonValue &value);
inline QString string(const QJsonValue &value, const QString &fallback) { return string(value).value_or(fallback); }
// Any scalar as text: strings unchanged, numbers in decimal (integers without ".0"), booleans as
// "true"/"false"; none for null, missing, arrays and objects.
std::optional<QString> anyAsText(const QJsonValue &value);

// A JSON boolean; none for another kind.
std::optional<bool> boolean(const QJsonValue &value);
inline bool boolean(const QJsonValue &value, bool fallback) { return boolean(value).value_or(fallback); }
// The lenient flag: booleans, numbers (non-zero is true) and the texts "true", "1", "t", "yes"
// (trimmed, any case); everything else is false.
bool flag(const QJsonValue &value);

QJsonObject object(const QJsonValue &value);
QJsonArray array(const QJsonValue &value);
// Strings of an array; other elements are skipped.
QStringList stringList(const QJsonValue &value);

// The JSON text of a number: integers exactly, others in the shortest round-trip form.
QString numberText(const QJsonValue &value);

} // namespace JsonRead
