#include "host_window_win32.h"

#include "channel_contract.h"
#include "drop_target_win32.h"
#include "input_port_win32.h"
#include "keyboard_repair_win32.h"
#include "native_port_win32.h"

#include <algorithm>
#include <commctrl.h>

namespace {

// The engine's platform layers, registered in this order.
constexpr std::string_view hostLayerNames[] = {"korvel.app_links", "korvel.audio_player", "korvel.network_connectivity",
                                               "korvel.secure_storage", "korvel.media_rtc", "korvel.media_room",
                                               "korvel.url_launcher", "korvel.share_sheet"};

const char *hostEditCommand(UINT message)
{
    switch (message) {
    case WM_CUT: return "cut";
    case WM_COPY: return "copy";
    case WM_PASTE: return "paste";
    case WM_UNDO: return "undo";
    default: return nullptr;
    }
}

void centreOnWorkArea(HWND window)
{
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return;
    HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return;
    const RECT &work = info.rcWork;
    const int x = std::max<int>(work.left, work.left + ((work.right - work.left) - (rect.right - rect.left)) / 2);
    const int y = std::max<int>(work.top, work.top + ((work.bottom - work.top) - (rect.bottom - rect.top)) / 2);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void ForceForeground(HWND window)
{
    if (!window)
        return;
    ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_SHOW);
    HWND foreground = GetForegroundWindow();
    const DWORD current = GetCurrentThreadId();
    const DWORD other = foreground ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    if (foreground && foreground != window && other != current) {
        AttachThreadInput(current, other, TRUE);
        SetForegroundWindow(window);
        BringWindowToTop(window);
        AttachThreadInput(current, other, FALSE);
    } else {
        SetForegroundWindow(window);
        BringWindowToTop(window);
    }
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

HostWindowWin32::HostWindowWin32(ProjectSettingsWin32 project, EngineFactoryWin32 engineFactory)
    : m_project(std::move(project)), m_engineFactory(std::move(engineFactory))
{
}

HostWindowWin32::~HostWindowWin32()
{
    // The base destructor does not call OnClosing: free what is left here.
    if (m_dropWindow) {
        RevokeDragDrop(m_dropWindow);
        m_dropWindow = nullptr;
    }
    if (m_subclassedView) {
        RemoveWindowSubclass(m_subclassedView, KeyboardRepairProc, keyboardSubclassId);
        m_subclassedView = nullptr;
    }
    if (m_dropTarget) {
        m_dropTarget->Detach();
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    m_nativeLogic.reset();
    m_nativePort.reset();
    m_inputPort.reset();
    m_engine.reset();
}

bool HostWindowWin32::OnOpened()
{
    if (!Win32Window::OnOpened())
        return false;
    centreOnWorkArea(m_window);
    const RECT client = ClientRect();
    m_engine = m_engineFactory ? m_engineFactory(client.right - client.left, client.bottom - client.top, m_project) : nullptr;
    if (!m_engine || !m_engine->valid())
        return false;
    for (std::string_view name : hostLayerNames)
        m_engine->registerPlugin(name);

    HWND view = m_engine->viewWindow();
    AttachContent(view);
    if (view && SetWindowSubclass(view, KeyboardRepairProc, keyboardSubclassId, reinterpret_cast<DWORD_PTR>(this)))
        m_subclassedView = view;

    m_channelWindow = m_window;
    m_channelsOpen = true;
    HWND target = view ? view : m_window;
    if (target) {
        auto *drop = new DropTargetWin32(this, target);
        if (SUCCEEDED(RegisterDragDrop(target, drop))) {
            m_dropTarget = drop;
            m_dropWindow = target;
        } else {
            drop->Detach();
            drop->Release();
        }
    }

    m_inputPort = std::make_unique<InputPortWin32>(m_channelWindow);
    m_engine->setMethodHandler(HostContract::inputChannel,
                               [this](std::string_view method, const ChannelValue &args, const EngineViewWin32::Reply &reply) {
                                   reply(handleInputCall(*m_inputPort, method, args));
                               });
    m_nativePort = std::make_unique<NativePortWin32>(*this, m_channelWindow, notifyIconId, balloonMessage);
    m_nativeLogic = std::make_unique<NativeChannelLogic>(*m_nativePort);
    m_engine->setMethodHandler(HostContract::nativeChannel,
                               [this](std::string_view method, const ChannelValue &args, const EngineViewWin32::Reply &reply) {
                                   m_nativeLogic->handle(method, args, reply);
                               });
    m_engine->forceRedraw();
    return true;
}

void HostWindowWin32::OnClosing()
{
    SetThreadExecutionState(ES_CONTINUOUS);
    if (m_dropWindow) {
        RevokeDragDrop(m_dropWindow);
        m_dropWindow = nullptr;
    }
    if (m_dropTarget) {
        m_dropTarget->Detach();
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    if (m_subclassedView) {
        RemoveWindowSubclass(m_subclassedView, KeyboardRepairProc, keyboardSubclassId);
        m_subclassedView = nullptr;
    }
    if (m_channelWindow) {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = m_channelWindow;
        data.uID = notifyIconId;
        Shell_NotifyIconW(NIM_DELETE, &data);
    }
    if (m_engine) {
        m_engine->setMethodHandler(HostContract::inputChannel, {});
        m_engine->setMethodHandler(HostContract::nativeChannel, {});
    }
    m_channelsOpen = false;
    m_inputPort.reset();
    m_nativeLogic.reset();
    m_nativePort.reset();
    m_engine.reset();
    Win32Window::OnClosing();
}

void HostWindowWin32::SendTextCommand(std::string_view name)
{
    if (m_engine && m_channelsOpen)
        m_engine->invokeOnApp(HostContract::inputChannel, HostContract::Input::onTextCommand, name);
}

void HostWindowWin32::SendDropEvent(const ChannelValue &event)
{
    if (m_engine && m_channelsOpen)
        m_engine->invokeOnApp(HostContract::inputChannel, HostContract::Input::onDropEvent, event);
}

void HostWindowWin32::SendToApp(const std::vector<NativeChannelLogic::AppCall> &calls)
{
    if (!m_engine || !m_channelsOpen)
        return;
    for (const auto &call : calls)
        m_engine->invokeOnApp(HostContract::nativeChannel, call.method, call.argument);
}

LRESULT HostWindowWin32::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            DestroyWindow(window);
            return 0;
        }
        break;
    case activateMessage:
        ForceForeground(window);
        if (m_nativeLogic)
            SendToApp({{std::string(HostContract::Native::onWindowRestoredFromNative), true}});
        return 0;
    case balloonMessage:
        switch (LOWORD(lParam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case NIN_BALLOONUSERCLICK:
            if (m_nativeLogic) {
                SendToApp(m_nativeLogic->notificationClicked());
            } else {
                ForceForeground(window);
            }
            return 0;
        case NIN_BALLOONHIDE:
        case NIN_BALLOONTIMEOUT:
            if (m_nativePort)
                m_nativePort->removeNotification();
            return 0;
        default:
            break;
        }
        break;
    default:
        break;
    }
    if (m_engine) {
        if (auto handled = m_engine->handleTopLevelMessage(window, message, wParam, lParam))
            return *handled;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_FONTCHANGE:
        if (m_engine)
            m_engine->reloadSystemFonts();
        break;
    default:
        if (const char *command = hostEditCommand(message)) {
            SendTextCommand(command);
            return 0;
        }
        break;
    }
    return Win32Window::HandleMessage(window, message, wParam, lParam);
}
