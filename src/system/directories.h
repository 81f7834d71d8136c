// Directories: changing, making and removing them, searching and listing their entries.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> DirectoryStatementBindings();
std::span<const FunctionBinding> DirectoryFunctionBindings();

}  // namespace tandel
