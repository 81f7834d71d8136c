// Capturing a window's client area from the screen, as the user sees it.
#pragma once

#include <windows.h>

#include "picture.h"

namespace tandel::testdriver {

// Whatever covers the window is captured with it.
Picture CaptureClientArea(HWND window);

}  // namespace tandel::testdriver
