#include "key_repair.h"

#include <gtest/gtest.h>

using namespace KeyRepair;

namespace {
// Like wine's MapVirtualKeyW: plain scan codes, never an E0 prefix.
unsigned wineLikeScan(unsigned key)
{
    switch (key) {
    case Vk::left: return 0x4B;
    case Vk::insert: return 0x52;
    case 'A': return 0x1E;
    case 'V': return 0x2F;
    case Vk::lwin: return 0x5B;
    default: return 0;
    }
}
} // namespace

TEST(KeyRepair, CompletesMessagesWithoutAScanCode)
{
    struct RepairCase {
        unsigned message;
        KeyMessage in;
        ScanCodeLookup lookup;
        KeyMessage out;
    };
    const ScanCodeLookup wine = wineLikeScan;
    const ScanCodeLookup withE0 = [](unsigned key) { return key == Vk::home ? 0xE047u : 0u; };
    const ScanCodeLookup lowByteZero = [](unsigned) { return 0xE000u; };
    const RepairCase cases[] = {
        // Extended list applied where the lookup gives no E0 prefix.
        {Msg::keyUp, {Vk::left, 0}, wine, {Vk::left, 0xC14B0001}},
        {Msg::keyDown, {Vk::left, 0}, wine, {Vk::left, 0x014B0001}},
        {Msg::keyDown, {'A', 3}, wine, {'A', 0x001E0003}},
        {Msg::sysKeyUp, {'A', 0}, wine, {'A', 0xC01E0001}},
        {Msg::keyDown, {Vk::home, 0}, withE0, {Vk::home, 0x01470001}},
        // Fallback table, and side-specific modifiers become generic.
        {Msg::keyDown, {Vk::rcontrol, 0}, wine, {Vk::control, 0x011D0001}},
        {Msg::keyDown, {Vk::lshift, 0}, wine, {Vk::shift, 0x002A0001}},
        {Msg::keyDown, {Vk::rshift, 0}, wine, {Vk::shift, 0x00360001}},
        {Msg::keyUp, {Vk::rmenu, 0}, wine, {Vk::menu, 0xC1380001}},
        {Msg::keyDown, {Vk::menu, 0}, wine, {Vk::menu, 0x00380001}},
        // Left alone: a scan code present, keys out of range, IME keys, unknown keys.
        {Msg::keyDown, {Vk::rcontrol, 0x011D0001}, wine, {Vk::rcontrol, 0x011D0001}},
        {Msg::keyDown, {0, 0}, wine, {0, 0}},
        {Msg::keyDown, {255, 0}, wine, {255, 0}},
        {Msg::keyDown, {Vk::processKey, 0}, wine, {Vk::processKey, 0}},
        {Msg::keyDown, {Vk::packet, 0}, wine, {Vk::packet, 0}},
        {Msg::keyDown, {'Q', 0}, wine, {'Q', 0}},
        {Msg::keyDown, {'Q', 0}, lowByteZero, {'Q', 0}},
    };
    for (const auto &c : cases) {
        const KeyMessage out = repairKeyMessage(c.message, c.in, c.lookup);
        EXPECT_EQ(out.key, c.out.key) << std::hex << c.in.key;
        EXPECT_EQ(out.lParam, c.out.lParam) << std::hex << c.in.key;
    }
}

TEST(KeyRepair, InjectedEditShortcutsBecomeCommands)
{
    struct ShortcutCase {
        unsigned key;
        std::uint32_t lParam;
        ModifierState mods;
        const char *command; // nullptr: none
    };
    const ModifierState injectedCtrl{.ctrl = true};
    const ModifierState physicalCtrl{.ctrl = true, .lctrl = true};
    const ModifierState injectedCtrlShift{.ctrl = true, .shift = true};
    const ModifierState ctrlAlt{.ctrl = true, .alt = true};
    const ModifierState injectedShift{.shift = true};
    const ModifierState physicalShift{.shift = true, .lshift = true};
    const std::uint32_t real = 0x002F0001; // a real scan code
    const ShortcutCase cases[] = {
        {'V', 0, injectedCtrl, "paste"},
        {'C', 0, injectedCtrl, "copy"},
        {'X', 0, injectedCtrl, "cut"},
        {'A', 0, injectedCtrl, "selectAll"},
        {'Y', 0, injectedCtrl, "redo"},
        {'Z', 0, injectedCtrl, "undo"},
        {'B', 0, injectedCtrl, nullptr},
        {'V', real, injectedCtrl, "paste"},    // scan code given, Ctrl not held by a side key
        {'V', 0, physicalCtrl, "paste"},       // side key held, but no scan code
        {'Z', real, physicalCtrl, nullptr},    // a physical Ctrl+Z
        {'Z', 0, injectedCtrlShift, "redo"},
        {'V', 0, injectedCtrlShift, nullptr},
        {'Z', 0, ctrlAlt, nullptr},
        {Vk::insert, 0, injectedShift, "paste"},
        {Vk::insert, real, injectedShift, "paste"},
        {Vk::insert, real, physicalShift, nullptr},
        {Vk::insert, 0, physicalShift, "paste"},
        {Vk::insert, 0, injectedCtrlShift, nullptr},
        {'V', 0, {}, nullptr},
    };
    for (const auto &c : cases) {
        const auto command = editShortcutCommand(c.key, c.lParam, c.mods);
        if (c.command)
            EXPECT_EQ(command.value_or("none"), c.command) << char(c.key);
        else
            EXPECT_FALSE(command) << char(c.key);
    }
}
