// The statements that place, clear and colour the console: LOCATE, CLS, COLOR and FONT.
#include "gui/console_statements.h"

#include <windows.h>

#include <algorithm>

#include "expr/integer_arguments.h"
#include "graphics/color_value.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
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
    int32_t row = 0;
    int32_t column = 0;
    if (!ReadIntegers(context, {&row, &column}, kToLineEnd)) return;
    EnsureMainWindow();
    gConsole.cursorRow = std::clamp(row - 1, 0, std::max(gConsole.visibleRows - 1, 0));
    gConsole.cursorColumn = std::clamp(column - 1, 0, std::max(gConsole.visibleColumns - 1, 0));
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
    int32_t color = 0;
    if (colored && !ReadIntegers(context, {&color}, kToLineEnd)) return;
    if (RefuseWhilePrinting("CLS")) return;
    EnsureMainWindow();
    if (!gWindows.exists) return;
    ClearConsoleGrid();
    if (colored) {
        ReplaceFillBrush(ColorValue(color));
    } else {
        SelectWhiteFill();
    }
    PaintDisplayWithFill();
}

// Token 218: text colour index, background colour index.
void StmtColor(TParStack& context) {
    int32_t text = 0;
    int32_t background = 0;
    if (!ReadIntegers(context, {&text, &background}, kToLineEnd) || RefuseWhilePrinting("COLOR")) return;
    gConsole.attribute = uint8_t((background & 0xF) * 16 + (text & 0xF));
    ApplyConsoleColors();
}

// Token 219: slot 0..3; larger values are ignored.
void StmtConsoleFont(TParStack& context) {
    int32_t slot = 0;
    if (!ReadIntegers(context, {&slot}, kToLineEnd) || RefuseWhilePrinting("FONT")) return;
    if (slot < kFontSlots) gConsole.fontSlot = uint8_t(slot & 3);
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
