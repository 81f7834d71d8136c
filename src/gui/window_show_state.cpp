// Showing, hiding and destroying windows: MAXIMIZE, MINIMIZE, RESTORE, @SHOWWINDOW, @DESTROYWINDOW.
#include "gui/window_show_state.h"

#include <windows.h>

#include "gui/function_results.h"
#include "expr/integer_arguments.h"
#include "gui/window_registers.h"

namespace tandel {
namespace {

// One instance per statement, each with its show command fixed at compile time; it acts on the
// window whose procedure ran last, not necessarily the main window.
template <int showCommand>
void StmtShowCurrentWindow(TParStack&) {
    ShowWindow(gWindows.currentWindow, showCommand);
    // Paints any invalid region at once, so the new state shows before the next statement runs.
    UpdateWindow(gWindows.currentWindow);
}

// Only the commands up to SW_RESTORE are passed on; any other value hides the window.
int ShowCommandOf(int32_t value) { return value >= SW_HIDE && value <= SW_RESTORE ? value : SW_HIDE; }

// Example: 9 is SW_RESTORE and is passed on, while 10 or -1 hides the window. The result reflects
// ShowWindow's return, which is the previous visibility: 1 means the window was visible before,
// not that the call succeeded.
void FuncShowWindow(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0;
    int32_t command = 0;
    if (!ReadIntegers(context, {&window, &command}, ')')) return;
    GiveIntegerResult(ShowWindow(HandleOf<HWND>(window), ShowCommandOf(command)) ? 1 : 0);
}

void FuncDestroyWindow(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0;
    if (!ReadIntegers(context, {&window}, ')')) return;
    // Gives 1 on success, 0 otherwise, for instance when the window belongs to another thread.
    GiveIntegerResult(DestroyWindow(HandleOf<HWND>(window)) ? 1 : 0);
}

constexpr StatementBinding kStatements[] = {
    {StatementToken::Maximize, StmtShowCurrentWindow<SW_SHOWMAXIMIZED>},
    {StatementToken::Minimize, StmtShowCurrentWindow<SW_SHOWMINIMIZED>},
    {StatementToken::Restore, StmtShowCurrentWindow<SW_SHOWNORMAL>},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::ShowWindow, FuncShowWindow},
    {FunctionToken::DestroyWindow, FuncDestroyWindow},
};

}  // namespace

// Both spans point at the constexpr tables above and stay valid for the whole run.
std::span<const StatementBinding> WindowShowStatementBindings() { return kStatements; }
std::span<const FunctionBinding> WindowShowFunctionBindings() { return kFunctions; }

}  // namespace tandel
