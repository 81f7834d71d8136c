// FuncVarAddress: the storage address of a variable, for programs that hand it to DLLs.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> VariableAddressBindings();

}  // namespace tandel
