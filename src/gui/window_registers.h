// The main window's state: its handles, the two drawing contexts, the display size and the
// settings that shape windows the runtime creates. Written by the window creation and the
// window procedures, read by every part that owns a box, prints or draws.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tandel {

struct WindowRegisters {
    bool exists = false;             // from WM_CREATE to WM_DESTROY of the main window
    HWND currentWindow = nullptr;    // the window whose main-window or dialog-style procedure ran last
    HWND createdMainWindow = nullptr;  // the main window as created; owner of the runtime timers
    HWND dialogWindow = nullptr;     // last window of the "DIALOG" class or a template dialog
    // The runtime's own dialog the program waits for. It takes the dialog keys whichever window
    // got a message last: a paint of the window below must not take Enter away from it.
    HWND waitingDialog = nullptr;
    HDC screenDC = nullptr;          // GetDC of the main window, kept until it is destroyed
    HDC memoryDC = nullptr;          // display-sized mirror of everything drawn on the main window
    HBITMAP displayBitmap = nullptr;   // selected into memoryDC
    HBITMAP previousBitmap = nullptr;  // what memoryDC held before, restored before deleting
    int displayWidth = 0;            // HORZRES of the "Display" device
    int displayHeight = 0;           // VERTRES
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
    DWORD style = 0xF0000;  // thick frame, system menu, minimise and maximise boxes
    DWORD exStyle = 0;
    int32_t styleFlags = 0;  // the window-style statement's bits 16..2048 (menu, background, keys, ...)
    std::string title = "Velmora Runtime 11.2a";
    std::string closeText;     // empty: closing needs no confirmation
    std::string closeCaption;
    HACCEL accelerators = nullptr;
};

extern WindowRegisters gWindows;

}  // namespace tandel
