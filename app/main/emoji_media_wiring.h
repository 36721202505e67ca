#pragma once

#include "korvel_app_export.h"

// The emoji views read the media services through their own seams (EmojiMediaSource,
// EmojiDetailsLookup); this connects those seams to the academy media service and the emoji
// catalogue. Run once at start-up.
namespace EmojiMediaWiring {
KORVEL_APP_EXPORT void connect();
} // namespace EmojiMediaWiring
