// The string functions: cutting, searching, replacing, parts, case, codes and number texts.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> StringFunctionBindings();

}  // namespace tandel
