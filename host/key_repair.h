#pragma once

// Repairs injected key messages (missing scan code, side-specific modifiers) and spots
// injected edit shortcuts. Win32 constants are defined here so the logic is tested anywhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace KeyRepair {

namespace Msg {
inline constexpr unsigned keyDown = 0x0100, keyUp = 0x0101, sysKeyDown = 0x0104, sysKeyUp = 0x0105;
}
namespace Vk {
inline constexpr unsigned shift = 0x10, control = 0x11, menu = 0x12, prior = 0x21, next = 0x22, end = 0x23,
                          home = 0x24, left = 0x25, up = 0x26, right = 0x27, down = 0x28, snapshot = 0x2C,
                          insert = 0x2D, del = 0x2E, lwin = 0x5B, rwin = 0x5C, apps = 0x5D, divide = 0x6F,
                          numlock = 0x90, lshift = 0xA0, rshift = 0xA1, lcontrol = 0xA2, rcontrol = 0xA3,
                          lmenu = 0xA4, rmenu = 0xA5, processKey = 0xE5, packet = 0xE7;
}

struct KeyMessage {
    unsigned key;
    std::uint32_t lParam;
    bool operator==(const KeyMessage &) const = default;
};

// MapVirtualKeyW(key, MAPVK_VK_TO_VSC_EX) then (key, MAPVK_VK_TO_VSC) when the first gives 0.
using ScanCodeLookup = std::function<unsigned(unsigned key)>;

KeyMessage repairKeyMessage(unsigned message, KeyMessage in, const ScanCodeLookup &lookup);

// Which keys are down (GetKeyState high bits) when a key-down arrives.
struct ModifierState {
    bool ctrl = false, shift = false, alt = false;
    bool lctrl = false, rctrl = false, lshift = false, rshift = false;
};

// The text command an injected edit shortcut stands for: "selectAll", "copy", "paste", "cut",
// "redo", "undo", or nothing.
std::optional<std::string_view> editShortcutCommand(unsigned key, std::uint32_t lParam, const ModifierState &mods);

inline constexpr std::uint32_t leftWinReleaseLParam = 0xC15B0001;
inline constexpr std::uint32_t rightWinReleaseLParam = 0xC15C0001;

} // namespace KeyRepair
