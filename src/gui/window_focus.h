// Which window takes input: ENABLEWINDOW, @GETFOREGROUNDWINDOW, @SETFOREGROUNDWINDOW, @SETFOCUS.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowFocusStatementBindings();
std::span<const FunctionBinding> WindowFocusFunctionBindings();

}  // namespace tandel
