#pragma once

#include "korvel_app_export.h"
#include "models/custom_emoji.h"

#include <QString>

// What saving an inline edit sends: the editor's text trimmed, with the shortcodes of known
// custom emoji written as their tags. An emptied or unchanged text sends nothing and ends the
// edit, so clearing the editor never deletes the message.
class KORVEL_APP_EXPORT EditSaveRules {
public:
    struct Plan {
        bool send = false;
        QString typed;   // the trimmed editor text the save started with
        QString content; // what is sent
        bool operator==(const Plan &) const = default;
    };
    static Plan plan(const QString &editorText, const QString &currentContent, const CustomEmoji::Lookup &lookup);
    // The signed-in user's academy emoji, by name.
    static CustomEmoji::Lookup academyEmojiLookup();
};
