#pragma once

#include "korvel_app_export.h"

#include <QString>

// Link text as a browser reads it. Browsers take "\" for "/" in web addresses, while QUrl
// reads it as part of the user info: "https://evil.example\@good.example/" names good.example
// to QUrl but opens evil.example. Every reader that decides by a link's host reads the
// browser's form.
namespace WebAddress {
// For an http, https, ws or wss address (any case), every "\" before the query or fragment
// becomes "/"; other text is returned unchanged.
KORVEL_APP_EXPORT QString browserForm(const QString &text);
} // namespace WebAddress
