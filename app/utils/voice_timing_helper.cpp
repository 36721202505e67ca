#include "utils/voice_timing_helper.h"

#include "utils/app_clock.h"
#include "utils/app_date_time.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kSkewGuardMs = 5000;

qint64 fromInteger(qint64 n)
{
    if (n <= 0)
        return 0;
    return n < 10'000'000'000 ? n * 1000 : n;
}

// Truncated and saturated to the 64-bit range; none for NaN and infinities.
std::optional<qint64> fromDouble(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    if (t >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (t <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return qint64(t);
}

qint64 fromText(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 integer = text.toLongLong(&ok);
    if (ok)
        return fromInteger(integer);
    const double number = text.toDouble(&ok);
    if (ok) {
        const auto n = fromDouble(number);
        return n ? fromInteger(*n) : 0;
    }
    const auto instant = AppDateTime::tryParseUtc(text);
    return instant ? instant->toMSecsSinceEpoch() : 0;
}

qint64 guardSkew(qint64 ms)
{
    if (ms <= 0)
        return 0;
    const qint64 now = AppClock::nowMs();
    if (ms > now && ms - now <= kSkewGuardMs)
        return now;
    return ms;
}
} // namespace

qint64 VoiceTimingHelper::normalizeTimestampMs(const QVariant &value)
{
    qint64 ms = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return 0;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        ms = fromInteger(value.toLongLong());
        break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        ms = fromInteger(u > qulonglong(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const auto n = fromDouble(value.toDouble());
        ms = n ? fromInteger(*n) : 0;
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        ms = dt.isValid() ? dt.toMSecsSinceEpoch() : 0;
        break;
    }
    case QMetaType::QString:
        ms = fromText(value.toString());
        break;
    case QMetaType::QJsonValue:
        return normalizeTimestampMs(value.toJsonValue());
    default:
        return 0;
    }
    return guardSkew(ms);
}

qint64 VoiceTimingHelper::normalizeTimestampMs(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // An integral JSON number stays exact; others go through the floating-point rule.
        const qint64 integer = value.toInteger(std::numeric_limits<qint64>::min());
        if (integer != std::numeric_limits<qint64>::min())
            return guardSkew(fromInteger(integer));
        return normalizeTimestampMs(QVariant(value.toDouble()));
    }
    case QJsonValue::String:
        return normalizeTimestampMs(QVariant(value.toString()));
    default:
        return 0;
    }
}

std::chrono::milliseconds VoiceTimingHelper::calculateActiveDuration(const QVariant &startedAt)
{
    const qint64 start = normalizeTimestampMs(startedAt);
    if (start == 0)
        return std::chrono::milliseconds(0);
    const qint64 elapsed = AppClock::nowMs() - start;
    return std::chrono::milliseconds(elapsed > 0 ? elapsed : 0);
}

QString VoiceTimingHelper::formatTimer(std::chrono::milliseconds duration)
{
    const qint64 total = duration.count() / 1000;
    if (total <= 0)
        return QStringLiteral("00:00");
    const qint64 h = total / 3600;
    const QString ms = QStringLiteral("%1:%2").arg((total % 3600) / 60, 2, 10, QLatin1Char('0')).arg(total % 60, 2, 10, QLatin1Char('0'));
    if (h == 0)
        return ms;
    return QStringLiteral("%1:").arg(h, 2, 10, QLatin1Char('0')) + ms;
}

QString VoiceTimingHelper::formatDurationHuman(std::chrono::milliseconds duration, const AppLocalizations &l10n,
                                               const QString &prefix)
{
    const qint64 t = duration.count() / 1000;
    if (t < 1)
        return l10n.durationLessThanMinute(prefix).trimmed();
    const qint64 h = t / 3600;
    const qint64 m = (t % 3600) / 60;
    const qint64 s = t % 60;
    if (h > 0)
        return l10n.durationHoursMinutes(prefix, h, m).trimmed();
    if (m == 0)
        return l10n.durationSecondsOnly(prefix, s).trimmed();
    return l10n.durationMinutesSeconds(prefix, m, s).trimmed();
}

WallClockSecondTicker &VoiceTimingHelper::secondTick()
{
    // Never destroyed: views may still hold listeners while the process ends.
    static auto *ticker = new WallClockSecondTicker();
    return *ticker;
}
