#pragma once

#include "korvel_app_export.h"

// Counts the HTTP exchanges that have started and not yet ended (main thread only). Each keeps
// its time limits on AppTimer::current(), so a test waits for 0 before it ends its own timer.
class KORVEL_APP_EXPORT InFlightRequests {
public:
    static int count();

    // Held by an exchange for as long as it runs.
    class KORVEL_APP_EXPORT Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };
};
