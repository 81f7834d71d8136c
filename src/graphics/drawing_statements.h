// The pen, brush, font and text colour statements, text and pixels, and @GETPIXEL.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> DrawingStatementBindings();
std::span<const FunctionBinding> DrawingFunctionBindings();

}  // namespace tandel
