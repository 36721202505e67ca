#pragma once

#include "win32_api.h"

#include <string>

// A top-level window scaled to its monitor's DPI, with the program icon, a dark or light frame
// and one child content window that fills the client area.
class Win32Window {
public:
    struct Point { int x, y; };
    struct Size { int width, height; };

    static constexpr const wchar_t *className = L"KORVEL_HOST_WINDOW";
    static constexpr int iconResource = 101;

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    bool Open(const std::wstring &title, Point origin, Size size);
    void Teardown();
    void AttachContent(HWND child);
    void SetQuitWhenDestroyed(bool quit) { m_quitWhenDestroyed = quit; }
    HWND Handle() const { return m_window; }
    RECT ClientRect() const;
    void SetDarkMode(bool dark);
    bool DarkMode() const { return m_darkMode; }

    static int OpenWindowCount() { return s_openWindowCount; }
    // Whether the theme library's app-mode entry points were found (absent in wine).
    static bool AppModeAvailable();

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool OnOpened() { return true; }
    virtual void OnClosing() {}

    void ApplyFrameTheme(HWND window);
    void ApplyIcons(HWND window, UINT dpi);
    HWND m_window = nullptr;
    HWND m_content = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void TeardownWith(bool derived);

    bool m_quitWhenDestroyed = false;
    bool m_darkMode = true;
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    static int s_openWindowCount;
    static bool s_classRegistered;
};
