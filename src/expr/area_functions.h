// The functions of memory areas: typed reads, search, kind, size, and the item list into an area.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> AreaFunctionBindings();

}  // namespace tandel
