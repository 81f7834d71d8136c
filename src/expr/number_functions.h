// The number and bit functions: arithmetic, rounding, ranges, random numbers, bits, words,
// single-precision bits and colour components.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "interp/statement_loop.h"

namespace tandel {

std::span<const FunctionBinding> NumberFunctionBindings();
std::span<const StatementBinding> NumberStatementBindings();

}  // namespace tandel
