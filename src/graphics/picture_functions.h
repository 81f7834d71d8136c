// The picture functions: ICONCOUNT, CREATEMETAFILE and CLOSEMETAFILE.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> PictureFunctionBindings();

}  // namespace tandel
