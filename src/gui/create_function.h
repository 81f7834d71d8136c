// CREATE(kind, ...): windows, controls, dialogs, fonts and image lists by kind, and the
// program's own kinds through its "CREATE." procedures.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> CreateFunctionBindings();

}  // namespace tandel
