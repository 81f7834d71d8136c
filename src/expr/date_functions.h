// The date and time functions.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> DateFunctionBindings();

}  // namespace tandel
