// The main window's two drawing contexts: the kept screen DC and its display-sized memory mirror.
#include "gui/display_surface.h"

#include <utility>

#include "gui/window_registers.h"
#include "system/handles.h"

namespace tandel {
namespace {

// The previous brush is selected back so the DC keeps its own brush after the white fill.
void WhitenOver(HDC dc) {
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    PatBlt(dc, 0, 0, gWindows.displayWidth, gWindows.displayHeight, PATCOPY);
    SelectObject(dc, previous);
}

}  // namespace

void ReadDisplaySize() {
    // An information context serves queries only; UniqueDc deletes it, and if it cannot be made
    // the display sizes stay as they were.
    const UniqueDc display(CreateICA("Display", nullptr, nullptr, nullptr));
    if (!display) return;
    gWindows.displayWidth = int16_t(GetDeviceCaps(display.Get(), HORZRES));
    gWindows.displayHeight = int16_t(GetDeviceCaps(display.Get(), VERTRES));
}

void CreateDisplaySurface(HWND window) {
    // Kept in gWindows until ReleaseDisplaySurface; released at once only when setup fails.
    const HDC screen = GetDC(window);
    UniqueDc memory(CreateCompatibleDC(screen));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen, gWindows.displayWidth, gWindows.displayHeight));
    // On failure the owners delete whichever memory DC or bitmap was made.
    if (!screen || !memory || !bitmap) {
        if (screen) ReleaseDC(window, screen);
        return;
    }
    // The mirror's first bitmap is kept so it can be selected back before the display bitmap is
    // deleted.
    gWindows.previousBitmap = HBITMAP(SelectObject(memory.Get(), bitmap.Get()));
    SetStretchBltMode(screen, COLORONCOLOR);
    SetStretchBltMode(memory.Get(), COLORONCOLOR);
    // The mirror starts as a copy of what the screen shows.
    BitBlt(memory.Get(), 0, 0, gWindows.displayWidth, gWindows.displayHeight, screen, 0, 0, SRCCOPY);
    gWindows.screenDC = screen;
    // Release hands ownership to gWindows.
    gWindows.memoryDC = memory.Release();
    gWindows.displayBitmap = bitmap.Release();
}

void ReleaseDisplaySurface() {
    // Taken back into owners so that the bitmap is deleted only after the DC let go of it.
    const UniqueBitmap bitmap(std::exchange(gWindows.displayBitmap, nullptr));
    const UniqueDc memory(std::exchange(gWindows.memoryDC, nullptr));
    // Locals are destroyed in reverse order, so the memory DC is deleted before the bitmap.
    if (memory) SelectObject(memory.Get(), std::exchange(gWindows.previousBitmap, nullptr));
    // Released against createdMainWindow, which must be the window the DC was taken from.
    if (const HDC screen = std::exchange(gWindows.screenDC, nullptr))
        ReleaseDC(gWindows.createdMainWindow, screen);
}

// Only the DCs that exist are painted.
void ClearDisplaySurface() {
    if (gWindows.screenDC) WhitenOver(gWindows.screenDC);
    if (gWindows.memoryDC) WhitenOver(gWindows.memoryDC);
}

}  // namespace tandel
