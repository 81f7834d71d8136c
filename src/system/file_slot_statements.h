// The statements and functions of the file slots: naming, opening, closing, binary reads and writes.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> FileSlotStatementBindings();
std::span<const FunctionBinding> FileSlotFunctionBindings();
std::span<const SystemVariableBinding> FileSystemVariables();

}  // namespace tandel
