#include "services/input_shortcuts.h"

#include <array>

namespace {

// The physical keys of the table, by the Latin letter they carry on a US layout.
struct PhysicalLetterCodes {
    char letter;
    quint32 xcb;
    quint32 windows;
};
constexpr std::array<PhysicalLetterCodes, 6> kPhysicalLetters = {{
    {'V', 55, 0x2F},
    {'C', 54, 0x2E},
    {'X', 53, 0x2D},
    {'A', 38, 0x1E},
    {'Z', 52, 0x2C},
    {'Y', 29, 0x15},
}};

char shortcutPhysicalLetter(quint32 scanCode, ScanCodeTable table)
{
    if (table == ScanCodeTable::none || scanCode == 0)
        return 0;
    for (const PhysicalLetterCodes &codes : kPhysicalLetters) {
        if ((table == ScanCodeTable::xcb ? codes.xcb : codes.windows) == scanCode)
            return codes.letter;
    }
    return 0;
}

bool shortcutIsAsciiLetter(int key)
{
    return (key >= 65 && key <= 90) || (key >= 97 && key <= 122);
}

struct PhysicalShortcutRow {
    char letter;
    bool shift;
    InputCommand command;
};
constexpr std::array<PhysicalShortcutRow, 7> kPhysicalRows = {{
    {'V', false, InputCommand::paste},
    {'C', false, InputCommand::copy},
    {'X', false, InputCommand::cut},
    {'A', false, InputCommand::selectAll},
    {'Z', false, InputCommand::undo},
    {'Z', true, InputCommand::redo},
    {'Y', false, InputCommand::redo},
}};

} // namespace

QString inputCommandName(InputCommand command)
{
    switch (command) {
    case InputCommand::paste: return QStringLiteral("paste");
    case InputCommand::copy: return QStringLiteral("copy");
    case InputCommand::cut: return QStringLiteral("cut");
    case InputCommand::selectAll: return QStringLiteral("selectAll");
    case InputCommand::undo: return QStringLiteral("undo");
    case InputCommand::redo: return QStringLiteral("redo");
    case InputCommand::none: break;
    }
    return {};
}

InputCommand inputCommandFromName(const QString &name)
{
    for (InputCommand command : {InputCommand::paste, InputCommand::copy, InputCommand::cut, InputCommand::selectAll,
                                 InputCommand::undo, InputCommand::redo}) {
        if (inputCommandName(command) == name)
            return command;
    }
    return InputCommand::none;
}

ScanCodeTable scanCodeTableForPlatform(const QString &platformName)
{
    if (platformName == QLatin1String("xcb"))
        return ScanCodeTable::xcb;
    if (platformName == QLatin1String("windows"))
        return ScanCodeTable::windows;
    return ScanCodeTable::none;
}

InputCommand matchInputShortcut(const ShortcutKeyEvent &event, ScanCodeTable table)
{
    const Qt::KeyboardModifiers mods = event.modifiers & ~Qt::KeypadModifier;
    // Logical rows: exactly these modifiers.
    if (mods == Qt::ControlModifier && event.key == Qt::Key_Y)
        return InputCommand::redo;
    if (mods == Qt::ControlModifier && event.key == Qt::Key_V)
        return InputCommand::paste;
    if (mods == Qt::ShiftModifier && event.key == Qt::Key_Insert)
        return InputCommand::paste;

    // Physical rows: only when the layout's key is not a Latin letter, so a Latin layout
    // never matches twice.
    if (shortcutIsAsciiLetter(event.key) || !mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::AltModifier)
        || mods.testFlag(Qt::MetaModifier))
        return InputCommand::none;
    const char letter = shortcutPhysicalLetter(event.nativeScanCode, table);
    if (!letter)
        return InputCommand::none;
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    for (const PhysicalShortcutRow &row : kPhysicalRows) {
        if (row.letter == letter && row.shift == shift)
            return row.command;
    }
    return InputCommand::none;
}

QString appShortcutHintTooltip(const QString &label, const QString &key, bool shift)
{
    return label + QStringLiteral(" (Ctrl+") + (shift ? QStringLiteral("Shift+") : QString()) + key + QLatin1Char(')');
}
