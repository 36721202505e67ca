#pragma once

#include "korvel_app_export.h"

struct SessionHooks;

// The embed cards' process-wide caches, cleared together so one account's previews never
// show to the next: at the session's teardown and when the signed-in user changes.
namespace EmbedCardCaches {
KORVEL_APP_EXPORT void clearAll();
KORVEL_APP_EXPORT void addTo(SessionHooks &hooks);
}
