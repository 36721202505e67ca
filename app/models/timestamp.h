#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <compare>
#include <optional>

// A UTC instant with microsecond resolution, as the server writes its times. Records keep
// these so a time read from the server is written back unchanged.
class Timestamp {
public:
    constexpr Timestamp() = default; // the Unix epoch
    static constexpr Timestamp fromMicros(qint64 micros) { return Timestamp(micros); }
    // An invalid or out-of-range instant reads as the epoch; tryFromDateTime gives none for it.
    static Timestamp fromDateTime(const QDateTime &dateTime);
    static std::optional<Timestamp> tryFromDateTime(const QDateTime &dateTime);
    static Timestamp now();

    // Any JSON value; unreadable input gives the current time.
    static Timestamp fromJson(const QJsonValue &value);
    // None for null, a missing key or blank text.
    static std::optional<Timestamp> tryFromJson(const QJsonValue &value);
    // The fast reading of the usual ISO-8601 shapes; none for anything else.
    static std::optional<Timestamp> parseIso(QStringView text);

    constexpr qint64 micros() const { return m_micros; }
    qint64 millis() const;
    QDateTime toDateTime() const;
    // "2024-05-01T10:00:00.000Z", with six fractional digits when there are microseconds.
    QString toIsoString() const;

    constexpr auto operator<=>(const Timestamp &) const = default;

private:
    constexpr explicit Timestamp(qint64 micros) : m_micros(micros) {}
    qint64 m_micros = 0;
};

// Writes an optional time as its ISO text or null.
QJsonValue timestampJson(const std::optional<Timestamp> &t);
