#include "services/reconnect_backoff.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

ReconnectBackoff::Random ReconnectBackoff::systemRandom()
{
    return [](int bound) { return static_cast<int>(QRandomGenerator::global()->bounded(std::max(1, bound))); };
}

bool ReconnectBackoff::isCountedDown(int attempts, bool inGracefulHandoff)
{
    return !inGracefulHandoff && attempts > 0;
}

int ReconnectBackoff::delayMs(int attempts, bool inGracefulHandoff, const Random &random)
{
    if (inGracefulHandoff)
        return handoffRetryBaseMs + random(handoffRetrySpreadMs);
    if (attempts <= 0)
        return firstRetryBaseMs + random(firstRetrySpreadMs);
    const qint64 base = std::min<qint64>((qint64(1) << std::min(attempts, 30)) * 1000, ceilingMs);
    const int jitter = random(static_cast<int>(std::max<qint64>(1, base / 2)));
    return static_cast<int>(std::min<qint64>(base + jitter, ceilingMs));
}

int ReconnectBackoff::countdownSeconds(int delayMs)
{
    return std::clamp((delayMs + 999) / 1000, 1, 60);
}

int ReconnectBackoff::handoffJitterMs(std::optional<double> jitterMs)
{
    if (!jitterMs || !std::isfinite(*jitterMs))
        return defaultHandoffJitterMs;
    const double truncated = std::trunc(*jitterMs);
    return static_cast<int>(std::clamp<double>(truncated, minHandoffJitterMs, maxHandoffJitterMs));
}

int ReconnectBackoff::handoffReconnectDelayMs(int jitterMs, const Random &random)
{
    return handoffReconnectBaseMs + random(std::max(1, jitterMs));
}
