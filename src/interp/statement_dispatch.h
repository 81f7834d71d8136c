// The table from command token to statement handler, filled from each subsystem's bindings.
#pragma once

#include <array>

#include "interp/statement_loop.h"

namespace tandel {

using StatementDispatch = std::array<StatementHandler, 256>;

// Tokens without a statement map to nullptr and are skipped.
const StatementDispatch& Statements();

}  // namespace tandel
