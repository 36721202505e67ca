#pragma once

#include <QDateTime>
#include <functional>

// The one source of "now" for code whose result depends on the time; tests replace it.
class AppClock {
public:
    static QDateTime nowUtc();
    static qint64 nowMs() { return nowUtc().toMSecsSinceEpoch(); }

    // An empty function restores the system clock.
    static void setOverride(std::function<QDateTime()> now);
};
