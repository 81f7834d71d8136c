// The statements of the evaluator: an expression for its effect, and debug output.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ExpressionStatementBindings();

}  // namespace tandel
