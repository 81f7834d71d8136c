// The statements and the function that fill and read the runtime's item list.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ItemListStatementBindings();
std::span<const FunctionBinding> ItemListFunctionBindings();
std::span<const SystemVariableBinding> ItemListSystemVariables();

}  // namespace tandel
