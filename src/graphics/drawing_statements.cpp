// The pen, brush, font and text colour statements, text and pixels, and @GETPIXEL.
#include "graphics/drawing_statements.h"

#include <windows.h>
// The statement token of that name, not the user32 macro.
#undef DrawText

#include <string>

#include "expr/conversions.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "graphics/color_value.h"
#include "graphics/drawing_contexts.h"
#include "graphics/drawing_objects.h"
#include "graphics/drawing_state.h"
#include "gui/main_window.h"

namespace tandel {
namespace {

constexpr int32_t kHollowBrushStyle = 0;
constexpr int32_t kSolidBrushStyle = 1;
constexpr int32_t kFirstHatchStyle = 2;
constexpr int32_t kTransparentBackground = -1;
constexpr int32_t kNoControlFont = 0;
constexpr int32_t kCurrentFontForControls = 1;
constexpr size_t kLongestDrawnText = 32767;

// Token 170: style, width, colour. A print job widens every line but the thin patterned ones.
void StmtPen(TParStack& context) {
    if (!RequireMainWindow()) return;
    int32_t style = 0, width = 0, color = 0;
    if (!ReadIntegers(context, {&style, &width, &color}, kToLineEnd)) return;
    if (width > 1 || style == PS_SOLID) ScaleForPrinting({&width});
    ReplacePen(CreatePen(style, width, ColorValue(color)));
}

LOGBRUSH BrushDescription(int32_t style, COLORREF color) {
    if (style == kHollowBrushStyle) return {BS_NULL, color, 0};
    if (style == kSolidBrushStyle) return {BS_SOLID, color, 0};
    return {BS_HATCHED, color, ULONG_PTR(style - kFirstHatchStyle)};
}

// Token 169: style (0 hollow, 1 solid, 2.. the hatches), colour.
void StmtBrush(TParStack& context) {
    if (!RequireMainWindow()) return;
    int32_t style = 0, color = 0;
    if (!ReadIntegers(context, {&style, &color}, kToLineEnd)) return;
    ReplaceBrush(BrushDescription(style, ColorValue(color)));
}

// Token 167: face name, height, width, bold, italic, underline.
void StmtFont(TParStack& context) {
    if (!RequireMainWindow()) return;
    EvaluateExpression(context, ',', EvalMode::StringExpected);
    if (gResult.failed) return;
    const std::string face = gResult.Text();
    int32_t height = 0, width = 0, bold = 0, italic = 0, underline = 0;
    if (!ReadIntegers(context, {&height, &width, &bold, &italic, &underline}, kToLineEnd)) return;
    ScaleForPrinting({&height, &width});
    ReplaceFont(CreateProgramFont(face, height, width, bold != 0, italic != 0, underline != 0));
}

// Token 217: text colour, background colour (-1: the background shows through).
void StmtTextColors(TParStack& context) {
    int32_t text = 0, background = 0;
    if (!ReadIntegers(context, {&text, &background}, kToLineEnd)) return;
    gDrawing.textColor = ColorValue(background == kTransparentBackground ? text : background);
    DrawIntoBoth([text, background](HDC dc) {
        SetTextColor(dc, ColorValue(text));
        if (background == kTransparentBackground) {
            SetBkMode(dc, TRANSPARENT);
        } else {
            SetBkMode(dc, OPAQUE);
            SetBkColor(dc, ColorValue(background));
        }
    });
}

// Token 118: 0 no font, 1 the current font of the font statement, else that font handle.
void StmtControlFont(TParStack& context) {
    int32_t font = 0;
    if (!ReadIntegers(context, {&font}, kToLineEnd)) return;
    if (font == kNoControlFont) {
        gDrawing.controlFont = nullptr;
    } else if (font == kCurrentFontForControls) {
        gDrawing.controlFont = CurrentProgramFont();
    } else {
        gDrawing.controlFont = HandleOf<HFONT>(font);
    }
}

// Token 166: x, y, any value as its text.
void StmtDrawText(TParStack& context) {
    if (!RequireMainWindow()) return;
    int32_t x = 0, y = 0;
    if (!ReadIntegers(context, {&x, &y}, ',')) return;
    EvaluateExpression(context, kToLineEnd, EvalMode::AnyType);
    if (gResult.failed) return;
    const std::string text = gResult.Text().substr(0, kLongestDrawnText);
    ScaleForPrinting({&x, &y});
    DrawIntoBoth([&](HDC dc) { TextOutA(dc, x, y, text.data(), int(text.size())); });
}

// Token 175: x, y, colour.
void StmtSetPixel(TParStack& context) {
    if (!RequireMainWindow()) return;
    int32_t x = 0, y = 0, color = 0;
    if (!ReadIntegers(context, {&x, &y, &color}, kToLineEnd)) return;
    ScaleForPrinting({&x, &y});
    DrawIntoBoth([&](HDC dc) { SetPixel(dc, x, y, ColorValue(color)); });
}

// Token 176: x, y, border colour; a hollow brush fills nothing.
void StmtFloodFill(TParStack& context) {
    if (!RequireMainWindow()) return;
    int32_t x = 0, y = 0, border = 0;
    if (!ReadIntegers(context, {&x, &y, &border}, kToLineEnd)) return;
    if (gDrawing.brushDescription.lbStyle == BS_NULL) return;
    ScaleForPrinting({&x, &y});
    DrawIntoBoth([&](HDC dc) { FloodFill(dc, x, y, ColorValue(border)); });
}

// Function 203: x, y; the colour as the program writes colours, as a long integer.
void FuncGetPixel(const TParStack& context, bool& handled) {
    handled = true;
    int32_t x = 0, y = 0;
    if (!ReadIntegers(context, {&x, &y}, ')')) return;
    gResult.resultInt = ProgramColorValue(GetPixel(DrawDC(), x, y));
    gResult.resultType = ValueType::Long;
    FormatInteger(gResult.resultInt, gResult.Text());
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::Pen, StmtPen},
    {StatementToken::Brush, StmtBrush},
    {StatementToken::Font, StmtFont},
    {StatementToken::TextColors, StmtTextColors},
    {StatementToken::ControlFont, StmtControlFont},
    {StatementToken::DrawText, StmtDrawText},
    {StatementToken::SetPixel, StmtSetPixel},
    {StatementToken::FloodFill, StmtFloodFill},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::GetPixel, FuncGetPixel},
};

}  // namespace

std::span<const StatementBinding> DrawingStatementBindings() { return kStatements; }
std::span<const FunctionBinding> DrawingFunctionBindings() { return kFunctions; }

}  // namespace tandel
