// END: the end of the program, with an exit code that ends the process at once.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> EndStatementBindings();

}  // namespace tandel
