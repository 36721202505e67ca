#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "utils/markup/message_format_context.h"

#include <QList>
#include <QString>

// The forum's one-line preview of post markup: code blocks as " [code] ", inline code and
// link labels as their text, channel and event tags by name, time tags as rendered, markdown
// marks removed and white space collapsed.
class KORVEL_APP_EXPORT ForumPreviewText {
public:
    static QString oneLine(const QString &markup, const QList<Channel> &channels, const QList<MarkupEvent> &events,
                           const AppLocalizations &l10n = AppLocalizations::current());
};
