// The environment functions: command-line arguments, environment variables, system message
// texts, string resources, clipboard text, and looking for files and folders.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> EnvironmentFunctionBindings();

}  // namespace tandel
