// The runtime's two timers on the main window: SETTIMER's timer 1 and the time-out of a
// timed WAITINPUT (timer 2); both set the timer flag when they fire.
#include "gui/runtime_timer.h"

#include <windows.h>

#include "expr/evaluator.h"
#include "expr/result_registers.h"
#include "gui/event_registers.h"
#include "gui/main_window.h"
#include "gui/window_registers.h"
#include "interp/errors.h"

namespace tandel {
namespace {

constexpr UINT_PTR kProgramTimer = 1;
constexpr UINT_PTR kWaitTimer = 2;
constexpr int32_t kTimerMissing = 250;

void StopProgramTimer() {
    if (!gEvents.programTimerRunning) return;
    KillTimer(gWindows.createdMainWindow, kProgramTimer);
    gEvents.programTimerRunning = false;
}

// Token 79: milliseconds. A running timer is replaced.
void StmtSetTimer(TParStack& context) {
    EvaluateExpression(context, kToLineEnd, EvalMode::Numeric);
    if (gResult.failed) return;
    StopProgramTimer();
    if (!RequireMainWindow()) return;
    gEvents.programTimerRunning =
        SetTimer(gWindows.createdMainWindow, kProgramTimer, UINT(gResult.resultInt), nullptr) != 0;
}

// Token 78.
void StmtKillTimer(TParStack&) {
    if (!gEvents.programTimerRunning) return RaiseWarning(kTimerMissing, "KILLTIMER");
    StopProgramTimer();
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::KillTimer, StmtKillTimer},
    {StatementToken::SetTimer, StmtSetTimer},
};

}  // namespace

bool StartWaitTimer(int32_t milliseconds) {
    if (!RequireMainWindow()) return false;
    gEvents.waitTimerRunning = SetTimer(gWindows.createdMainWindow, kWaitTimer, UINT(milliseconds), nullptr) != 0;
    return true;
}

void StopWaitTimer() {
    if (!gEvents.waitTimerRunning) return;
    KillTimer(gWindows.createdMainWindow, kWaitTimer);
    gEvents.waitTimerRunning = false;
}

std::span<const StatementBinding> RuntimeTimerStatementBindings() { return kBindings; }

}  // namespace tandel
