#include "win32_window_win32.h"

#include <dwmapi.h>
#include <mutex>

int Win32Window::s_openWindowCount = 0;
bool Win32Window::s_classRegistered = false;

namespace {

using SetPreferredAppModeFn = int(WINAPI *)(int);
using FlushMenuThemesFn = void(WINAPI *)();

struct ThemeLibrary {
    SetPreferredAppModeFn setPreferredAppMode = nullptr;
    FlushMenuThemesFn flushMenuThemes = nullptr;
};

// Loaded once per process from the system folder only, kept for the process's life.
const ThemeLibrary &themeLibrary()
{
    static ThemeLibrary library;
    static std::once_flag once;
    std::call_once(once, [] {
        HMODULE module = LoadLibraryExW(L"uxtheme.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module)
            return;
        library.setPreferredAppMode = reinterpret_cast<SetPreferredAppModeFn>(
            reinterpret_cast<void *>(GetProcAddress(module, MAKEINTRESOURCEA(135))));
        library.flushMenuThemes = reinterpret_cast<FlushMenuThemesFn>(
            reinterpret_cast<void *>(GetProcAddress(module, MAKEINTRESOURCEA(136))));
    });
    return library;
}

void applyAppMode(bool dark)
{
    const ThemeLibrary &library = themeLibrary();
    if (library.setPreferredAppMode)
        library.setPreferredAppMode(dark ? 2 : 3);
    if (library.flushMenuThemes)
        library.flushMenuThemes();
}

UINT monitorDpi(HMONITOR monitor)
{
    // GetDpiForMonitor lives in shcore; the system DPI is the fallback for older systems.
    using GetDpiForMonitorFn = HRESULT(WINAPI *)(HMONITOR, int, UINT *, UINT *);
    static GetDpiForMonitorFn getDpi = [] {
        HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(reinterpret_cast<void *>(GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 96, y = 96;
    if (getDpi && monitor && SUCCEEDED(getDpi(monitor, 0, &x, &y)))
        return x;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

} // namespace

Win32Window::Win32Window() { ++s_openWindowCount; }

Win32Window::~Win32Window()
{
    --s_openWindowCount;
    TeardownWith(false);
}

bool Win32Window::AppModeAvailable() { return themeLibrary().setPreferredAppMode != nullptr; }

bool Win32Window::Open(const std::wstring &title, Point origin, Size size)
{
    Teardown();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!s_classRegistered) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
        wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        wc.lpszClassName = className;
        RegisterClassExW(&wc);
        s_classRegistered = true;
    }
    const POINT point{origin.x, origin.y};
    const UINT dpi = monitorDpi(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
    const double scale = dpi / 96.0;
    HWND window = CreateWindowExW(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, int(origin.x * scale), int(origin.y * scale),
                                  int(size.width * scale), int(size.height * scale), nullptr, nullptr, instance, this);
    if (!window)
        return false;
    ApplyIcons(window, dpi);
    ApplyFrameTheme(window);
    return OnOpened();
}

void Win32Window::Teardown() { TeardownWith(true); }

void Win32Window::TeardownWith(bool derived)
{
    if (derived)
        OnClosing();
    if (m_window) {
        HWND window = m_window;
        m_window = nullptr;
        DestroyWindow(window);
    }
    if (m_bigIcon) {
        DestroyIcon(m_bigIcon);
        m_bigIcon = nullptr;
    }
    if (m_smallIcon) {
        DestroyIcon(m_smallIcon);
        m_smallIcon = nullptr;
    }
    if (s_openWindowCount == 0 && s_classRegistered) {
        UnregisterClassW(className, nullptr);
        s_classRegistered = false;
    }
}

void Win32Window::AttachContent(HWND child)
{
    m_content = child;
    SetParent(child, m_window);
    RECT r = ClientRect();
    MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    SetFocus(child);
}

RECT Win32Window::ClientRect() const
{
    RECT r{};
    GetClientRect(m_window, &r);
    return r;
}

void Win32Window::SetDarkMode(bool dark)
{
    m_darkMode = dark;
    if (m_window)
        ApplyFrameTheme(m_window);
    else
        applyAppMode(dark);
}

void Win32Window::ApplyFrameTheme(HWND window)
{
    applyAppMode(m_darkMode);
    const BOOL value = m_darkMode ? TRUE : FALSE;
    DwmSetWindowAttribute(window, 20, &value, sizeof value);
    DwmSetWindowAttribute(window, 19, &value, sizeof value);
    const DWORD rounded = 2;
    DwmSetWindowAttribute(window, 33, &rounded, sizeof rounded);
}

void Win32Window::ApplyIcons(HWND window, UINT dpi)
{
    if (dpi == 0)
        dpi = 96;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const int big = MulDiv(32, int(dpi), 96);
    const int small = MulDiv(16, int(dpi), 96);
    if (auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, big, big, LR_DEFAULTCOLOR))) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        if (m_bigIcon)
            DestroyIcon(m_bigIcon);
        m_bigIcon = icon;
    }
    if (auto icon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, small, small, LR_DEFAULTCOLOR))) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        if (m_smallIcon)
            DestroyIcon(m_smallIcon);
        m_smallIcon = icon;
    }
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *create = reinterpret_cast<CREATESTRUCTW *>(lParam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (HMODULE user32 = LoadLibraryA("User32.dll")) {
            using EnableScalingFn = BOOL(WINAPI *)(HWND);
            if (auto enable = reinterpret_cast<EnableScalingFn>(reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling"))))
                enable(window);
            FreeLibrary(user32);
        }
        self->m_window = window;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (auto *self = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        m_window = nullptr;
        // The object outlives its window: later messages must not reach it.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        Teardown();
        if (m_quitWhenDestroyed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const RECT *r = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(window, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top, SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyIcons(window, HIWORD(wParam));
        return 0;
    }
    case WM_SIZE: {
        RECT r = ClientRect();
        if (m_content)
            MoveWindow(m_content, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            break;
        [[fallthrough]];
    case WM_SETFOCUS:
        if (m_content) {
            SetFocus(m_content);
            return 0;
        }
        break;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyFrameTheme(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
