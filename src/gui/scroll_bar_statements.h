// Scroll bar controls: SETSCROLLPOS, SETSCROLLRANGE and @GETSCROLLPOS.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ScrollBarStatementBindings();
std::span<const FunctionBinding> ScrollBarFunctionBindings();

}  // namespace tandel
