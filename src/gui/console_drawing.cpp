// Console text drawn into the window and its memory copy.
#include "gui/console_drawing.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gui/console_state.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// One console drawing step: the window's DC and the memory copy, with the fonts they had put
// back and the window's DC released at the end. The main window's class owns its DC, so the
// DC fetched here is the screen DC itself and keeps the colours set through it.
class ConsoleDrawing {
public:
    // Without the main window there is nothing to draw on: GetDC(nullptr) would be the screen.
    ConsoleDrawing()
        : window_(gWindows.exists ? gWindows.currentWindow : nullptr),
          dcs_{window_ ? GetDC(window_) : nullptr, window_ ? gWindows.memoryDC : nullptr} {}
    ~ConsoleDrawing() {
        for (size_t i = 0; i < dcs_.size(); ++i) {
            if (dcs_[i] && displacedFonts_[i]) SelectObject(dcs_[i], displacedFonts_[i]);
        }
        if (dcs_[0]) ReleaseDC(window_, dcs_[0]);
    }
    ConsoleDrawing(const ConsoleDrawing&) = delete;
    ConsoleDrawing& operator=(const ConsoleDrawing&) = delete;

    void SelectFontSlot(int slot) {
        const HGDIOBJ font = GetStockObject(gConsole.fontTable[size_t(slot & 3)]);
        for (size_t i = 0; i < dcs_.size(); ++i) {
            if (!dcs_[i]) continue;
            const HGDIOBJ displaced = SelectObject(dcs_[i], font);
            if (!displacedFonts_[i]) displacedFonts_[i] = displaced;
        }
    }

    void SetColors(uint8_t attribute) {
        for (HDC dc : dcs_) {
            if (!dc) continue;
            SetTextColor(dc, ConsolePaletteColor(attribute & 0xF));
            SetBkColor(dc, ConsolePaletteColor(attribute >> 4));
            SetBkMode(dc, OPAQUE);
        }
    }

    // A font may advance by less than the measured cell (Wine's fixed fonts do): each character
    // is put on its own cell, so that text written in pieces lines up with text written at once.
    void Text(int x, int y, std::string_view text) {
        const std::vector<INT> advances(text.size(), gConsole.cellWidth);
        for (HDC dc : dcs_) {
            if (dc) ExtTextOutA(dc, x, y, 0, nullptr, text.data(), UINT(text.size()), advances.data());
        }
    }

private:
    HWND window_;
    std::array<HDC, 2> dcs_;
    std::array<HGDIOBJ, 2> displacedFonts_{};
};

int PixelX(int32_t column) { return (column - gConsole.originColumn) * gConsole.cellWidth; }
int PixelY(int32_t row) { return (row - gConsole.originRow) * gConsole.cellHeight; }

}  // namespace

void DrawConsoleRowRange(int32_t row, int32_t from, int32_t to) {
    if (to <= from || gConsole.characters.empty()) return;
    ConsoleDrawing drawing;
    drawing.SetColors(gConsole.attribute);
    const int x = PixelX(from);
    const int y = PixelY(row);
    // A lower font would leave the rest of the cell height as it was: blanks in the tallest
    // font clear it first.
    if (gConsole.fontSlot != gConsole.measuredSlots) {
        drawing.SelectFontSlot(gConsole.measuredSlots);
        drawing.Text(x, y, std::string(size_t(to - from), ' '));
    }
    drawing.SelectFontSlot(gConsole.fontSlot);
    const char* first = reinterpret_cast<const char*>(&gConsole.characters[gConsole.CellOffset(row, from)]);
    drawing.Text(x, y, std::string_view(first, size_t(to - from)));
}

void DrawTextAtCell(int32_t row, int32_t column, std::string_view text) {
    row = std::clamp(row, 0, std::max(gConsole.visibleRows - 1, 0));
    column = std::clamp(column, 0, std::max(gConsole.visibleColumns - 1, 0));
    ConsoleDrawing drawing;
    drawing.SelectFontSlot(gConsole.fontSlot);
    drawing.SetColors(gConsole.attribute);
    drawing.Text(PixelX(column), PixelY(row), text);
    drawing.Text(PixelX(column), PixelY(row) + 1, text);
}

void ApplyConsoleColors() {
    ConsoleDrawing drawing;
    drawing.SetColors(gConsole.attribute);
}

}  // namespace tandel
