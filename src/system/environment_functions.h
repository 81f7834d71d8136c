// The environment functions: command-line arguments, environment variables (read and set),
// system message texts, string resources, clipboard text, and looking for files and folders.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const FunctionBinding> EnvironmentFunctionBindings();
std::span<const StatementBinding> EnvironmentStatementBindings();

}  // namespace tandel
