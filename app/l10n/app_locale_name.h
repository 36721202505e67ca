#pragma once

#include "korvel_app_export.h"

#include <QString>

// AppLocalizations::current().localeName() read in place, without copying the table: caches on
// hot paths are keyed by it.
KORVEL_APP_EXPORT const QString &currentAppLocaleName();
