#pragma once

#include "l10n/app_localizations.h"

// The app's three languages, for tests that compare wordings.
inline const AppLocalizations en(QStringLiteral("en"));
inline const AppLocalizations ru(QStringLiteral("ru"));
inline const AppLocalizations uz(QStringLiteral("uz"));
