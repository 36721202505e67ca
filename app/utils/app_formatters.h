#pragma once

#include "config/app_icon_data.h"
#include "l10n/app_localizations.h"

#include <QColor>
#include <QString>
#include <chrono>
#include <optional>

// Counts, file sizes, file types and clock durations for views.
class AppFormatters {
public:
    // 1234567 -> "1,234,567".
    static QString numberWithCommas(qint64 n);
    // 1234 -> "1.2K", 1250000 -> "1.3M"; below 1000 (negatives too) the plain number.
    static QString compactCount(qint64 n);
    // 1536 -> "1.5 KB" in units of 1024 with the table's unit names; 0 or less -> "0 B", or
    // empty with emptyWhenZero.
    static QString bytes(qint64 n, bool emptyWhenZero = false, const AppLocalizations &l10n = AppLocalizations::current());
    // The lower-case extension of a file name or URL (query ignored), or empty.
    static QString fileExtensionOf(const QString &name);
    // The icon and accent colour of a file kind, by name, URL or bare extension.
    static AppIconData fileIcon(const QString &nameOrExtension);
    static QColor fileColor(const QString &nameOrExtension, std::optional<QColor> fallback = std::nullopt);
    // mm:ss below one hour, h:mm:ss from one hour up; negative durations as zero.
    static QString clockDuration(std::chrono::milliseconds duration);

    // v with exactly `decimals` decimals, rounding the double's exact value, halves away
    // from zero ("1.25" -> "1.3", while 1.15, stored just below, gives "1.1").
    static QString toFixed(double v, int decimals);
};
