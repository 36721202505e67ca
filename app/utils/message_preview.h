#pragma once

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringList>
#include <optional>

// The one-line preview of message content for conversation lists, reply bars, search
// results and notifications.
class MessagePreview {
public:
    // A sticker becomes "Sticker: name"; links to an academy's teaching pages and to feedback
    // pages (on the public web hosts of AppSettings, the app scheme or bare) become their
    // titles; anything else is returned unchanged.
    static QString inlineText(const QString &content, const std::optional<AppLocalizations> &l10n = std::nullopt);
    // inlineText with custom emoji tags shown as :name:.
    static QString plainText(const QString &content);
};
