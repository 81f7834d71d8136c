// Capturing a window's client area from the screen, as the user sees it.
#include "window_capture.h"

#include "pixel_canvas.h"

namespace tandel::testdriver {

Picture CaptureClientArea(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    PixelCanvas canvas(client.right, client.bottom);
    canvas.CopyFromScreen(origin);
    return Picture{client.right, client.bottom, canvas.Read()};
}

}  // namespace tandel::testdriver
