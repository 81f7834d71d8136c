// The functions between texts and the runtime's item list.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ListFunctionBindings();

}  // namespace tandel
