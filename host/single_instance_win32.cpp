#include "single_instance_win32.h"

#include "host_window_win32.h"
#include "utf_text.h"

#include <sddl.h>

namespace SingleInstanceWin32 {

namespace {

std::wstring currentUserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<std::uint8_t> buffer(size);
    std::wstring out;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
            out = text;
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return out;
}

BOOL CALLBACK testPeerWindow(HWND window, LPARAM param)
{
    auto &search = *reinterpret_cast<PeerSearch *>(param);
    wchar_t name[64];
    if (!GetClassNameW(window, name, 64) || _wcsicmp(name, Win32Window::className) != 0)
        return TRUE;
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == 0 || processId == GetCurrentProcessId())
        return TRUE;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return TRUE;
    wchar_t image[MAX_PATH];
    DWORD length = MAX_PATH;
    const BOOL ok = QueryFullProcessImageNameW(process, 0, image, &length);
    CloseHandle(process);
    if (!ok || _wcsicmp(image, search.exePath) != 0)
        return TRUE;
    search.window = window;
    search.processId = processId;
    return FALSE;
}

} // namespace

std::wstring MutexName()
{
    const std::wstring sid = currentUserSid();
    return sid.empty() ? std::wstring(mutexBaseName) : std::wstring(mutexBaseName) + L"_" + sid;
}

bool PreparePeerSearch(PeerSearch &search)
{
    search = PeerSearch{};
    const DWORD n = GetModuleFileNameW(nullptr, search.exePath, MAX_PATH);
    return n > 0 && n < MAX_PATH;
}

void FindPeerWindow(PeerSearch &search) { EnumWindows(testPeerWindow, reinterpret_cast<LPARAM>(&search)); }

void ActivatePeer(const PeerSearch &search)
{
    if (!search.window)
        return;
    if (search.processId != 0)
        AllowSetForegroundWindow(search.processId);
    ShowWindow(search.window, IsIconic(search.window) ? SW_RESTORE : SW_SHOW);
    PostMessageW(search.window, HostWindowWin32::activateMessage, 0, 0);
}

std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine)
{
    int count = 0;
    LPWSTR *argv = CommandLineToArgvW(commandLine, &count);
    if (!argv)
        return {};
    std::vector<std::string> out;
    for (int i = 1; i < count; ++i)
        out.push_back(UtfText::argumentToUtf8(reinterpret_cast<const char16_t *>(argv[i])));
    LocalFree(argv);
    return out;
}

} // namespace SingleInstanceWin32
