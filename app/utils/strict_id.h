#pragma once

#include "korvel_app_export.h"

#include <QStringView>
#include <optional>

// Ids written in links, tags and paths: ASCII digits only (no sign, no spaces), above 0 and
// within the signed 64-bit range. Anything else is no id.
namespace StrictId {
KORVEL_APP_EXPORT std::optional<qint64> positive(QStringView text);
} // namespace StrictId
