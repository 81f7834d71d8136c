// JOYSTICK: one value of a joystick's position and buttons.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> JoystickFunctionBindings();

}  // namespace tandel
