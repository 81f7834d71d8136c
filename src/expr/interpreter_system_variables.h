// The system variables that read the interpreter's registers: error state, calls, loops, the program.
#pragma once

#include <span>

#include "expr/system_variables.h"

namespace tandel {

std::span<const SystemVariableBinding> InterpreterSystemVariables();

}  // namespace tandel
