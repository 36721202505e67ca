#include "keyboard_repair_win32.h"

#include "host_window_win32.h"
#include "key_repair.h"

#include <commctrl.h>

namespace {

bool down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

unsigned lookupScanCode(unsigned key)
{
    const UINT code = MapVirtualKeyW(key, MAPVK_VK_TO_VSC_EX);
    return code != 0 ? code : MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
}

void releaseStuckWinKeys(HostWindowWin32 &host, HWND window)
{
    if (host.leftWinDown && !(GetAsyncKeyState(VK_LWIN) & 0x8000)) {
        host.leftWinDown = false;
        DefSubclassProc(window, WM_KEYUP, VK_LWIN, LPARAM(KeyRepair::leftWinReleaseLParam));
    }
    if (host.rightWinDown && !(GetAsyncKeyState(VK_RWIN) & 0x8000)) {
        host.rightWinDown = false;
        DefSubclassProc(window, WM_KEYUP, VK_RWIN, LPARAM(KeyRepair::rightWinReleaseLParam));
    }
}

LRESULT passRepaired(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const KeyRepair::KeyMessage repaired =
        KeyRepair::repairKeyMessage(message, {unsigned(wParam), std::uint32_t(lParam)}, lookupScanCode);
    return DefSubclassProc(window, message, WPARAM(repaired.key), LPARAM(repaired.lParam));
}

const char *editCommand(UINT message)
{
    switch (message) {
    case WM_CUT: return "cut";
    case WM_COPY: return "copy";
    case WM_PASTE: return "paste";
    case WM_UNDO: return "undo";
    default: return nullptr;
    }
}

} // namespace

LRESULT CALLBACK KeyboardRepairProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref)
{
    auto *host = reinterpret_cast<HostWindowWin32 *>(ref);
    if (!host)
        return DefSubclassProc(window, message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        releaseStuckWinKeys(*host, window);
        return result;
    }
    case WM_KILLFOCUS:
        host->swallowedKey = 0;
        return DefSubclassProc(window, message, wParam, lParam);
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, KeyboardRepairProc, id);
        if (host->SubclassedView() == window)
            host->ClearSubclassedView();
        return DefSubclassProc(window, message, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (wParam == VK_LWIN)
            host->leftWinDown = true;
        else if (wParam == VK_RWIN)
            host->rightWinDown = true;
        else
            releaseStuckWinKeys(*host, window);
        if (message == WM_KEYDOWN) {
            const KeyRepair::ModifierState mods{down(VK_CONTROL), down(VK_SHIFT), down(VK_MENU), down(VK_LCONTROL),
                                                down(VK_RCONTROL), down(VK_LSHIFT), down(VK_RSHIFT)};
            if (auto command = KeyRepair::editShortcutCommand(unsigned(wParam), std::uint32_t(lParam), mods)) {
                host->swallowedKey = UINT(wParam);
                host->SendTextCommand(*command);
                return 0;
            }
        }
        return passRepaired(window, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_LWIN)
            host->leftWinDown = false;
        else if (wParam == VK_RWIN)
            host->rightWinDown = false;
        if (message == WM_KEYUP && host->swallowedKey != 0 && host->swallowedKey == UINT(wParam)) {
            host->swallowedKey = 0;
            return 0;
        }
        return passRepaired(window, message, wParam, lParam);
    default:
        if (const char *command = editCommand(message)) {
            host->SendTextCommand(command);
            return 0;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
}
