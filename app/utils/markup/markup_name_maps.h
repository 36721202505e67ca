#pragma once

#include "korvel_app_export.h"
#include "utils/markup/markup_sigil_scan.h"
#include "utils/markup/message_format_context.h"

#include <QHash>
#include <QString>

// The channel and event lookups of the pre-pass, built once per candidate key (which covers
// every id, name and title they hold). Values are copies: the lists they came from may be gone
// by the next lookup.
struct KORVEL_APP_EXPORT MarkupNameMaps {
    struct Named {
        qint64 id = 0;
        QString name; // as stored
    };

    QHash<qint64, QString> channelNameById;
    QHash<QString, Named> channelByName; // trimmed, lower-cased; empty names skipped, later ones win
    MarkupNameStarts channelNameStarts;
    QHash<qint64, QString> eventTitleById;
    QHash<QString, Named> eventByTitle;
    MarkupNameStarts eventTitleStarts;

    static MarkupNameMaps build(const MessageFormatContext &context);
};
