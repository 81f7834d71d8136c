// Position, size and z-order of any window: SETWINDOWPOS, @CLIENTWIDTH, @CLIENTHEIGHT.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowPlacementStatementBindings();
std::span<const FunctionBinding> WindowPlacementFunctionBindings();

}  // namespace tandel
