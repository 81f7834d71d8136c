// Statement operands that are a list of integers.
#pragma once

#include <cstdint>
#include <span>

#include "interp/par_stack.h"

namespace tandel {

// Evaluates one integer per slot of `values`, comma-separated, the last one to the line end.
// False after an error.
bool ReadIntegerArguments(const TParStack& context, std::span<int32_t> values);

}  // namespace tandel
