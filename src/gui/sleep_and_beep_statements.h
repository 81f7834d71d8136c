// SLEEP and BEEP: pausing the program and sounding the standard beep.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> SleepAndBeepStatementBindings();

}  // namespace tandel
