// The system variables that read the main window's state and the event registers.
#pragma once

#include <span>

#include "expr/system_variables.h"

namespace tandel {

std::span<const SystemVariableBinding> EventSystemVariables();

}  // namespace tandel
