// TBOX: a box of line characters drawn on the console grid.
#include "gui/text_box.h"

#include <string_view>

#include "expr/integer_arguments.h"
#include "graphics/drawing_contexts.h"
#include "gui/console_drawing.h"
#include "gui/console_state.h"
#include "gui/main_window.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr int32_t kBoxOutsideWindow = 222;

// Border characters of the OEM code page.
struct BoxStyle {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

constexpr BoxStyle kDoubleLines{char(201), char(187), char(200), char(188), char(205), char(186)};
constexpr BoxStyle kDoubleHorizontal{char(213), char(184), char(212), char(190), char(205), char(179)};
constexpr BoxStyle kBlanks{' ', ' ', ' ', ' ', ' ', ' '};
constexpr BoxStyle kSingleLines{char(218), char(191), char(192), char(217), char(196), char(179)};

const BoxStyle& StyleOf(int32_t style) {
    switch (style) {
        case 1: return kDoubleLines;
        case 2: return kDoubleHorizontal;
        case 3: return kBlanks;
        default: return kSingleLines;
    }
}

struct Box {
    int32_t top, left, bottom, right;
};

// Each cell is drawn on its own, so the border keeps to the grid whatever the font's widths.
void DrawBoxRow(int32_t row, const Box& box, char left, char fill, char right) {
    for (int32_t column = box.left; column <= box.right; ++column) {
        const char cell = column == box.left ? left : column == box.right ? right : fill;
        DrawTextAtCell(row, column, std::string_view(&cell, 1));
    }
}

void DrawBox(const Box& box, const BoxStyle& style) {
    for (int32_t row = box.top; row <= box.bottom; ++row) {
        if (row == box.top) {
            DrawBoxRow(row, box, style.topLeft, style.horizontal, style.topRight);
        } else if (row == box.bottom) {
            DrawBoxRow(row, box, style.bottomLeft, style.horizontal, style.bottomRight);
        } else {
            DrawBoxRow(row, box, style.vertical, ' ', style.vertical);
        }
    }
}

// Token 226: top, left, bottom, right (cells counted from 0), style. The cursor ends on the
// box's top-left cell.
void StmtTextBox(TParStack& context) {
    Box box{};
    int32_t style = 0;
    if (!ReadIntegers(context, {&box.top, &box.left, &box.bottom, &box.right, &style}, kToLineEnd) ||
        RefuseWhilePrinting("TBOX"))
        return;
    EnsureMainWindow();
    if (box.top < 0 || box.left < 0 || box.bottom > gConsole.visibleRows || box.right > gConsole.visibleColumns)
        return RaiseError(kBoxOutsideWindow);
    DrawBox(box, StyleOf(style));
    gConsole.cursorRow = box.top;
    gConsole.cursorColumn = box.left;
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::TextBox, StmtTextBox},
};

}  // namespace

std::span<const StatementBinding> TextBoxStatementBindings() { return kBindings; }

}  // namespace tandel
