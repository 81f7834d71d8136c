// Settings kept in INI files or the registry: WRITEINI and @READINI$.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ProfileStatementBindings();
std::span<const FunctionBinding> ProfileFunctionBindings();

}  // namespace tandel
