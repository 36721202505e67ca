#include "services/input_shortcuts.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCyrillicEs = 0x0421;  // "С" on the key that carries C on a US layout
constexpr int kCyrillicEm = 0x041C;  // "М", on V
constexpr int kCyrillicYa = 0x042F;  // "Я", on Z

TEST(InputShortcutsTest, TheTableByLayoutModifiersAndPlatform)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct ShortcutCase {
        const char *what;
        ShortcutKeyEvent event;
        ScanCodeTable table;
        InputCommand expected;
    };
    const ShortcutCase cases[] = {
        {"Latin Ctrl+V", {Qt::Key_V, ctrl, 55}, ScanCodeTable::xcb, InputCommand::paste},
        {"Latin Ctrl+V with keypad flag", {Qt::Key_V, ctrl | Qt::KeypadModifier, 55}, ScanCodeTable::xcb, InputCommand::paste},
        {"Shift+Insert", {Qt::Key_Insert, Qt::ShiftModifier, 118}, ScanCodeTable::xcb, InputCommand::paste},
        {"Ctrl+Shift+Insert is not paste", {Qt::Key_Insert, ctrl | Qt::ShiftModifier, 118}, ScanCodeTable::xcb, InputCommand::none},
        {"Ctrl+Alt+V is not paste", {Qt::Key_V, ctrl | Qt::AltModifier, 55}, ScanCodeTable::xcb, InputCommand::none},
        {"Latin Ctrl+Y", {Qt::Key_Y, ctrl, 29}, ScanCodeTable::xcb, InputCommand::redo},
        {"Latin Ctrl+C is the field's own", {Qt::Key_C, ctrl, 54}, ScanCodeTable::xcb, InputCommand::none},
        {"Latin Ctrl+Z is the field's own", {Qt::Key_Z, ctrl, 52}, ScanCodeTable::xcb, InputCommand::none},
        {"Russian Ctrl+C copies", {kCyrillicEs, ctrl, 54}, ScanCodeTable::xcb, InputCommand::copy},
        {"Russian Ctrl+V pastes", {kCyrillicEm, ctrl, 55}, ScanCodeTable::xcb, InputCommand::paste},
        {"Russian Ctrl+X cuts", {0x0427, ctrl, 53}, ScanCodeTable::xcb, InputCommand::cut},
        {"Russian Ctrl+A selects all", {0x0424, ctrl, 38}, ScanCodeTable::xcb, InputCommand::selectAll},
        {"Russian Ctrl+Z undoes", {kCyrillicYa, ctrl, 52}, ScanCodeTable::xcb, InputCommand::undo},
        {"Russian Ctrl+Shift+Z redoes", {kCyrillicYa, ctrl | Qt::ShiftModifier, 52}, ScanCodeTable::xcb, InputCommand::redo},
        {"Russian Ctrl+Y redoes", {0x041D, ctrl, 29}, ScanCodeTable::xcb, InputCommand::redo},
        {"Russian Ctrl+Alt+C does not copy", {kCyrillicEs, ctrl | Qt::AltModifier, 54}, ScanCodeTable::xcb, InputCommand::none},
        {"Russian Ctrl+Meta+C does not copy", {kCyrillicEs, ctrl | Qt::MetaModifier, 54}, ScanCodeTable::xcb, InputCommand::none},
        {"Russian C without Ctrl types", {kCyrillicEs, {}, 54}, ScanCodeTable::xcb, InputCommand::none},
        {"Russian Ctrl+Shift+C is nothing", {kCyrillicEs, ctrl | Qt::ShiftModifier, 54}, ScanCodeTable::xcb, InputCommand::none},
        {"Windows scan code of C", {kCyrillicEs, ctrl, 0x2E}, ScanCodeTable::windows, InputCommand::copy},
        {"an xcb code read as a Windows one", {kCyrillicEs, ctrl, 54}, ScanCodeTable::windows, InputCommand::none},
        {"no scan codes on this platform", {kCyrillicEs, ctrl, 54}, ScanCodeTable::none, InputCommand::none},
    };
    for (const ShortcutCase &c : cases)
        EXPECT_EQ(matchInputShortcut(c.event, c.table), c.expected) << c.what;
}

TEST(InputShortcutsTest, CommandNamesAndTooltipHints)
{
    for (const char *name : {"paste", "copy", "cut", "undo", "redo", "selectAll"})
        EXPECT_EQ(inputCommandName(inputCommandFromName(QString::fromLatin1(name))), QString::fromLatin1(name));
    EXPECT_EQ(inputCommandFromName("Paste"), InputCommand::none);
    EXPECT_EQ(appShortcutHintTooltip("Search messages", "K"), "Search messages (Ctrl+K)");
    EXPECT_EQ(appShortcutHintTooltip("Redo", "Z", true), "Redo (Ctrl+Shift+Z)");
    EXPECT_EQ(scanCodeTableForPlatform("xcb"), ScanCodeTable::xcb);
    EXPECT_EQ(scanCodeTableForPlatform("offscreen"), ScanCodeTable::none);
}

} // namespace
