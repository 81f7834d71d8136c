// Writing characters to the console: the write routine of the standard output device.
#include "gui/console_output.h"

#include <windows.h>

#include <algorithm>

#include "expr/runtime_settings.h"
#include "gui/console_drawing.h"
#include "gui/console_state.h"
#include "gui/main_window.h"
#include "gui/message_pump.h"
#include "gui/window_registers.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr size_t kOutputBufferSize = 128;

// The columns of the cursor row this write has changed. The whole range is drawn again after
// each character, as one string, so the text keeps its font's own spacing.
struct ChangedRange {
    int32_t from = 0;
    int32_t to = 0;

    void Include(int32_t column) {
        if (to <= from) {
            from = column;
            to = column + 1;
            return;
        }
        from = std::min(from, column);
        to = std::max(to, column + 1);
    }
    void Draw() const { DrawConsoleRowRange(gConsole.cursorRow, from, to); }
};

void StoreCell(int32_t row, int32_t column, uint8_t character) {
    const size_t offset = gConsole.CellOffset(row, column);
    gConsole.characters[offset] = character;
    gConsole.attributes[offset] = gConsole.attribute;
    gConsole.fontSlots[offset] = gConsole.fontSlot;
}

void ClearRow(int32_t row) {
    for (int32_t column = 0; column < gConsole.visibleColumns; ++column) StoreCell(row, column, ' ');
}

// Scrolls the window and, so that a repaint from the memory copy shows the same picture, the
// whole memory copy too: the grid's last rows can lie below the client area, where the cells
// are taller than the grid's 13 pixels. The freed last row is drawn blank in both.
void ScrollConsoleUp() {
    gConsole.ringStart = uint16_t((gConsole.ringStart + 1) % std::max(gConsole.visibleRows, 1));
    const int32_t lastRow = gConsole.visibleRows - 1;
    ClearRow(lastRow);
    const HWND window = gWindows.currentWindow;
    if (gWindows.memoryDC) {
        BitBlt(gWindows.memoryDC, 0, 0, gWindows.displayWidth, gWindows.displayHeight - gConsole.cellHeight,
               gWindows.memoryDC, 0, gConsole.cellHeight, SRCCOPY);
    }
    ScrollWindow(window, 0, -gConsole.cellHeight, nullptr, nullptr);
    UpdateWindow(window);
    DrawConsoleRowRange(lastRow, 0, gConsole.visibleColumns);
}

void ClampCursor() {
    gConsole.cursorColumn = std::clamp(gConsole.cursorColumn, 0, std::max(gConsole.visibleColumns - 1, 0));
    gConsole.cursorRow = std::clamp(gConsole.cursorRow, 0, std::max(gConsole.visibleRows - 1, 0));
}

void WriteCharacter(uint8_t character, ChangedRange& changed) {
    switch (character) {
        case 7:
            MessageBeep(MB_OK);
            return;
        case 8:
            if (gConsole.cursorColumn == 0) return;
            --gConsole.cursorColumn;
            StoreCell(gConsole.cursorRow, gConsole.cursorColumn, ' ');
            changed.Include(gConsole.cursorColumn);
            return;
        case 10:
            changed.Draw();
            changed = {};
            ConsoleNewLine();
            return;
        case 13:
            return;
        default:
            StoreCell(gConsole.cursorRow, gConsole.cursorColumn, character);
            changed.Include(gConsole.cursorColumn);
            ++gConsole.cursorColumn;
            if (gConsole.cursorColumn >= gConsole.visibleColumns && gConsole.cursorRow < gConsole.visibleRows) {
                changed.Draw();
                changed = {};
                ConsoleNewLine();
            }
    }
}

}  // namespace

void ConsoleNewLine() {
    gConsole.cursorColumn = 0;
    ++gConsole.cursorRow;
    if (gConsole.cursorRow < gConsole.visibleRows) return;
    gConsole.cursorRow = std::max(gConsole.visibleRows - 1, 0);
    ScrollConsoleUp();
}

void WriteConsoleCharacters(std::string_view text) {
    EnsureMainWindow();
    if (gConsole.characters.empty()) return;
    ClampCursor();
    ChangedRange changed;
    for (const char character : text) {
        WriteCharacter(uint8_t(character), changed);
        changed.Draw();
    }
    ClampCursor();
}

void WriteStandardOutput(std::string_view text) {
    while (!text.empty()) {
        const std::string_view buffer = text.substr(0, kOutputBufferSize);
        text.remove_prefix(buffer.size());
        WriteConsoleCharacters(buffer);
        if (!gInterpreter.fastMode && gSettings.subclassDepth == 0) PumpMessages();
    }
}

}  // namespace tandel
