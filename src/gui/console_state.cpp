// The text console's state and what it does when the main window changes.
#include "gui/console_state.h"

#include <algorithm>

#include "gui/console_window_events.h"
#include "gui/window_registers.h"

namespace tandel {

// The one console instance, shared by the window events, statements and system variables; its
// three buffers are empty before WM_CREATE and after WM_DESTROY.
ConsoleState gConsole;

namespace {

// Sixteen entries, so every 4-bit nibble of an attribute indexes it.
constexpr std::array<COLORREF, 16> kPalette{0x000000, 0x880000, 0x008800, 0x880088, 0x000088, 0x888800,
                                            0x008888, 0xCCCCCC, 0x444444, 0xFF0000, 0x00FF00, 0xFF00FF,
                                            0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF};

// Fills the whole capacity, not just the visible grid, so cells exposed later by a larger grid
// already hold blanks in the current attribute and font slot.
void FillBuffers() {
    std::fill(gConsole.characters.begin(), gConsole.characters.end(), uint8_t(' '));
    std::fill(gConsole.attributes.begin(), gConsole.attributes.end(), gConsole.attribute);
    std::fill(gConsole.fontSlots.begin(), gConsole.fontSlots.end(), gConsole.fontSlot);
}

// Ring start back to 0 makes console row 0 buffer row 0 again.
void ResetPosition() {
    gConsole.ringStart = 0;
    gConsole.cursorColumn = gConsole.cursorRow = 0;
    gConsole.originColumn = gConsole.originRow = 0;
}

}  // namespace

// Maps a console row to its buffer row through the ring: with 32 visible rows and a ring start of
// 30, row 5 is buffer row (5 + 30) % 32 = 3, at offset 3 × visibleColumns + column. The max with 1
// keeps the modulo defined while the grid has no rows. Rows are strided by the visible width, not
// by the capacity width.
size_t ConsoleState::CellOffset(int32_t row, int32_t column) const {
    const int32_t bufferRow = (row + ringStart) % std::max(visibleRows, 1);
    return size_t(bufferRow) * size_t(visibleColumns) + size_t(column);
}

void ClearConsoleGrid() {
    FillBuffers();
    ResetPosition();
}

// Only the low nibble is used, so index 17 gives the same colour as 1.
COLORREF ConsolePaletteColor(int index) { return kPalette[size_t(index & 0xF)]; }

// Capacity is the display size in 8 × 13 cells: a 1024 × 768 display gives 128 columns and 59
// rows, 7552 cells per buffer. The buffers are zeroed, then filled with blanks, then the cell size
// is measured.
void ConsoleWindowCreated() {
    gConsole.capacityColumns = gWindows.displayWidth / 8;
    gConsole.capacityRows = gWindows.displayHeight / 13;
    const size_t cells = size_t(gConsole.capacityColumns) * size_t(gConsole.capacityRows);
    gConsole.characters.assign(cells, 0);
    gConsole.attributes.assign(cells, 0);
    gConsole.fontSlots.assign(cells, 0);
    FillBuffers();
    MeasureConsoleFonts();
}

void ConsoleWindowDestroyed() {
    gConsole.characters = {};
    gConsole.attributes = {};
    gConsole.fontSlots = {};
    ResetPosition();
}

// A 640 × 416 client area gives 80 × 32 cells, each value capped by the capacity from WM_CREATE.
void ConsoleGridFitted(int clientWidth, int clientHeight) {
    // The grid never outgrows the buffers, which hold what fits on the display.
    gConsole.visibleColumns = std::min(clientWidth / 8, gConsole.capacityColumns);
    gConsole.visibleRows = std::min(clientHeight / 13, gConsole.capacityRows);
}

void ConsoleWindowSized(int clientWidth, int clientHeight) {
    // The limit is how far the grid exceeds the client area in measured cells: 80 visible columns
    // in a 400-pixel client with 8-pixel cells leave 80 − 50 = 30 columns to scroll; a grid that
    // fits gives 0.
    gConsole.scrollLimitColumns = std::max(0, gConsole.visibleColumns - clientWidth / gConsole.cellWidth);
    gConsole.scrollLimitRows = std::max(0, gConsole.visibleRows - clientHeight / gConsole.cellHeight);
    // Clamping keeps the view from starting past the new limit after the window grows.
    gConsole.originColumn = std::min(gConsole.originColumn, gConsole.scrollLimitColumns);
    gConsole.originRow = std::min(gConsole.originRow, gConsole.scrollLimitRows);
}

// Slots 1 to the old measuredSlots are measured, never slot 0; the bound is copied first so
// raising measuredSlots inside the loop does not change it. Each font is also selected into the
// memory DC, so the last measured font stays selected in both. A slot whose metrics fail is
// skipped. A DC taken with GetDC is released; the kept screen DC is not.
void MeasureConsoleFonts() {
    // WM_CREATE comes before the window keeps its DC; the class's own DC measures the same.
    const HWND window = gWindows.currentWindow;
    const HDC measuring = gWindows.screenDC ? gWindows.screenDC : GetDC(window);
    int32_t width = 1;
    int32_t height = 1;
    int32_t ascent = 0;
    const int slots = gConsole.measuredSlots;
    for (int slot = 1; slot <= slots; ++slot) {
        const HGDIOBJ font = GetStockObject(gConsole.fontTable[size_t(slot)]);
        SelectObject(measuring, font);
        if (gWindows.memoryDC) SelectObject(gWindows.memoryDC, font);
        TEXTMETRICA metrics{};
        if (!GetTextMetricsA(measuring, &metrics)) continue;
        width = std::max<int32_t>(width, metrics.tmMaxCharWidth);
        if (metrics.tmHeight + metrics.tmExternalLeading > height) {
            // The stored height is 2 less than the measured one, and later slots are compared
            // against the stored value.
            height = metrics.tmHeight + metrics.tmExternalLeading - 2;
            gConsole.measuredSlots = uint8_t(slot);
        }
        ascent = std::max<int32_t>(ascent, metrics.tmAscent);
    }
    if (measuring != gWindows.screenDC) ReleaseDC(window, measuring);
    gConsole.cellWidth = width;
    gConsole.cellHeight = std::max<int32_t>(height, 1);
    gConsole.cellAscent = ascent;
}

void ConsoleFocusChanged(bool focused) { gConsole.focused = focused; }

}  // namespace tandel
