// Window subclassing: SUBCLASS hands a window's messages to the program's SUBCLASSPROC while
// the program waits for events, and passes them on to the window's previous procedure.
#include "gui/subclassing.h"

#include <algorithm>

#include "expr/integer_arguments.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "expr/value_types.h"
#include "ext/callbacks.h"
#include "gui/event_registers.h"
#include "gui/function_results.h"
#include "interp/errors.h"
#include "interp/procedures.h"
#include "interp/program.h"
#include "interp/registers.h"

namespace tandel {

SubclassRegisters gSubclass;

namespace {

constexpr int32_t kSubclassProcMissing = 151;
constexpr int32_t kOnlyInSubclassProc = 154;

// Runs the SUBCLASSPROC for the message when the program waits for events and no other run
// is in progress (or SUBCLASSMODE allows nesting); its result, or 0.
LRESULT RunSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool mayNest = gSettings.subclassMode > 0 || gSettings.subclassDepth <= 0;
    if (!gEvents.helpEnabled || !mayNest || !ProgramCodeMayRun()) return 0;
    ++gSettings.subclassDepth;
    gSubclass.current = {IntegerOf(window), int32_t(message), int32_t(wParam), int32_t(lParam)};
    LRESULT result = 0;
    if (gProgram.subclassProcLine) {
        TParStack record;
        RunNested(gProgram.subclassProcLine, record, 0);
        result = gResult.resultInt;
    } else {
        RaiseError(kSubclassProcMissing);
    }
    --gSettings.subclassDepth;
    return result;
}

LRESULT HandleSubclassedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The program's code runs here without pumping: the message is being handled already.
    const bool savedFastMode = gInterpreter.fastMode;
    // A message sent from within a SUBCLASSPROC must not decide the pass-on of the outer one.
    const bool savedWinProc = gSettings.winProc;
    gInterpreter.fastMode = true;
    gSettings.winProc = true;
    LRESULT result = RunSubclassProc(window, message, wParam, lParam);
    gInterpreter.fastMode = savedFastMode;
    const bool passOn = gSettings.winProc;
    gSettings.winProc = savedWinProc;
    const WNDPROC previous = gSubclass.previousProcedures.LookUp(window);
    if (passOn && previous) result = CallWindowProcA(previous, window, message, wParam, lParam);
    // A later window with the same handle is a different window.
    if (message == WM_NCDESTROY) gSubclass.previousProcedures.Forget(window);
    return result;
}

LRESULT CALLBACK SubclassWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        return HandleSubclassedMessage(window, message, wParam, lParam);
    } catch (...) {
        return 0;  // Windows' frames lie between: nothing may unwind through them
    }
}

// Window "," mode: mode > 0 subclasses the window, otherwise its previous procedure returns.
void StmtSubclass(TParStack& context) {
    int32_t handle = 0, mode = 0;
    if (!ReadIntegers(context, {&handle, &mode}, kToLineEnd)) return;
    const HWND window = HandleOf<HWND>(handle);
    if (mode > 0) {
        const auto previous = reinterpret_cast<WNDPROC>(
            SetWindowLongA(window, GWL_WNDPROC, LONG(reinterpret_cast<intptr_t>(&SubclassWindowProcedure))));
        if (previous && previous != &SubclassWindowProcedure) gSubclass.previousProcedures.Store(window, previous);
    } else if (const WNDPROC previous = gSubclass.previousProcedures.LookUp(window)) {
        SetWindowLongA(window, GWL_WNDPROC, LONG(reinterpret_cast<intptr_t>(previous)));
    }
}

// Window "," message: 1 when the message being handled is that one.
void FuncIsSubclassMessage(const TParStack& context, bool& handled) {
    handled = true;
    int32_t window = 0, message = 0;
    if (!ReadIntegers(context, {&window, &message}, ')')) return;
    if (gSettings.subclassDepth <= 0) return void(FailEvaluation(kOnlyInSubclassProc));
    const SubclassMessage& current = gSubclass.current;
    const bool same = current.window >= 0 && current.window == window && current.message >= 0 &&
                      current.message == message;
    GiveIntegerResult(same ? 1 : 0);
}

void ReadSubclassProcedure() {
    gResult.resultInt = int32_t(reinterpret_cast<intptr_t>(&SubclassWindowProcedure));
}
void ReadSubclassMessage() { gResult.resultInt = gSubclass.current.message; }
void ReadSubclassLParam() { gResult.resultInt = gSubclass.current.lParam; }
void ReadSubclassWParam() { gResult.resultInt = gSubclass.current.wParam; }
void ReadSubclassWindow() { gResult.resultInt = gSubclass.current.window; }

constexpr StatementBinding kStatements[] = {
    {StatementToken::Subclass, StmtSubclass},
};

constexpr FunctionBinding kFunctions[] = {
    {FunctionToken::IsSubclassMessage, FuncIsSubclassMessage},
};

constexpr SystemVariableBinding kSystemVariables[] = {
    {SystemVariableToken::SubclassProcedure, ReadSubclassProcedure},
    {SystemVariableToken::SubclassMessage, ReadSubclassMessage},
    {SystemVariableToken::SubclassLParam, ReadSubclassLParam},
    {SystemVariableToken::SubclassWParam, ReadSubclassWParam},
    {SystemVariableToken::SubclassWindow, ReadSubclassWindow},
};

}  // namespace

WNDPROC TProcStack::LookUp(HWND window) const {
    const auto found = std::find_if(pairs_.begin(), pairs_.end(), [&](const auto& pair) { return pair.first == window; });
    return found == pairs_.end() ? nullptr : found->second;
}

void TProcStack::Store(HWND window, WNDPROC previous) {
    Forget(window);
    pairs_.emplace_back(window, previous);
}

void TProcStack::Forget(HWND window) {
    std::erase_if(pairs_, [&](const auto& pair) { return pair.first == window; });
}

std::span<const StatementBinding> SubclassStatementBindings() { return kStatements; }
std::span<const FunctionBinding> SubclassFunctionBindings() { return kFunctions; }
std::span<const SystemVariableBinding> SubclassSystemVariables() { return kSystemVariables; }

}  // namespace tandel
