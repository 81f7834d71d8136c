// The system variables of the console: the cursor position.
#pragma once

#include <span>

#include "expr/system_variables.h"

namespace tandel {

std::span<const SystemVariableBinding> ConsoleSystemVariables();

}  // namespace tandel
