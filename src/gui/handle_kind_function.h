// The function that names the kind of a handle.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> HandleKindFunctionBindings();

}  // namespace tandel
