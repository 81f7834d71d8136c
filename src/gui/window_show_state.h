// Showing, hiding and destroying windows: MAXIMIZE, MINIMIZE, RESTORE, @SHOWWINDOW, @DESTROYWINDOW.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowShowStatementBindings();
std::span<const FunctionBinding> WindowShowFunctionBindings();

}  // namespace tandel
