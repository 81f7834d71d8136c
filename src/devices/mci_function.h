// MCI$: command strings to the media control interface, and the last MCI error code.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> MciFunctionBindings();
std::span<const SystemVariableBinding> MciSystemVariables();

}  // namespace tandel
