// The statements that place, clear and colour the console: LOCATE, CLS, COLOR and FONT.
#include "gui/console_statements.h"

#include <windows.h>

#include <algorithm>
#include <array>

#include "expr/integer_arguments.h"
#include "graphics/color_value.h"
#include "graphics/fill_brush.h"
#include "gui/console_drawing.h"
#include "gui/console_state.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kFontSlots = 4;

// Token 190: row, column, both counted from 1 and clamped into the visible grid.
void StmtLocate(TParStack& context) {
    std::array<int32_t, 2> position{};
    if (!ReadIntegerArguments(context, position)) return;
    EnsureMainWindow();
    gConsole.cursorRow = std::clamp(position[0] - 1, 0, std::max(gConsole.visibleRows - 1, 0));
    gConsole.cursorColumn = std::clamp(position[1] - 1, 0, std::max(gConsole.visibleColumns - 1, 0));
}

void PaintDisplayWithFill() {
    for (HDC dc : {gWindows.screenDC, gWindows.memoryDC}) {
        if (dc) PatBlt(dc, 0, 0, gWindows.displayWidth, gWindows.displayHeight, PATCOPY);
    }
    InvalidateRect(gWindows.currentWindow, nullptr, FALSE);
    UpdateWindow(gWindows.currentWindow);
}

// Token 144: [colour]. With a colour its solid brush becomes the fill brush of later shapes.
void StmtCls(TParStack& context) {
    const bool colored = ArgumentPresent(gInterpreter.lineRest);
    std::array<int32_t, 1> color{};
    if (colored && !ReadIntegerArguments(context, color)) return;
    EnsureMainWindow();
    if (!gWindows.exists) return;
    ClearConsoleGrid();
    if (colored) {
        ReplaceFillBrush(ColorValue(color[0]));
    } else {
        SelectWhiteFill();
    }
    PaintDisplayWithFill();
}

// Token 218: text colour index, background colour index.
void StmtColor(TParStack& context) {
    std::array<int32_t, 2> colors{};
    if (!ReadIntegerArguments(context, colors)) return;
    gConsole.attribute = uint8_t((colors[1] & 0xF) * 16 + (colors[0] & 0xF));
    ApplyConsoleColors();
}

// Token 219: slot 0..3; larger values are ignored.
void StmtConsoleFont(TParStack& context) {
    std::array<int32_t, 1> slot{};
    if (!ReadIntegerArguments(context, slot)) return;
    if (slot[0] < kFontSlots) gConsole.fontSlot = uint8_t(slot[0] & 3);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Cls, StmtCls},
    {StatementToken::Locate, StmtLocate},
    {StatementToken::Color, StmtColor},
    {StatementToken::ConsoleFont, StmtConsoleFont},
};

}  // namespace

std::span<const StatementBinding> ConsoleStatementBindings() { return kBindings; }

}  // namespace tandel
