// Reading and replacing a window's style words: SETWINDOWLONG, @GETWINDOWLONG.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> WindowStyleStatementBindings();
std::span<const FunctionBinding> WindowStyleFunctionBindings();

}  // namespace tandel
