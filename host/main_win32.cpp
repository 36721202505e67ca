#include "engine_view_stand_in_win32.h"
#include "host_window_win32.h"
#include "single_instance_win32.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <ole2.h>

namespace {

// The link hand-over of the links layer; it has no way to reach a running instance yet, so
// start-up always goes on to the lock.
bool linkHandedOver() { return false; }

void openDebugConsole()
{
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

int activatePeerAndLeave()
{
    SingleInstanceWin32::PeerSearch search;
    if (SingleInstanceWin32::PreparePeerSearch(search)) {
        SingleInstanceWin32::FindPeerWindow(search);
        SingleInstanceWin32::ActivatePeer(search);
    }
    return 0;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (linkHandedOver())
        return activatePeerAndLeave();

    HANDLE mutex = CreateMutexW(nullptr, TRUE, SingleInstanceWin32::MutexName().c_str());
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        activatePeerAndLeave();
        CloseHandle(mutex);
        return 0;
    }

    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openDebugConsole();

    const HRESULT ole = OleInitialize(nullptr);
    ProjectSettingsWin32 project;
    project.arguments = SingleInstanceWin32::ArgumentsFromCommandLine();

    auto window = std::make_unique<HostWindowWin32>(project, [](int width, int height, const ProjectSettingsWin32 &) {
        return std::make_unique<EngineViewStandIn>(width, height);
    });
    if (!window->Open(L"Korvel", {10, 10}, {1280, 800})) {
        if (mutex) {
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        }
        if (SUCCEEDED(ole))
            OleUninitialize();
        window.reset();
        return 1;
    }
    window->SetQuitWhenDestroyed(true);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }

    if (mutex) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    if (SUCCEEDED(ole))
        OleUninitialize();
    window.reset();
    return 0;
}
