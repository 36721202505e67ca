#pragma once

#include "korvel_app_export.h"

#include <QList>
#include <QString>
#include <optional>

// The forty quick shortcodes (":fire:", ":thumbsup:"...) every reader of message content
// resolves after an academy's own emoji and before the catalogue. The autocomplete walks them
// in this order, so the order is part of the table.
class KORVEL_APP_EXPORT QuickEmojiShortcuts {
public:
    struct Entry {
        QString name; // lower case
        QString emoji;
    };
    static const QList<Entry> &all();
    // The emoji of a lower-case name, or none.
    static std::optional<QString> emojiFor(const QString &lowerName);
};
