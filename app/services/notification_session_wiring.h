#pragma once

#include "korvel_app_export.h"

struct SessionHooks;

// Ties the notification services to the session: the socket hands pushed notices to the inbox,
// a loaded user binds the inbox and the notification settings to the account, an adopted user
// re-applies the delivery mode, and sign-out forgets the inbox, the cards and the held payload.
// The application's state (active or not) tells the inbox whether it is in the foreground.
class KORVEL_APP_EXPORT NotificationSessionWiring {
public:
    // Adds to the hooks, keeping whatever they already do.
    static void addTo(SessionHooks &hooks);
    // The process's services, their host handler and the main window's stand-in router.
    static void installProcessWide();
};
