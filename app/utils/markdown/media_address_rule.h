#pragma once

#include "korvel_app_export.h"

#include <QString>

// Which picture addresses found in other people's messages may be fetched: https with a host
// and no user information, or plain http to the configured backend while that backend is a
// loopback address (local runs). Anything else (data:, relative paths, other schemes, http to
// the open network) is never loaded.
namespace MediaAddressRule {
KORVEL_APP_EXPORT bool allows(const QString &address);
// Wide pictures are decoded at most this many pixels wide.
inline constexpr int maxDecodeWidth = 720;
} // namespace MediaAddressRule
