// The functions that read texts and states of single controls, fill and watch tab controls,
// and create windows of any class.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ControlTextFunctionBindings();

}  // namespace tandel
