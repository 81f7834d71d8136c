// HTMLWIN(subcommand, window, ...): steering the browser control of a hosting window, and the
// program's own sub-commands through its "HTMLWIN." procedures.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> BrowserFunctionBindings();

}  // namespace tandel
