// The statements that store values: assignment, increment and decrement.
#pragma once

#include <span>

#include "interp/statement_loop.h"

namespace tandel {

std::span<const StatementBinding> AssignmentStatementBindings();

}  // namespace tandel
