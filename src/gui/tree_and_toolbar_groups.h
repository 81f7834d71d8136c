// The sub-command groups "TREEVIEW." and "TOOLBAR.": items of a tree view, buttons of a
// toolbar addressed by the program's positive ids.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> TreeAndToolbarFunctionBindings();

}  // namespace tandel
