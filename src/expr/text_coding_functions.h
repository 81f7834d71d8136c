// The text coding functions: Base64 and the key-block scrambling with its key statement.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const FunctionBinding> TextCodingFunctionBindings();
std::span<const StatementBinding> TextCodingStatementBindings();

}  // namespace tandel
