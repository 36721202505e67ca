#pragma once

#include "l10n/app_localizations.h"
#include "utils/wall_clock_second_ticker.h"

#include <QJsonValue>
#include <QVariant>
#include <chrono>

// Elapsed times of calls, rooms, stage turns and queue turns from the start times that the
// server and the media server send in whatever form.
class VoiceTimingHelper {
public:
    // Milliseconds since the epoch, or 0 for none or unreadable input. Integers below 10^10
    // are seconds; texts read as numbers or ISO-8601 (UTC without a zone). A time up to 5 s
    // ahead of this computer's clock counts as now.
    static qint64 normalizeTimestampMs(const QVariant &value);
    static qint64 normalizeTimestampMs(const QJsonValue &value);
    // Time since the start, never negative.
    static std::chrono::milliseconds calculateActiveDuration(const QVariant &startedAt);
    // "05:07", "01:02:05", "100:00:00".
    static QString formatTimer(std::chrono::milliseconds duration);
    // "45s", "2m 5s", "1h 2m", "< 1m", each after the prefix.
    static QString formatDurationHuman(std::chrono::milliseconds duration,
                                       const AppLocalizations &l10n = AppLocalizations::current(),
                                       const QString &prefix = QString());
    // The shared ticker, created on first use and kept for the life of the process.
    static WallClockSecondTicker &secondTick();
};
