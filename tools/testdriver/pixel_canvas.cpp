// A memory DC with a top-down 32-bit DIB section: where the driver draws and captures pixels.
#include "pixel_canvas.h"

namespace tandel::testdriver {
namespace {

// The top byte of a 32-bit BI_RGB pixel is not a colour and GDI may leave anything there; masking
// it gives the 0x00RRGGBB form Picture uses.
constexpr uint32_t kRgbMask = 0x00FFFFFF;

}  // namespace

// A memory DC compatible with the screen, since no DC is passed.
PixelCanvas::PixelCanvas(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 starts at bits_ and Read needs no flip.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    bitmap_.Reset(CreateDIBSection(dc_.Get(), &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
    // The bitmap stays selected for the canvas's lifetime; selection_ is declared after dc_ and
    // bitmap_, so it is destroyed first and restores the DC before either is freed.
    selection_.emplace(dc_.Get(), bitmap_.Get());
}

std::vector<uint32_t> PixelCanvas::Read() const {
    // GdiFlush makes pending GDI drawing reach the bits before they are copied.
    GdiFlush();
    const auto* first = static_cast<const uint32_t*>(bits_);
    // 32-bit rows need no padding, so the pixels are exactly width times height consecutive
    // values.
    std::vector<uint32_t> pixels(first, first + size_t(width_) * size_t(height_));
    for (auto& pixel : pixels) pixel &= kRgbMask;
    return pixels;
}

void PixelCanvas::CopyFromScreen(POINT origin) {
    // The screen DC is released when CopyFromScreen returns.
    UniqueScreenDc screen(GetDC(nullptr));
    BitBlt(dc_.Get(), 0, 0, width_, height_, screen.Get(), origin.x, origin.y, SRCCOPY);
}

}  // namespace tandel::testdriver
