// PRINT and INPUT: the statements of the program's standard text files.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> PrintInputStatementBindings();

}  // namespace tandel
