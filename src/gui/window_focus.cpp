// Which window takes input: ENABLEWINDOW, @GETFOREGROUNDWINDOW, @SETFOREGROUNDWINDOW, @SETFOCUS.
#include "gui/window_focus.h"

#include <windows.h>

#include "expr/value_types.h"
#include "gui/function_results.h"
#include "expr/integer_arguments.h"

namespace tandel {
namespace {

// window, flag
void StmtEnableWindow(TParStack& context) {
    // Both operands are read up to the line end; if either fails to read, nothing is enabled or
    // disabled. Any non-zero flag enables, 0 disables.
    int32_t window = 0, flag = 0;
    if (ReadIntegers(context, {&window, &flag}, kToLineEnd)) EnableWindow(HandleOf<HWND>(window), flag != 0);
}

void FuncGetForegroundWindow(const TParStack&, bool& handled) {
    handled = true;
    // Takes no operands; 0 when no window is in the foreground.
    GiveIntegerResult(IntegerOf(GetForegroundWindow()));
}

// The previous foreground window, whether or not Windows lets the given one come forward.
void FuncSetForegroundWindow(const TParStack& context, bool& handled) {
    // Set before reading, so a failed read still counts as handled but gives no result.
    handled = true;
    int32_t window = 0;
    if (!ReadIntegers(context, {&window}, ')')) return;
    // Read before the change so the result is the old foreground window; the success of
    // SetForegroundWindow is not reported.
    const HWND previous = GetForegroundWindow();
    SetForegroundWindow(HandleOf<HWND>(window));
    GiveIntegerResult(IntegerOf(previous));
}

void FuncSetFocus(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0;
    // SetFocus returns the window that had the focus before, or 0 when the call fails.
    if (ReadIntegers(context, {&window}, ')')) GiveIntegerResult(IntegerOf(SetFocus(HandleOf<HWND>(window))));
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::EnableWindow, StmtEnableWindow},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::GetForegroundWindow, FuncGetForegroundWindow},
    {FunctionToken::SetForegroundWindow, FuncSetForegroundWindow},
    {FunctionToken::SetFocus, FuncSetFocus},
};

}  // namespace

// Both spans point at the constexpr tables above and stay valid for the whole run.
std::span<const StatementBinding> WindowFocusStatementBindings() { return kStatements; }
std::span<const FunctionBinding> WindowFocusFunctionBindings() { return kFunctions; }

}  // namespace tandel
