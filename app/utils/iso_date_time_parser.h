#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Reads ISO-8601 date-times: a calendar date (year of 4 to 6 digits with an optional sign,
// "-" separators optional), then optionally "T" or a space and a time (hh, hh:mm, hh:mm:ss
// with an optional fraction after "." or ","), then optionally "Z"/"z" or an offset (+hh,
// +hhmm, +hh:mm), with or without a space before it. A text without a zone is local time.
// Fields out of range make the text unreadable.
class IsoDateTimeParser {
public:
    static std::optional<QDateTime> parse(QStringView text);
};
