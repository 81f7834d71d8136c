// Whole files by name: rename, erase, copy, attributes, dates, sizes, short names and drives.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> FileManagementStatementBindings();
std::span<const FunctionBinding> FileManagementFunctionBindings();

}  // namespace tandel
