// FTP (token 23): one connection per process, its sub-commands and the system variables that
// report on it.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> FtpFunctionBindings();
std::span<const SystemVariableBinding> FtpSystemVariables();

}  // namespace tandel
