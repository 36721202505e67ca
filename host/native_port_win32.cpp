#include "native_port_win32.h"

#include "host_window_win32.h"

#include <algorithm>

NativePortWin32::NativePortWin32(Win32Window &owner, HWND window, UINT iconId, UINT callbackMessage)
    : m_owner(owner), m_window(window), m_iconId(iconId), m_callbackMessage(callbackMessage)
{
}

void NativePortWin32::flashAttention(bool start)
{
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = m_window;
    info.dwFlags = start ? (FLASHW_ALL | FLASHW_TIMERNOFG) : FLASHW_STOP;
    FlashWindowEx(&info);
}

void NativePortWin32::showNoActivate() { ShowWindow(m_window, IsIconic(m_window) ? SW_SHOWNOACTIVATE : SW_SHOWNA); }

void NativePortWin32::bringToFront() { ForceForeground(m_window); }

bool NativePortWin32::isFocused()
{
    return GetForegroundWindow() == m_window && !IsIconic(m_window) && IsWindowVisible(m_window);
}

void NativePortWin32::setDarkFrame(bool dark) { m_owner.SetDarkMode(dark); }

void NativePortWin32::setKeepAwake(bool on)
{
    SetThreadExecutionState(on ? (ES_CONTINUOUS | ES_SYSTEM_REQUIRED | ES_DISPLAY_REQUIRED) : ES_CONTINUOUS);
}

void NativePortWin32::showNotification(const NotificationText &text, std::function<void(bool)> done)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = m_window;
    data.uID = m_iconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO | NIF_SHOWTIP;
    data.uCallbackMessage = m_callbackMessage;
    data.hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Win32Window::iconResource), IMAGE_ICON,
                                               0, 0, LR_DEFAULTSIZE | LR_SHARED));
    lstrcpynW(data.szTip, L"Korvel", ARRAYSIZE(data.szTip));
    // The texts are already cut at code points to 63 and 255 units.
    const auto copy = [](wchar_t *to, std::size_t capacity, const std::u16string &from) {
        const std::size_t n = std::min(from.size(), capacity - 1);
        std::copy_n(reinterpret_cast<const wchar_t *>(from.data()), n, to);
        to[n] = 0;
    };
    copy(data.szInfoTitle, ARRAYSIZE(data.szInfoTitle), text.title);
    copy(data.szInfo, ARRAYSIZE(data.szInfo), text.message);
    data.dwInfoFlags = NIIF_INFO | NIIF_LARGE_ICON;
    m_last = data;
    const bool shown = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
    done(shown);
}

void NativePortWin32::removeNotification()
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = m_window;
    data.uID = m_iconId;
    Shell_NotifyIconW(NIM_DELETE, &data);
}
