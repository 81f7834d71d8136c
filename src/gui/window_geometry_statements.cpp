// The statements that place and size the main window and choose the style of new windows.
#include "gui/window_geometry_statements.h"

#include <windows.h>

#include <cmath>

#include "gui/display_surface.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "gui/window_style.h"
#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {
namespace {

constexpr int32_t kNegativeWindowSize = 223;
constexpr int32_t kStyleWordBits = 0xF;
constexpr int kStyleWordShift = 16;
constexpr int32_t kStyleFlagBits = 0xFF0;

bool ReadInteger(const TParStack& context, char delimiter, int32_t& value) {
    EvaluateExpression(context, delimiter, EvalMode::Numeric);
    value = gResult.resultInt;
    return !gResult.failed;
}

// Rounded to nearest with halves to the even neighbour, as the default FPU mode does.
int32_t Centred(int displaySize, int32_t size) { return int32_t(std::nearbyint(displaySize / 2.0 - size / 2.0)); }

// Either x, y - width, height or width, height (then centred on the display).
bool ReadGeometry(const TParStack& context) {
    int32_t first = 0;
    int32_t second = 0;
    if (!ReadInteger(context, ',', first) || !ReadInteger(context, '-', second)) return false;
    if (!ArgumentPresent(gInterpreter.lineRest)) {
        if (!gWindows.displayWidth) ReadDisplaySize();
        gWindows.width = first;
        gWindows.height = second;
        gWindows.x = Centred(gWindows.displayWidth, first);
        gWindows.y = Centred(gWindows.displayHeight, second);
        return true;
    }
    int32_t width = 0;
    int32_t height = 0;
    if (!ReadInteger(context, ',', width) || !ReadInteger(context, kToLineEnd, height)) return false;
    gWindows.x = first;
    gWindows.y = second;
    gWindows.width = width;
    gWindows.height = height;
    return true;
}

void WarnOfNegativeSize() {
    if (gWindows.x < 0 || gWindows.y < 0 || gWindows.width < 0 || gWindows.height < 0)
        RaiseWarning(kNegativeWindowSize);
}

// Token 187.
void StmtWindow(TParStack& context) {
    if (!ReadGeometry(context)) return;
    WarnOfNegativeSize();
    const bool created = !gWindows.exists;
    EnsureMainWindow();
    if (created && !HasStyleFlag(kStyleTransparent)) ClearDisplaySurface();
    ApplyWindowGeometry();
    InvalidateRect(gWindows.currentWindow, nullptr, TRUE);
    UpdateWindow(gWindows.currentWindow);
}

// Token 245: v; acts on windows created later.
void StmtWindowStyle(TParStack& context) {
    int32_t value = 0;
    if (!ReadInteger(context, kToLineEnd, value)) return;
    gWindows.style = DWORD(value & kStyleWordBits) << kStyleWordShift | ((value & kStylePopup) ? WS_POPUP : 0);
    gWindows.exStyle = (value & kStyleToolWindow) ? WS_EX_TOOLWINDOW : 0;
    gWindows.styleFlags = value & kStyleFlagBits;
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::Window, StmtWindow},
    {StatementToken::WindowStyle, StmtWindowStyle},
};

}  // namespace

std::span<const StatementBinding> WindowGeometryStatementBindings() { return kBindings; }

}  // namespace tandel
