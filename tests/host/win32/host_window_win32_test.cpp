#include "host_win32_fixture.h"

#include <commctrl.h>

class HostWindowWin32Test : public HostWin32Fixture {};

TEST_F(HostWindowWin32Test, OpensHiddenCentredWithTheViewInside)
{
    HWND window = host->Handle();
    EXPECT_FALSE(IsWindowVisible(window));
    wchar_t name[64];
    GetClassNameW(window, name, 64);
    EXPECT_STREQ(name, Win32Window::className);
    EXPECT_EQ(GetParent(engine->viewWindow()), window);
    EXPECT_EQ(host->SubclassedView(), engine->viewWindow());
    EXPECT_NE(host->DropTarget(), nullptr);

    RECT rect{};
    GetWindowRect(window, &rect);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    const RECT &work = info.rcWork;
    EXPECT_EQ(rect.left, std::max<LONG>(work.left, work.left + ((work.right - work.left) - (rect.right - rect.left)) / 2));
    EXPECT_EQ(rect.top, std::max<LONG>(work.top, work.top + ((work.bottom - work.top) - (rect.bottom - rect.top)) / 2));
}

TEST_F(HostWindowWin32Test, ActivateMessageShowsTheWindowAndTellsTheAppOnce)
{
    HWND window = host->Handle();
    ShowWindow(window, SW_MINIMIZE);
    SendMessageW(window, HostWindowWin32::activateMessage, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsIconic(window));
    EXPECT_EQ(appMethods(), std::vector<std::string>{"onWindowRestoredFromNative"});
    EXPECT_EQ(engine->appCalls[0].argument, ChannelValue(true));
    // The close message has no handler: the window stays.
    SendMessageW(window, WM_APP + 203, 0, 0);
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(HostWindowWin32Test, BalloonClickHandsBackThePayloadOnce)
{
    const ChannelValue::Map payload{{"title", "Ann"}, {"message", "[call:voice|ended|65]"}, {"channelId", std::int64_t(77)}};
    const ChannelAnswer shown = call(HostContract::nativeChannel, "showNotification", payload);
    ASSERT_TRUE(shown.value.is<bool>());
    // The shell gets the summary text; the kept payload is untouched.
    const NOTIFYICONDATAW &data = host->NativePort()->lastNotifyData();
    EXPECT_STREQ(data.szInfoTitle, L"Ann");
    EXPECT_STREQ(data.szInfo, L"Voice Call (1m 5s)");
    EXPECT_STREQ(data.szTip, L"Korvel");
    EXPECT_EQ(data.uID, HostWindowWin32::notifyIconId);
    EXPECT_EQ(data.uCallbackMessage, HostWindowWin32::balloonMessage);
    EXPECT_EQ(host->NativeLogic()->payload(), payload);

    HWND window = host->Handle();
    SendMessageW(window, HostWindowWin32::balloonMessage, 0, MAKELPARAM(NIN_BALLOONUSERCLICK, 0));
    EXPECT_EQ(appMethods(), (std::vector<std::string>{"onWindowRestoredFromNative", "onNotificationPayloadTapped"}));
    EXPECT_EQ(engine->appCalls[1].argument, ChannelValue(payload));
    EXPECT_TRUE(IsWindowVisible(window));

    SendMessageW(window, HostWindowWin32::balloonMessage, 0, MAKELPARAM(WM_LBUTTONUP, 0));
    EXPECT_EQ(appMethods().size(), 3u); // restored again, no payload

    // A time-out keeps the payload, a mouse move is not ours.
    call(HostContract::nativeChannel, "showNotification", ChannelValue::Map{{"id", 2}});
    SendMessageW(window, HostWindowWin32::balloonMessage, 0, MAKELPARAM(NIN_BALLOONTIMEOUT, 0));
    SendMessageW(window, HostWindowWin32::balloonMessage, 0, MAKELPARAM(WM_MOUSEMOVE, 0));
    EXPECT_EQ(appMethods().size(), 3u);
    EXPECT_FALSE(host->NativeLogic()->payload().empty());
}

TEST_F(HostWindowWin32Test, NativeMethodsCallTheWindowApi)
{
    HWND window = host->Handle();
    const auto handle = call(HostContract::nativeChannel, "getWindowHandle");
    EXPECT_EQ(*handle.value.get<std::int64_t>(), std::int64_t(reinterpret_cast<std::intptr_t>(window)));

    EXPECT_EQ(call(HostContract::nativeChannel, "isWindowFocused").value, ChannelValue(false)); // hidden
    call(HostContract::nativeChannel, "showNoActivate");
    EXPECT_TRUE(IsWindowVisible(window));
    ShowWindow(window, SW_MINIMIZE);
    EXPECT_EQ(call(HostContract::nativeChannel, "isWindowFocused").value, ChannelValue(false)); // minimised

    call(HostContract::nativeChannel, "setTheme", ChannelValue::Map{{"isDark", false}});
    EXPECT_FALSE(host->DarkMode());
    call(HostContract::nativeChannel, "setTheme", ChannelValue::Map{{"isDark", 0}});
    EXPECT_TRUE(host->DarkMode());
    // wine has no theme-library ordinals: the app-mode step is skipped, the frame still set.
    EXPECT_FALSE(Win32Window::AppModeAvailable());

    EXPECT_EQ(call(HostContract::nativeChannel, "flashWindowAttention").value, ChannelValue(true));
    EXPECT_EQ(call(HostContract::nativeChannel, "stopWindowAttention").value, ChannelValue(true));
    EXPECT_EQ(call(HostContract::nativeChannel, "setKeepScreenOn", ChannelValue::Map{{"enable", true}}).value, ChannelValue(true));
}

TEST_F(HostWindowWin32Test, EndSessionDestroysTheWindow)
{
    HWND window = host->Handle();
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(window));
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(host->Handle(), nullptr);
    EXPECT_EQ(host->SubclassedView(), nullptr);
    EXPECT_EQ(host->DropTarget(), nullptr);
}

TEST_F(HostWindowWin32Test, EditMessagesBecomeTextCommands)
{
    SendMessageW(host->Handle(), WM_COPY, 0, 0);
    SendMessageW(engine->viewWindow(), WM_PASTE, 0, 0);
    SendMessageW(engine->viewWindow(), WM_CUT, 0, 0);
    SendMessageW(host->Handle(), WM_UNDO, 0, 0);
    EXPECT_EQ(appMethods(), std::vector<std::string>(4, "onTextCommand"));
    EXPECT_EQ(engine->appCalls[1].argument, ChannelValue("paste"));
}

TEST_F(HostWindowWin32Test, DpiChangeMovesToTheSuggestedRectangle)
{
    RECT suggested{100, 120, 100 + 900, 120 + 600};
    SendMessageW(host->Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(host->Handle(), &now);
    EXPECT_EQ(now.left, 100);
    EXPECT_EQ(now.top, 120);
    EXPECT_EQ(now.right - now.left, 900);
    // The view still fills the client area.
    RECT client = host->ClientRect();
    RECT view{};
    GetClientRect(engine->viewWindow(), &view);
    EXPECT_EQ(view.right, client.right);
    EXPECT_EQ(view.bottom, client.bottom);
}

TEST(HostWindowWin32Open, FailsWhenTheEngineHasNoView)
{
    HostWindowWin32 window(ProjectSettingsWin32{}, [](int, int, const ProjectSettingsWin32 &) { return std::unique_ptr<EngineViewWin32>(); });
    EXPECT_FALSE(window.Open(L"Korvel", {10, 10}, {1280, 800}));
}
