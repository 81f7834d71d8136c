// DOWNLOADFILE (token 133): one background download at a time, and the system variables that
// report on it.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> DownloadFunctionBindings();
std::span<const SystemVariableBinding> DownloadSystemVariables();

}  // namespace tandel
