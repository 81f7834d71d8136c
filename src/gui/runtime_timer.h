// The runtime's two timers on the main window: SETTIMER's timer 1 and the time-out of a
// timed WAITINPUT (timer 2); both set the timer flag when they fire.
#pragma once

#include <cstdint>
#include <span>

#include "interp/statement_loop.h"

namespace tandel {

// False, after raising error 237, when there is no main window to own the timer.
bool StartWaitTimer(int32_t milliseconds);
void StopWaitTimer();

std::span<const StatementBinding> RuntimeTimerStatementBindings();

}  // namespace tandel
