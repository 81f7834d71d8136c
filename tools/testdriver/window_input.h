// Real keyboard and mouse input for the runtime's main window, through the system's input queue.
//
// The input goes through SendInput, so that the runtime sees it as a user's: TranslateMessage makes
// the characters, GetAsyncKeyState sees held keys, and clicks land where the cursor is. After each
// key or button event the driver waits until the runtime has handled it, and it holds each key
// and button down for a tenth of a second, so that a program polling the key or button state
// sees it held. A runtime that does not take its messages holds each event up for the driver's
// message timeout.
#pragma once

#include <windows.h>

#include <string_view>

#include "script_steps.h"

namespace tandel::testdriver {

// Each of these first makes the window the foreground window, which gets the keyboard input.

// Types each character with the keys that type it on the current layout, or as a Unicode packet
// when the layout has no key for it.
void TypeCharacters(HWND window, std::wstring_view text);
void PressKeys(HWND window, const KeyStep& step);
// The point is in the client coordinates of `window`, which may be a child window: its
// top-level window becomes the foreground window.
void ClickAt(HWND window, POINT point, bool rightButton);

}  // namespace tandel::testdriver
