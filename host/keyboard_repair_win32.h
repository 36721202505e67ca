#pragma once

#include "win32_api.h"

// The view window's subclass procedure: repairs injected key messages, releases a stuck
// Windows key and turns edit messages and injected edit shortcuts into text commands. The
// reference data is the HostWindowWin32.
LRESULT CALLBACK KeyboardRepairProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
