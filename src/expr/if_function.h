// The IF function, which evaluates only the argument it chooses.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> IfFunctionBindings();

}  // namespace tandel
