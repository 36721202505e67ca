#include "single_instance_win32.h"

#include <gtest/gtest.h>

TEST(SingleInstanceWin32, MutexNameCarriesTheUsersSid)
{
    const std::wstring name = SingleInstanceWin32::MutexName();
    EXPECT_EQ(name.rfind(L"Korvel_Desktop_Single_Instance_Mutex_S-1-", 0), 0u);
}

TEST(SingleInstanceWin32, ArgumentsAfterTheProgramPathAsUtf8)
{
    const auto args = SingleInstanceWin32::ArgumentsFromCommandLine(L"\"C:\\Program Files\\korvel.exe\" korvel://invite/x \"two words\" Grüße");
    EXPECT_EQ(args, (std::vector<std::string>{"korvel://invite/x", "two words", "Grüße"}));
    // A lone surrogate empties its argument; the others keep their places.
    const wchar_t line[] = {L'k', L' ', L'a', L' ', 0xD800, L' ', L'b', 0};
    EXPECT_EQ(SingleInstanceWin32::ArgumentsFromCommandLine(line), (std::vector<std::string>{"a", "", "b"}));
}

namespace {

PROCESS_INFORMATION startHost(const std::wstring &arguments)
{
    std::wstring line = L"\"" + std::wstring(L"korvel.exe") + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    return info;
}

HWND waitForHostWindow(DWORD processId)
{
    for (int i = 0; i < 200; ++i) {
        HWND found = nullptr;
        struct Search { DWORD pid; HWND *out; } search{processId, &found};
        EnumWindows([](HWND w, LPARAM p) -> BOOL {
            auto &s = *reinterpret_cast<Search *>(p);
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            wchar_t name[64];
            if (pid == s.pid && GetClassNameW(w, name, 64) && _wcsicmp(name, L"KORVEL_HOST_WINDOW") == 0) {
                *s.out = w;
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        if (found)
            return found;
        WaitForSingleObject(GetCurrentProcess(), 50); // never signalled: a bounded wait for the other process
    }
    return nullptr;
}

} // namespace

TEST(SingleInstanceWin32, ASecondStartActivatesTheFirstAndExitsZero)
{
    wchar_t log[MAX_PATH];
    GetTempPathW(MAX_PATH, log);
    wcscat_s(log, L"korvel_host_app.log");
    DeleteFileW(log);
    SetEnvironmentVariableW(L"KORVEL_HOST_APP_LOG", log);

    PROCESS_INFORMATION first = startHost(L"");
    ASSERT_NE(first.hProcess, nullptr);
    HWND window = waitForHostWindow(first.dwProcessId);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowVisible(window)); // the app decides when it shows

    PROCESS_INFORMATION second = startHost(L"korvel://invite/abc");
    ASSERT_EQ(WaitForSingleObject(second.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(second.hProcess, &code);
    EXPECT_EQ(code, 0u);

    // The first instance got the activate message: shown, and the app told once.
    std::string text;
    for (int i = 0; i < 200 && text.find("onWindowRestoredFromNative") == std::string::npos; ++i) {
        WaitForSingleObject(first.hProcess, 50);
        if (FILE *f = _wfopen(log, L"r")) {
            char buffer[512] = {};
            text.assign(buffer, fread(buffer, 1, sizeof buffer - 1, f));
            fclose(f);
        }
    }
    EXPECT_EQ(text, "com.korvel.windows/native onWindowRestoredFromNative\n");
    EXPECT_TRUE(IsWindowVisible(window));

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(first.hProcess, 30000), WAIT_OBJECT_0);
    GetExitCodeProcess(first.hProcess, &code);
    EXPECT_EQ(code, 0u);
    for (HANDLE h : {first.hProcess, first.hThread, second.hProcess, second.hThread})
        CloseHandle(h);
    SetEnvironmentVariableW(L"KORVEL_HOST_APP_LOG", nullptr);
}
