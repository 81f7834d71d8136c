// The text console's state: the character grid with its colour and font cells, the cursor,
// the scrolled view and the measured cell size.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tandel {

struct ConsoleState {
    // Capacity columns × capacity rows each, from WM_CREATE to WM_DESTROY of the main window.
    std::vector<uint8_t> characters;
    std::vector<uint8_t> attributes;
    std::vector<uint8_t> fontSlots;
    int capacityColumns = 0;
    int capacityRows = 0;
    uint16_t ringStart = 0;  // buffer row of console row 0; advances when the console scrolls
    int32_t cursorColumn = 0;
    int32_t cursorRow = 0;
    int32_t originColumn = 0;  // first cell shown in the window's top-left corner
    int32_t originRow = 0;
    int32_t visibleColumns = 79;
    int32_t visibleRows = 32;
    int32_t scrollLimitColumns = 0;
    int32_t scrollLimitRows = 0;
    int32_t cellWidth = 1;
    int32_t cellHeight = 1;
    int32_t cellAscent = 0;
    uint8_t attribute = 0xF0;  // low nibble text colour, high nibble background colour
    uint8_t fontSlot = 0;
    std::array<int, 4> fontTable{ANSI_FIXED_FONT, OEM_FIXED_FONT, SYSTEM_FIXED_FONT, SYSTEM_FIXED_FONT};
    uint8_t measuredSlots = 2;  // after measuring: the slot of the tallest font
    bool focused = false;
    bool caretShown = false;  // while console input waits for a key

    // Offset of a cell in the three buffers, through the ring start.
    size_t CellOffset(int32_t row, int32_t column) const;
};

extern ConsoleState gConsole;

// CLS: every cell a blank in the current attribute and font; cursor, view and ring start at 0.
void ClearConsoleGrid();

// The console's sixteen colours as COLORREF values.
COLORREF ConsolePaletteColor(int index);

}  // namespace tandel
