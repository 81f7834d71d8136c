// Position, size and z-order of any window: SETWINDOWPOS, @CLIENTWIDTH, @CLIENTHEIGHT.
#include "gui/window_placement.h"

#include <windows.h>

#include "expr/evaluator.h"
#include "gui/function_results.h"
#include "expr/integer_arguments.h"
#include "interp/registers.h"

namespace tandel {
namespace {

bool MoreOperands() { return ArgumentPresent(gInterpreter.lineRest); }

// window, x, y [- width, height [; insert-after]]: what is left out stays as it is.
void StmtSetWindowPos(TParStack& context) {
    int32_t window = 0, x = 0, y = 0, width = 0, height = 0, insertAfter = 0;
    if (!ReadIntegers(context, {&window, &x}, ',') || !ReadIntegers(context, {&y}, '-')) return;
    UINT flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOZORDER;
    if (MoreOperands()) {
        if (!ReadIntegers(context, {&width, &height}, kToLineEnd)) return;
        flags &= ~SWP_NOSIZE;
    }
    if (MoreOperands()) {
        if (!ReadIntegers(context, {&insertAfter}, kToLineEnd)) return;
        flags &= ~SWP_NOZORDER;
    }
    SetWindowPos(HandleOf<HWND>(window), HandleOf<HWND>(insertAfter), x, y, width, height, flags);
}

// The bottom edge of the client rectangle is its height, the right edge its width; 0 when the
// window does not exist.
template <LONG RECT::*edge>
void FuncClientExtent(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0;
    if (!ReadIntegers(context, {&window}, ')')) return;
    RECT client{};
    GetClientRect(HandleOf<HWND>(window), &client);
    GiveIntegerResult(client.*edge);
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::SetWindowPos, StmtSetWindowPos},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ClientHeight, FuncClientExtent<&RECT::bottom>},
    {FunctionToken::ClientWidth, FuncClientExtent<&RECT::right>},
};

}  // namespace

std::span<const StatementBinding> WindowPlacementStatementBindings() { return kStatements; }
std::span<const FunctionBinding> WindowPlacementFunctionBindings() { return kFunctions; }

}  // namespace tandel
