// The main window's handles and geometry, read by every part that owns a box or draws.
#pragma once

#include <windows.h>

#include <string>

namespace tandel {

struct WindowRegisters {
    HWND mainWindow = nullptr;
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
    DWORD style = 0xF0000;  // thick frame, system menu, minimise and maximise boxes
    std::string title = "Velmora Runtime 11.2a";
    std::string titleFormat = "%s";
};

extern WindowRegisters gWindows;

}  // namespace tandel
