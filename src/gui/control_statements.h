// The statements that set what controls show: SETTEXT by the kind of control, SETCHECK, and
// CLEARLIST, which also empties the runtime's item list.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ControlStatementBindings();

}  // namespace tandel
