// NEW and method calls: the functions through which programs make and use objects.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ObjectFunctionBindings();

}  // namespace tandel
