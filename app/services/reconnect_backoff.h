#pragma once

#include "korvel_app_export.h"

#include <functional>
#include <optional>

// The socket's reconnection delays. Random draws go through `Random` so tests get exact values.
class KORVEL_APP_EXPORT ReconnectBackoff {
public:
    // A uniformly random integer from 0 to bound - 1 (bound >= 1).
    using Random = std::function<int(int bound)>;
    static Random systemRandom();

    static constexpr int firstRetryBaseMs = 350;
    static constexpr int firstRetrySpreadMs = 450;
    static constexpr int handoffRetryBaseMs = 160;
    static constexpr int handoffRetrySpreadMs = 600;
    static constexpr int ceilingMs = 30000;
    static constexpr int handoffReconnectBaseMs = 120;
    static constexpr int defaultHandoffJitterMs = 1000;
    static constexpr int minHandoffJitterMs = 250;
    static constexpr int maxHandoffJitterMs = 2000;

    // The delay before the next attempt after `attempts` failed ones (0 after a success).
    static int delayMs(int attempts, bool inGracefulHandoff, const Random &random);
    // Whether that delay is counted down for the user (not the quick first or hand-off retry).
    static bool isCountedDown(int attempts, bool inGracefulHandoff);
    // Whole seconds shown for a delay: rounded up, within 1..60.
    static int countdownSeconds(int delayMs);

    // The server's `jitter_ms` (truncated), 1000 when absent, within 250..2000.
    static int handoffJitterMs(std::optional<double> jitterMs);
    static int handoffReconnectDelayMs(int jitterMs, const Random &random);
};
