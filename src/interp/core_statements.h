// The statements of the loop itself: the end line and the no-operation tokens.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> CoreStatementBindings();

}  // namespace tandel
