// Reading other processes' windows without ever blocking on them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tandel::testdriver {

// How long the driver lets one message to the runtime's windows take.
constexpr UINT kMessageTimeoutMs = 1000;

std::string WindowTextUtf8(HWND window);
std::string ClassNameOf(HWND window);
std::vector<HWND> VisibleTopLevelWindowsOf(DWORD processId);
// Direct children of a class, ordered left to right (then top to bottom) as the user sees them.
std::vector<HWND> VisibleChildrenOfClass(HWND parent, const char* className);
// SendMessageTimeout toward the runtime; 0 when the message failed or timed out.
LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tandel::testdriver
