#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <QStringView>

// Deleting before the caret one user-perceived character at a time: the media board's delete key
// must take a whole emoji (skin tone, joined family, flag pair, keycap) or a letter with its
// accents, since the system keyboard that would do it is hidden.
class KORVEL_APP_EXPORT GraphemeEditing {
public:
    // The code point that ends at UTF-16 offset p (p above 0).
    static char32_t runeBefore(QStringView text, int p);
    static int runeSize(char32_t c) { return c > 0xFFFF ? 2 : 1; }
    // Where the character that ends at p begins.
    static int previousGraphemeStart(QStringView text, int p);

    struct Edit {
        QString text;
        int caret = 0;
        bool operator==(const Edit &) const = default;
    };
    // The delete key over a selection; a negative end stands for the text's length.
    static Edit deleteBackward(const QString &text, int selectionStart, int selectionEnd);
    // Puts `insert` in place of the selection, caret after it.
    static Edit replaceSelection(const QString &text, int selectionStart, int selectionEnd, const QString &insert);
};
