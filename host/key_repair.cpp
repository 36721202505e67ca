#include "key_repair.h"

namespace KeyRepair {

namespace {

bool inExtendedList(unsigned key)
{
    switch (key) {
    case Vk::prior: case Vk::next: case Vk::end: case Vk::home: case Vk::left: case Vk::up:
    case Vk::right: case Vk::down: case Vk::snapshot: case Vk::insert: case Vk::del: case Vk::lwin:
    case Vk::rwin: case Vk::apps: case Vk::divide: case Vk::numlock: case Vk::rcontrol: case Vk::rmenu:
        return true;
    default:
        return false;
    }
}

struct FallbackScan {
    unsigned scan;
    bool extended;
};

std::optional<FallbackScan> fallbackScan(unsigned key)
{
    switch (key) {
    case Vk::shift: case Vk::lshift: return FallbackScan{0x2A, false};
    case Vk::rshift: return FallbackScan{0x36, false};
    case Vk::control: case Vk::lcontrol: return FallbackScan{0x1D, false};
    case Vk::rcontrol: return FallbackScan{0x1D, true};
    case Vk::menu: case Vk::lmenu: return FallbackScan{0x38, false};
    case Vk::rmenu: return FallbackScan{0x38, true};
    default: return std::nullopt;
    }
}

unsigned genericModifier(unsigned key)
{
    switch (key) {
    case Vk::lshift: case Vk::rshift: return Vk::shift;
    case Vk::lcontrol: case Vk::rcontrol: return Vk::control;
    case Vk::lmenu: case Vk::rmenu: return Vk::menu;
    default: return key;
    }
}

} // namespace

KeyMessage repairKeyMessage(unsigned message, KeyMessage in, const ScanCodeLookup &lookup)
{
    if (in.key < 1 || in.key > 254 || in.key == Vk::processKey || in.key == Vk::packet || ((in.lParam >> 16) & 0xFF) != 0)
        return in;
    const unsigned code = lookup ? lookup(in.key) : 0;
    unsigned scan = 0;
    bool extended = false;
    if (code != 0) {
        scan = code & 0xFF;
        if (scan == 0)
            return in;
        extended = ((code >> 8) & 0xFF) == 0xE0 || inExtendedList(in.key);
    } else {
        const auto fallback = fallbackScan(in.key);
        if (!fallback)
            return in;
        scan = fallback->scan;
        extended = fallback->extended;
    }
    std::uint32_t l = (in.lParam & ~0x00FF0000u) | (scan << 16);
    if (extended)
        l |= 1u << 24;
    if ((l & 0xFFFF) == 0)
        l |= 1;
    if (message == Msg::keyUp || message == Msg::sysKeyUp)
        l |= 0xC0000000u;
    return {genericModifier(in.key), l};
}

std::optional<std::string_view> editShortcutCommand(unsigned key, std::uint32_t lParam, const ModifierState &m)
{
    const unsigned scan = (lParam >> 16) & 0xFF;
    const bool injectedCtrl = m.ctrl && !m.lctrl && !m.rctrl;
    const bool injectedShift = m.shift && !m.lshift && !m.rshift;
    if (scan == 0 || injectedCtrl) {
        if (m.ctrl && !m.shift && !m.alt) {
            switch (key) {
            case 'A': return "selectAll";
            case 'C': return "copy";
            case 'V': return "paste";
            case 'X': return "cut";
            case 'Y': return "redo";
            case 'Z': return "undo";
            default: break;
            }
        }
        if (m.ctrl && m.shift && !m.alt && key == 'Z')
            return "redo";
    }
    if (key == Vk::insert && m.shift && !m.ctrl && !m.alt && (scan == 0 || injectedShift))
        return "paste";
    return std::nullopt;
}

} // namespace KeyRepair
