#pragma once

#include "korvel_app_export.h"

#include <QtGlobal>
#include <optional>

// The paging numbers of a direct conversation's cached messages.
namespace DmPageRules {

constexpr int pageSize = 50;
// A conversation that is not open keeps at most this many messages.
constexpr int trimmedWindow = 100;

// Whether older messages may exist after a newest page of `pageCount` messages arrived for a
// conversation that held `cachedBefore`. A full page (or a cache larger than the page) sets the
// flag only while it has no value, so a later full page never undoes an earlier "no more".
KORVEL_APP_EXPORT std::optional<bool> afterNewestPage(std::optional<bool> current, qsizetype pageCount, qsizetype cachedBefore);

// After an older page: a short page ends the history, a full one leaves the flag as it was.
KORVEL_APP_EXPORT std::optional<bool> afterOlderPage(std::optional<bool> current, qsizetype pageCount);

} // namespace DmPageRules
