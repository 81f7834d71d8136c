// The kind of an argument of the current procedure call, as a procedure asks for it.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ParameterTypeFunctionBindings();

}  // namespace tandel
