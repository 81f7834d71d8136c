// The system variables that ask Windows: directories, versions, screen, process and time.
#pragma once

#include <span>

#include "expr/system_variables.h"

namespace tandel {

std::span<const SystemVariableBinding> PlatformSystemVariables();

}  // namespace tandel
