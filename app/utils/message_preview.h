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
    // pages become their titles; anything else is returned unchanged.
    static QString inlineText(const QString &content, const std::optional<AppLocalizations> &l10n = std::nullopt);
    // inlineText with custom emoji tags shown as :name:.
    static QString plainText(const QString &content);

    // The public web hosts whose links are recognised (a setting; none until it is given).
    static void setAcceptedWebHosts(const QStringList &hosts);
    static QStringList acceptedWebHosts();
};
