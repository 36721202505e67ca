#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <Qt>

// The editing commands the input layer binds to keys.
enum class InputCommand { none, paste, copy, cut, selectAll, undo, redo };

KORVEL_APP_EXPORT QString inputCommandName(InputCommand command);
// "paste", "copy", "cut", "undo", "redo", "selectAll"; anything else is none.
KORVEL_APP_EXPORT InputCommand inputCommandFromName(const QString &name);

// Which scan codes a key event carries: X11 keycodes (evdev + 8) on xcb, set-1 scan codes on
// Windows. Physical matches need one; elsewhere only the logical rows apply.
enum class ScanCodeTable { none, xcb, windows };
KORVEL_APP_EXPORT ScanCodeTable scanCodeTableForPlatform(const QString &platformName);

struct KORVEL_APP_EXPORT ShortcutKeyEvent {
    int key = 0; // Qt::Key of the event: the layout's (logical) key
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;
};

// The shortcut table: Ctrl+Y, Ctrl+V and Shift+Insert by logical key with exactly those
// modifiers; and for layouts whose letters are not Latin, Ctrl+V, Ctrl+C, Ctrl+X, Ctrl+A,
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y by the physical key (Alt and the meta key up). Ctrl+C, X, A
// and Z on a Latin layout match nothing here: the text fields handle them.
KORVEL_APP_EXPORT InputCommand matchInputShortcut(const ShortcutKeyEvent &event, ScanCodeTable table);

// "Search messages (Ctrl+K)"; the hint always says Ctrl.
KORVEL_APP_EXPORT QString appShortcutHintTooltip(const QString &label, const QString &key, bool shift = false);
