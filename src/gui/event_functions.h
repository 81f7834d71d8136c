// The functions that test the event registers: clicks, focus, keys, the mouse position and
// the menu item.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> EventFunctionBindings();

}  // namespace tandel
