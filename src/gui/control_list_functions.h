// The functions that fill and read list boxes, combo boxes and list views alike, and copy
// between them (or an edit) and the item list.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ControlListFunctionBindings();

}  // namespace tandel
