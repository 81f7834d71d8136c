// The statements on whole arrays: MAT, resizing a dynamic array, resetting variables.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> ArrayStatementBindings();

}  // namespace tandel
