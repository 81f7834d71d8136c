// The sub-command group "RTF." and the four entries that do the same for DLLs and calls by
// address: a rich edit loaded from and saved to text and RTF files.
#pragma once

#include <span>

#include "expr/function_dispatch.h"
#include "expr/system_variables.h"

namespace tandel {

std::span<const FunctionBinding> RichEditFunctionBindings();

// The entries' addresses.
std::span<const SystemVariableBinding> RichEditSystemVariables();

}  // namespace tandel
