// The console's functions: the character in a cell, tabbing, and the keys typed.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ConsoleFunctionBindings();

}  // namespace tandel
