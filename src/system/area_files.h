// Memory areas to and from files: a file block into an area, an area block into a file, a
// text file into an area.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> AreaFileStatementBindings();
std::span<const FunctionBinding> AreaFileFunctionBindings();

}  // namespace tandel
