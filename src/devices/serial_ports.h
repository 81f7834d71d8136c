// The serial-port functions: opening, configuring, writing, reading and closing COM ports.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> SerialPortFunctionBindings();

}  // namespace tandel
