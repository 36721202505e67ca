#pragma once

#include "win32_api.h"

#include <string>
#include <vector>

// One running `korvel` per user: the named mutex (with the user's SID appended, so another
// user's session cannot hold it) and the search for the first instance's window.
namespace SingleInstanceWin32 {

inline constexpr const wchar_t *mutexBaseName = L"Korvel_Desktop_Single_Instance_Mutex";

struct PeerSearch {
    HWND window = nullptr;
    DWORD processId = 0;
    wchar_t exePath[MAX_PATH] = {};
};

// The base name, then "_" and the current user's SID when it can be read.
std::wstring MutexName();
// Fills `exePath` with this executable's path; false when that fails (no search then).
bool PreparePeerSearch(PeerSearch &search);
// The first top-level window of the host window's class in another process started from the
// very same executable file.
void FindPeerWindow(PeerSearch &search);
void ActivatePeer(const PeerSearch &search);

// Every argument after the program path, as UTF-8 (a lone surrogate gives "").
std::vector<std::string> ArgumentsFromCommandLine(const wchar_t *commandLine);
inline std::vector<std::string> ArgumentsFromCommandLine() { return ArgumentsFromCommandLine(GetCommandLineW()); }

} // namespace SingleInstanceWin32
