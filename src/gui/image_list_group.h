// The sub-command group "IMAGELIST.": bitmaps and icons into an image list, icons out of it.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> ImageListFunctionBindings();

}  // namespace tandel
