#pragma once

#include "native_host_port.h"
#include "win32_api.h"

class Win32Window;

// The native channel's work on Win32: FlashWindowEx, ShowWindow, ForceForeground, the frame
// theme, SetThreadExecutionState and the notification-area balloon.
class NativePortWin32 : public NativeHostPort {
public:
    NativePortWin32(Win32Window &owner, HWND window, UINT iconId, UINT callbackMessage);

    bool hasWindow() override { return m_window != nullptr; }
    std::int64_t windowHandle() override { return std::int64_t(reinterpret_cast<std::intptr_t>(m_window)); }
    void flashAttention(bool start) override;
    void showNoActivate() override;
    void bringToFront() override;
    bool isFocused() override;
    void setDarkFrame(bool dark) override;
    void setKeepAwake(bool on) override;
    void showNotification(const NotificationText &text, std::function<void(bool)> done) override;
    void removeNotification() override;

    // The balloon fields as they were last given to the shell.
    const NOTIFYICONDATAW &lastNotifyData() const { return m_last; }

private:
    Win32Window &m_owner;
    HWND m_window;
    UINT m_iconId;
    UINT m_callbackMessage;
    NOTIFYICONDATAW m_last{};
};
