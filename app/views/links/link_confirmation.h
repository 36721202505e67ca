#pragma once

#include "korvel_app_export.h"

// The question SafeUrlLauncher asks before opening a link that hides its real host: a
// confirmation dialog naming the host the link opens.
class KORVEL_APP_EXPORT LinkConfirmation {
public:
    static void install();
};
