#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <optional>

// Turns server and stored timestamps into UTC instants.
class AppDateTime {
public:
    // Never fails: unreadable input gives the current time.
    static QDateTime parseUtc(const QJsonValue &value);
    static QDateTime parseUtc(const QString &text) { return parseUtc(QJsonValue(text)); }
    // None for null or blank text.
    static std::optional<QDateTime> tryParseUtc(const QJsonValue &value);
};
