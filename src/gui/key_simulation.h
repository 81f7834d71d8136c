// Typing into windows with synthesised key presses (@SENDKEYS, @SENDKEY) and finding a
// top-level window by the beginning of its title (@FINDWINDOW).
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> KeySimulationFunctionBindings();

}  // namespace tandel
