#pragma once

#include "engine_view_win32.h"
#include "native_channel_logic.h"
#include "win32_window_win32.h"

#include <memory>

class DropTargetWin32;
class InputPortWin32;
class NativePortWin32;

// The host's main window: the engine's view inside, the keyboard repair on the view, the OLE
// drop target, the two channels, and the program's private messages.
class HostWindowWin32 : public Win32Window {
public:
    static constexpr UINT balloonMessage = WM_APP + 201;
    static constexpr UINT activateMessage = WM_APP + 202;
    // WM_APP + 203 (close) has no handler: nothing sends it and any process could.
    static constexpr UINT notifyIconId = 101;
    static constexpr UINT_PTR keyboardSubclassId = 0x4B56524C; // "KVRL"

    HostWindowWin32(ProjectSettingsWin32 project, EngineFactoryWin32 engineFactory);
    ~HostWindowWin32() override;

    void SendTextCommand(std::string_view name);
    void SendDropEvent(const ChannelValue &event);

    EngineViewWin32 *Engine() const { return m_engine.get(); }
    HWND SubclassedView() const { return m_subclassedView; }
    DropTargetWin32 *DropTarget() const { return m_dropTarget; }
    NativeChannelLogic *NativeLogic() const { return m_nativeLogic.get(); }
    NativePortWin32 *NativePort() const { return m_nativePort.get(); }

    // Keyboard repair state (touched by the subclass procedure only).
    bool leftWinDown = false;
    bool rightWinDown = false;
    UINT swallowedKey = 0;
    void ClearSubclassedView() { m_subclassedView = nullptr; }

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOpened() override;
    void OnClosing() override;

private:
    void SendToApp(const std::vector<NativeChannelLogic::AppCall> &calls);

    ProjectSettingsWin32 m_project;
    EngineFactoryWin32 m_engineFactory;
    std::unique_ptr<EngineViewWin32> m_engine;
    std::unique_ptr<NativePortWin32> m_nativePort;
    std::unique_ptr<NativeChannelLogic> m_nativeLogic;
    std::unique_ptr<InputPortWin32> m_inputPort;
    bool m_channelsOpen = false;
    HWND m_channelWindow = nullptr; // the top-level handle the channels captured
    HWND m_subclassedView = nullptr;
    DropTargetWin32 *m_dropTarget = nullptr;
    HWND m_dropWindow = nullptr;
};

// Brings a window of this process to the front, borrowing the foreground thread's input.
void ForceForeground(HWND window);
