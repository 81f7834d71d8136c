// Lines and shapes: MOVETO, LINETO, LINE, RECTANGLE, ELLIPSE, ROUNDRECT, PIE, ARC, CHORD.
// They draw without asking for the main window: with no DC there, GDI simply does nothing.
#include "graphics/shape_statements.h"

#include <windows.h>

#include "expr/integer_arguments.h"
#include "graphics/drawing_contexts.h"

namespace tandel {
namespace {

// The bounding box "x1, y1 - x2, y2" that every shape starts with.
struct Box {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool ReadBox(const TParStack& context, Box& box, char last) {
    return ReadIntegers(context, {&box.x1, &box.y1}, '-') && ReadIntegers(context, {&box.x2, &box.y2}, last);
}

// Pie, arc and chord: the box, then the start and end radial points, each pair after a ';'.
struct Radials {
    Box box;
    int32_t x3 = 0, y3 = 0, x4 = 0, y4 = 0;
};

bool ReadRadials(const TParStack& context, Radials& shape) {
    if (!ReadBox(context, shape.box, ';') || !ReadIntegers(context, {&shape.x3, &shape.y3}, ';')) return false;
    if (!ReadIntegers(context, {&shape.x4, &shape.y4}, kToLineEnd)) return false;
    ScaleForPrinting({&shape.box.x1, &shape.box.y1, &shape.box.x2, &shape.box.y2, &shape.x3, &shape.y3, &shape.x4,
                      &shape.y4});
    return true;
}

// Token 179: x, y.
void StmtMoveTo(TParStack& context) {
    int32_t x = 0, y = 0;
    if (!ReadIntegers(context, {&x, &y}, kToLineEnd)) return;
    ScaleForPrinting({&x, &y});
    DrawIntoBoth([&](HDC dc) { MoveToEx(dc, x, y, nullptr); });
}

// Token 178: x, y, from the current position.
void StmtLineTo(TParStack& context) {
    int32_t x = 0, y = 0;
    if (!ReadIntegers(context, {&x, &y}, kToLineEnd)) return;
    ScaleForPrinting({&x, &y});
    DrawIntoBoth([&](HDC dc) { LineTo(dc, x, y); });
}

// Token 177: x1, y1 - x2, y2; the end point itself stays undrawn.
void StmtLine(TParStack& context) {
    Box line;
    if (!ReadBox(context, line, kToLineEnd)) return;
    ScaleForPrinting({&line.x1, &line.y1, &line.x2, &line.y2});
    DrawIntoBoth([&](HDC dc) {
        MoveToEx(dc, line.x1, line.y1, nullptr);
        LineTo(dc, line.x2, line.y2);
    });
}

// Rectangle and ellipse take just the box.
template <BOOL(WINAPI* draw)(HDC, int, int, int, int)>
void StmtBoxShape(TParStack& context) {
    Box box;
    if (!ReadBox(context, box, kToLineEnd)) return;
    ScaleForPrinting({&box.x1, &box.y1, &box.x2, &box.y2});
    DrawIntoBoth([&](HDC dc) { draw(dc, box.x1, box.y1, box.x2, box.y2); });
}

// Token 181: x1, y1 - x2, y2; corner width, corner height.
void StmtRoundRect(TParStack& context) {
    Box box;
    int32_t width = 0, height = 0;
    if (!ReadBox(context, box, ';') || !ReadIntegers(context, {&width, &height}, kToLineEnd)) return;
    ScaleForPrinting({&box.x1, &box.y1, &box.x2, &box.y2, &width, &height});
    DrawIntoBoth([&](HDC dc) { RoundRect(dc, box.x1, box.y1, box.x2, box.y2, width, height); });
}

template <BOOL(WINAPI* draw)(HDC, int, int, int, int, int, int, int, int)>
void StmtRadialShape(TParStack& context) {
    Radials shape;
    if (!ReadRadials(context, shape)) return;
    const Box& box = shape.box;
    DrawIntoBoth([&](HDC dc) { draw(dc, box.x1, box.y1, box.x2, box.y2, shape.x3, shape.y3, shape.x4, shape.y4); });
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::MoveTo, StmtMoveTo},
    {StatementToken::LineTo, StmtLineTo},
    {StatementToken::Line, StmtLine},
    {StatementToken::Rectangle, StmtBoxShape<Rectangle>},
    {StatementToken::Ellipse, StmtBoxShape<Ellipse>},
    {StatementToken::RoundRect, StmtRoundRect},
    {StatementToken::Pie, StmtRadialShape<Pie>},
    {StatementToken::Arc, StmtRadialShape<Arc>},
    {StatementToken::Chord, StmtRadialShape<Chord>},
};

}  // namespace

std::span<const StatementBinding> ShapeStatementBindings() { return kBindings; }

}  // namespace tandel
