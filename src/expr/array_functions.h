// The functions on whole arrays: splitting a text into one, searching one, and copying
// between arrays and the runtime's item list.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ArrayFunctionBindings();

}  // namespace tandel
