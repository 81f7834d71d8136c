// The four fixed tables of the early language, sized by DIM%, DIM&, DIM! and DIM$.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> LegacyTableStatementBindings();
std::span<const FunctionBinding> LegacyTableFunctionBindings();

}  // namespace tandel
