#pragma once

#include "korvel_app_export.h"
#include "utils/deferred.h"

#include <QCoroTask>

// Keeps the display awake while any view asks for it. Requests are counted; the count becomes
// one on/off state handed to the host's "setKeepScreenOn", one change at a time and in call
// order, never repeating the state already applied (except after reset, which always sends
// off).
class KORVEL_APP_EXPORT ScreenKeepAliveService {
public:
    static ScreenKeepAliveService &instance();

    void enable();
    void disable();
    void reset();
    // Completes when the step it appended has run.
    QCoro::Task<void> scheduleKeepScreenOn(bool force = false);

    int requestCount() const { return m_count; }
    bool applied() const { return m_applied; }

private:
    QCoro::Task<void> applyKeepScreenOn(bool enable);

    int m_count = 0;
    bool m_applied = false;
    Deferred<bool> m_tail = [] {
        Deferred<bool> done;
        done.resolve(true);
        return done;
    }();
};
