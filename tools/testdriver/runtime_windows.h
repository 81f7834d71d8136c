// Finding the runtime's windows that a step names: top-level windows and all their
// descendants, by class, control id and title.
#pragma once

#include <windows.h>

#include "window_selector.h"

namespace tandel::testdriver {

// The first visible window of the process that the selector matches, else the first hidden one
// (the runtime's string lists are hidden windows); nullptr when none matches yet.
HWND FindRuntimeWindow(DWORD processId, const WindowSelector& selector);

}  // namespace tandel::testdriver
